#include "platform/sixel/terminal_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Cell size (CSI 16 t) first: every terminal answers the device attributes (CSI c), so their
// answer marks the end of what will come.
constexpr char kQuestions[] = "\x1b[16t\x1b[c";

// A cell larger than any font on any screen is a wrong answer (or a hostile one: the picture is
// sent in whole cells, so a cell of 10000 x 10000 pixels would cost gigabytes). Taken as unsaid.
constexpr int kMostCellWidth = 256, kMostCellHeight = 512;
bool sane_cell(int width, int height) {
  return width > 0 && height > 0 && width <= kMostCellWidth && height <= kMostCellHeight;
}

long now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000 + t.tv_nsec / 1'000'000;
}

// A number of an answer; a long one is held at a million rather than overflowing.
int bounded_number(const std::string& digits) {
  long value = 0;
  for (char c : digits) value = std::min(1'000'000L, value * 10 + (c - '0'));
  return static_cast<int>(value);
}

// The numbers of "ESC [ <prefix> n;n;... <final>" in `s`, if present.
bool find_reply(const std::string& s, const std::string& prefix, char final, std::vector<int>* numbers) {
  std::string start = "\x1b[" + prefix;
  for (size_t at = s.find(start); at != std::string::npos; at = s.find(start, at + 1)) {
    size_t p = at + start.size();
    std::vector<int> found;
    std::string number;
    while (p < s.size() && (std::isdigit(static_cast<unsigned char>(s[p])) || s[p] == ';')) {
      if (s[p] == ';') {
        found.push_back(bounded_number(number));
        number.clear();
      } else {
        number.push_back(s[p]);
      }
      ++p;
    }
    if (p < s.size() && s[p] == final) {
      found.push_back(bounded_number(number));
      *numbers = found;
      return true;
    }
  }
  return false;
}

}  // namespace

TerminalAnswers parse_terminal_answers(const std::string& reply) {
  TerminalAnswers answers;
  std::vector<int> numbers;
  if (find_reply(reply, "?", 'c', &numbers)) {
    answers.answered = true;
    for (size_t i = 1; i < numbers.size(); ++i) answers.sixel = answers.sixel || numbers[i] == 4;
  }
  if (find_reply(reply, "6;", 't', &numbers) && numbers.size() == 2 && sane_cell(numbers[1], numbers[0])) {
    answers.cell_height = numbers[0];
    answers.cell_width = numbers[1];
  }
  return answers;
}

TerminalAnswers probe_terminal(int fd, int timeout_ms) {
  termios saved;
  if (tcgetattr(fd, &saved) != 0) return {};
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  std::string reply;
  if (write(fd, kQuestions, sizeof kQuestions - 1) == static_cast<ssize_t>(sizeof kQuestions - 1)) {
    long deadline = now_ms() + timeout_ms;
    std::vector<int> ignored;
    while (!find_reply(reply, "?", 'c', &ignored)) {
      long left = deadline - now_ms();
      if (left <= 0) break;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[256];
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      reply.append(buffer, static_cast<size_t>(n));
    }
  }
  tcsetattr(fd, TCSANOW, &saved);
  TerminalAnswers answers = parse_terminal_answers(reply);
  if (answers.cell_width == 0) {  // the kernel may know the pixel size instead
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_col > 0 && size.ws_row > 0 &&
        sane_cell(size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row)) {
      answers.cell_width = size.ws_xpixel / size.ws_col;
      answers.cell_height = size.ws_ypixel / size.ws_row;
    }
  }
  return answers;
}

}  // namespace platform
