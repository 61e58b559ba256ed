#include "platform/sixel/terminal_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/terminal/early_input.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_write.h"

namespace platform {

namespace {

// Cell size (CSI 16 t) first: every terminal answers the device attributes (CSI c), so their
// answer marks the end of what will come.
constexpr std::string_view kQuestions = "\x1b[16t\x1b[c";

// A cell larger than any font on any screen is a wrong answer (or a hostile one: the picture is
// sent in whole cells, so a cell of 10000 x 10000 pixels would cost gigabytes). Taken as unsaid.
constexpr int kMostCellWidth = 256, kMostCellHeight = 512;
bool sane_cell(int width, int height) {
  return width > 0 && height > 0 && width <= kMostCellWidth && height <= kMostCellHeight;
}

// Answers and typing read while waiting for the answers, at most.
constexpr size_t kMostReply = 4096;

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

// Where "ESC [ <prefix> n;n;... <final>" is in `s` from `from` on: its start and length, with
// its numbers; false when it is not there.
bool find_reply(const std::string& s, const std::string& prefix, char final, std::vector<int>* numbers,
                size_t* start = nullptr, size_t* length = nullptr) {
  std::string opening = "\x1b[" + prefix;
  for (size_t at = s.find(opening); at != std::string::npos; at = s.find(opening, at + 1)) {
    size_t p = at + opening.size();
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
      if (start) *start = at;
      if (length) *length = p + 1 - at;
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

std::string without_terminal_answers(std::string input) {
  std::vector<int> ignored;
  size_t start = 0, length = 0;
  while (find_reply(input, "?", 'c', &ignored, &start, &length) || find_reply(input, "6;", 't', &ignored, &start, &length))
    input.erase(start, length);
  return input;
}

TerminalAnswers probe_terminal(int fd, int timeout_ms) {
  std::string error;
  // The session is safe before the first question: an end signal is recorded (and saves), and
  // Ctrl-C is a key, as it is once the screen runs.
  if (!early_input::take(fd, &error)) return {};
  std::string reply;
  write_to_terminal(fd, kQuestions);
  const long deadline = now_ms() + timeout_ms;
  std::vector<int> ignored;
  while (!find_reply(reply, "?", 'c', &ignored) && !terminal_signals::hangup_requested()) {
    long left = deadline - now_ms();
    if (left <= 0) break;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_signals::wake_fd(), POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(left)) <= 0) continue;
    if (fds[1].revents) terminal_signals::drain_wake();
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) break;  // the terminal is gone
    if (!(fds[0].revents & POLLIN)) continue;
    // A terminal that floods the program is not read on here: what it sent after this stays
    // for the screen's key reader, which reads it as keys at its own pace.
    if (reply.size() >= kMostReply) break;
    char buffer[256];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
    reply.append(buffer, static_cast<size_t>(n));
  }
  // Whatever else came is the student's typing: the screen gets it as its first keys.
  early_input::keep(without_terminal_answers(reply));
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
