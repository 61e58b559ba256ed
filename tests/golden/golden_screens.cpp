/*
 * Turns captured screens into the text of a golden file and describes how two such texts differ.
 * Character screens are written directly, while a graphics screen is first boiled down by
 * graph_screen to a few values per cell, so that its render needs no pixels. The cell lists are
 * stored row after row, kScreenCols to a row, and are indexed that way throughout. Both renders
 * start a screen with a "== screen" line, which compare looks for to say where a difference lies,
 * so the two must keep the same wording.
 */
#include "tests/golden/golden_screens.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/terminal/cp437.h"

namespace golden {

namespace {

// Three bytes are the longest form written, which covers code points below 0x10000. For example,
// 0x2500 becomes E2 94 80.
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
  // A newline at the very end adds no empty line, but an empty line in the middle is kept.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs of equal values of one row: "1E*78" is 78 cells of 0x1E; `name` writes one value.
template <class Name>
std::string runs(const std::vector<int>& values, int row, Name name) {
  std::string out;
  char label[8];
  std::snprintf(label, sizeof label, "%2d:", row);
  out += label;
  // The loop has no step of its own: the inner one moves c by at least one cell, as the first cell
  // equals itself, and stops at the row's end so that no run spills into the next row.
  for (int c = 0; c < platform::kScreenCols;) {
    const int v = values[row * platform::kScreenCols + c];
    int n = 0;
    while (c < platform::kScreenCols && values[row * platform::kScreenCols + c] == v) ++c, ++n;
    out += " " + name(v) + "*" + std::to_string(n);
  }
  return out + "\n";
}

}  // namespace

std::string render(const std::vector<Screen>& screens) {
  std::string out;
  char run[16];
  for (size_t k = 0; k < screens.size(); ++k) {
    const Screen& s = screens[k];
    out += "== screen " + std::to_string(k + 1) + ", " + s.caption + "\n";
    // Rows above first_row are left out here and in the attributes below, but the labels keep the
    // real row numbers.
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

GraphScreen graph_screen(const std::string& caption, const platform::HeadlessGraphics& output) {
  GraphScreen s{caption, {}, {}, {}, {}, {}};
  const platform::FrameBuffer& fb = output.frame_buffer();
  // Whole pixels per cell: a 640 by 350 buffer gives cells of 8 by 14. Any remainder at the right
  // or bottom edge belongs to no cell and is not counted.
  const int cw = fb.width() / platform::kScreenCols, ch = fb.height() / platform::kScreenRows;
  for (int r = 0; r < platform::kScreenRows; ++r) {
    s.rows.push_back(output.row_text(r));
    for (int c = 0; c < platform::kScreenCols; ++c) {
      s.text_attrs.push_back(output.text_attr(r, c));
      int count[256] = {};
      for (int y = r * ch; y < (r + 1) * ch; ++y)
        for (int x = c * cw; x < (c + 1) * cw; ++x) ++count[fb.at(x, y)];
      // Both searches replace their pick only for a strictly larger count, so a tie goes to the
      // lower colour value and the result is the same on each run. With 56 pixels each of colours
      // 1 and 4, the fill is 1 and the ink 4. The ink stays -1 when one colour fills the cell.
      int first = 0, second = -1;
      for (int v = 1; v < 256; ++v)
        if (count[v] > count[first]) first = v;
      for (int v = 0; v < 256; ++v)
        if (v != first && count[v] > 0 && (second < 0 || count[v] > count[second])) second = v;
      s.fill.push_back(first);
      s.ink.push_back(second);
      s.inked.push_back(cw * ch - count[first]);
    }
  }
  return s;
}

std::string render(const std::vector<GraphScreen>& screens) {
  std::string out;
  auto hex = [](int v) {
    char b[4];
    std::snprintf(b, sizeof b, "%02X", v);
    // A negative value is formatted too, cut to fit the buffer, and then dropped in favour of the
    // dots.
    return std::string(v < 0 ? ".." : b);
  };
  // Only the low four bits are shown, so 1 and 17 look alike in the map.
  auto digit = [](int v) { return v < 0 ? '.' : "0123456789ABCDEF"[v & 15]; };
  for (size_t k = 0; k < screens.size(); ++k) {
    const GraphScreen& s = screens[k];
    out += "== screen " + std::to_string(k + 1) + ", " + s.caption + "\n";
    for (const std::string& row : s.rows) {
      out += "|";
      for (char c : row) append_utf8(out, platform::cp437_to_unicode(static_cast<uint8_t>(c)));
      out += "|\n";
    }
    out += "-- text attributes (.. where no text is shown)\n";
    for (int r = 0; r < platform::kScreenRows; ++r) out += runs(s.text_attrs, r, hex);
    // One hex digit a cell: the colour covering most of it, then the next one ('.': none),
    // then the pixels of other colours in fours as one base-36 digit ('.': none).
    out += "-- cell colours | next colour | other pixels / 4\n";
    for (int r = 0; r < platform::kScreenRows; ++r) {
      std::string fill, ink, inked;
      for (int c = 0; c < platform::kScreenCols; ++c) {
        const int cell = r * platform::kScreenCols + c;
        fill += digit(s.fill[cell]);
        ink += digit(s.ink[cell]);
        // Rounded up, so that a single stray pixel still shows as 1 and '.' means none at all. 40
        // pixels give 10, written 'A'; from 137 on it stays at 'Z'.
        const int fours = (s.inked[cell] + 3) / 4;
        inked += fours == 0 ? '.' : "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[std::min(fours, 35)];
      }
      out += fill + "|" + ink + "|" + inked + "\n";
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
  // Runs to the end of the longer text, so missing or extra lines count as differences, but gives
  // up after twelve to keep the report readable.
  for (size_t i = 0; i < std::max(want.size(), got.size()) && shown < 12; ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    const std::string g = i < got.size() ? got[i] : "(nothing)";
    // Done before equal lines are skipped, since the heading usually matches and would otherwise
    // never be noted. The name comes from the golden side, without its "== ".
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
