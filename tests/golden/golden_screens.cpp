#include "tests/golden/golden_screens.h"

#include <cstdio>
#include <sstream>

#include "platform/terminal/cp437.h"

namespace golden {

namespace {

void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string render(const std::vector<Screen>& screens) {
  std::string out;
  char run[16];
  for (size_t k = 0; k < screens.size(); ++k) {
    const Screen& s = screens[k];
    out += "== screen " + std::to_string(k + 1) + ", " + s.caption + "\n";
    for (int r = s.first_row; r < platform::kScreenRows; ++r) {
      out += "|";
      for (int c = 0; c < platform::kScreenCols; ++c)
        append_utf8(out, platform::cp437_to_unicode(s.cells[r * platform::kScreenCols + c].ch));
      out += "|\n";
    }
    // Attributes row by row as runs: "1E*78" is 78 cells of attribute 0x1E.
    out += "-- attributes\n";
    for (int r = s.first_row; r < platform::kScreenRows; ++r) {
      std::snprintf(run, sizeof run, "%2d:", r);
      out += run;
      for (int c = 0; c < platform::kScreenCols;) {
        uint8_t attr = s.cells[r * platform::kScreenCols + c].attr;
        int n = 0;
        while (c < platform::kScreenCols && s.cells[r * platform::kScreenCols + c].attr == attr) ++c, ++n;
        std::snprintf(run, sizeof run, " %02X*%d", attr, n);
        out += run;
      }
      out += "\n";
    }
  }
  return out;
}

std::string compare(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::vector<std::string> want = lines_of(expected), got = lines_of(actual);
  std::ostringstream report;
  std::string where = "the start";
  int shown = 0;
  for (size_t i = 0; i < std::max(want.size(), got.size()) && shown < 12; ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    const std::string g = i < got.size() ? got[i] : "(nothing)";
    if (w.rfind("== screen", 0) == 0) where = w.substr(3);
    if (w == g) continue;
    ++shown;
    report << "line " << i + 1 << " (in " << where << "):\n  golden: " << w << "\n  now:    " << g << "\n";
  }
  if (want.size() != got.size())
    report << "the golden file has " << want.size() << " lines, the screens now " << got.size() << "\n";
  return report.str();
}

}  // namespace golden
