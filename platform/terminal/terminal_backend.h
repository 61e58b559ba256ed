// The back end for a real terminal (any terminal of at least 80 x 25, through ncurses): the
// 80 x 25 cell array shown in the top-left corner in code page 437 glyphs and PC colours, keys
// as PC key codes, the terminal bell. A hangup, SIGTERM or SIGINT makes read_key return
// platform::kKeyHangup from then on; a crash, exit or restore() gives the terminal back.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform {

struct TerminalOptions {
  int rows = kScreenRows;  // the rows the program draws on, from the top: the size it needs
};

// Takes over the terminal on standard input and output. Returns null, with the reason in
// `error`, when they are not a terminal or the terminal type is unknown. Only one may run at once.
std::unique_ptr<Backend> start_terminal_backend(std::string* error, TerminalOptions options = {});

}  // namespace platform
