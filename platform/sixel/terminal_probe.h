// Asking the terminal what it can do, before the screen is taken over: its primary device
// attributes (does it draw sixel graphics?) and the size of a character cell in pixels.
#pragma once

#include <string>

namespace platform {

struct TerminalAnswers {
  bool answered = false;  // the device attributes came back in time
  bool sixel = false;     // attribute 4 among them
  int cell_width = 0;     // pixels; 0 when the terminal did not say
  int cell_height = 0;
};

// Takes the terminal's input first (early_input.h: end signals recorded, raw, typed keys kept
// for the screen), then sends the questions on `fd` (a terminal) and reads the answers for at
// most `timeout_ms`; less when the session is ended meanwhile. Never blocks longer.
TerminalAnswers probe_terminal(int fd, int timeout_ms);

// The answers in `reply` (what the terminal sent back), for tests.
TerminalAnswers parse_terminal_answers(const std::string& reply);
// `input` without the answers (what the student typed meanwhile).
std::string without_terminal_answers(std::string input);

}  // namespace platform
