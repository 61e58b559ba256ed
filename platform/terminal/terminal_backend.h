// The back end for a real terminal (any terminal of at least 80 x 25, through ncurses): the
// 80 x 25 cell array shown in the top-left corner in code page 437 glyphs and PC colours, keys
// as PC key codes, the terminal bell. A hangup, SIGTERM, SIGINT or SIGQUIT makes read_key return
// platform::kKeyHangup from then on, and so do Esc twice or Ctrl-C at the size message; a crash,
// exit or restore() gives the terminal back.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/terminal/terminal_screen.h"

namespace platform {

// Takes over the terminal on standard input and output. Returns null, with the reason in
// `error`, when they are not a terminal or the terminal type is unknown. Only one may run at once.
// `options.rows`: how many rows the program draws on (a program all 25, the menu fewer).
std::unique_ptr<Backend> start_terminal_backend(std::string* error, TerminalOptions options = {});

}  // namespace platform
