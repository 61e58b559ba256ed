/*
 * Turns the page's text messages into typed values and builds the sentences sent back, with no
 * state kept between calls. A message is split into words first; its first word and the number of
 * words then choose the form, and a size outside the limits makes the whole message an
 * UnknownMessage.
 */
#include "web/session_protocol.h"

#include <vector>

namespace web {

namespace {

// The words of `text` parted by single blanks; the last of at most `limit` words takes the rest.
std::vector<std::string_view> split(std::string_view text, size_t limit) {
  // With limit 4, "start 24 80 my code" gives "start", "24", "80" and "my code". Even an empty
  // text gives one empty word, so the parser may read w[0]; a second blank before a number leaves
  // an empty word, which parse_number refuses.
  std::vector<std::string_view> out;
  while (out.size() + 1 < limit) {
    size_t blank = text.find(' ');
    if (blank == std::string_view::npos) break;
    out.push_back(text.substr(0, blank));
    text.remove_prefix(blank + 1);
  }
  out.push_back(text);
  return out;
}

bool parse_number(std::string_view text, int high, int* out) {
  // Five digits keep the value under 100000, so the sum below cannot overflow.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > high) return false;
  *out = value;
  return true;
}

bool parse_size(std::string_view rows, std::string_view cols, int* r, int* c) {
  return parse_number(rows, kMaxRows, r) && parse_number(cols, kMaxCols, c);
}

}  // namespace

PageMessage parse_page_message(std::string_view text) {
  std::vector<std::string_view> w = split(text, 4);
  if (w[0] == "start" && (w.size() == 3 || w.size() == 4)) {
    StartMessage start;
    if (!parse_size(w[1], w[2], &start.rows, &start.cols)) return UnknownMessage{};
    if (w.size() == 4) {
      // A blank after the columns with nothing behind it is refused, so an empty code in a
      // StartMessage means that none was sent.
      if (w[3].empty()) return UnknownMessage{};
      start.code = std::string(w[3]);
    }
    return start;
  }
  if (w[0] == "resize" && w.size() == 3) {
    ResizeMessage resize;
    if (!parse_size(w[1], w[2], &resize.rows, &resize.cols)) return UnknownMessage{};
    return resize;
  }
  return UnknownMessage{};
}

std::string error_message(std::string_view why) { return "error " + std::string(why); }

std::string count_of(long n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

namespace says {

std::string class_full(int max_sessions) {
  return "The class is full: " + count_of(max_sessions, "student is", "students are") +
         " working now. Please try again in a few minutes.";
}

std::string idle(std::chrono::seconds limit) {
  long minutes = std::max<long>(1, std::chrono::duration_cast<std::chrono::minutes>(limit).count());
  return "The session ended after " + count_of(minutes, "minute", "minutes") +
         " without a key. Your place is saved: start again to go on.";
}

std::string wait_for_code(std::chrono::seconds wait) {
  long s = std::max<long>(1, static_cast<long>(wait.count()));
  // Minutes are rounded up, so nobody is told to come back too early: 119 stays "119 seconds", 121
  // gives (121 + 59) / 60, "3 minutes".
  std::string how_long = s < 120 ? count_of(s, "second", "seconds") : count_of((s + 59) / 60, "minute", "minutes");
  return "Too many wrong class codes came from your network. Please wait " + how_long + ", then try again.";
}

}  // namespace says

}  // namespace web
