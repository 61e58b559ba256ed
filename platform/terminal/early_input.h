// The terminal's input before any screen is up, for a program that must ask the terminal
// something first (topic51 asks whether it draws sixel pictures): the end signals already
// recorded as they are once the screen runs, the terminal already raw (no echo; Ctrl-C a key,
// as on the screen), and what the student types meanwhile kept for the screen's first keys.
#pragma once

#include <string>

namespace platform::early_input {

// Installs the signal handling of terminal_signals.h on `tty_fd` and makes the terminal raw.
// False, with `error` set, when it is not a terminal. The screen that starts later takes over
// from here; restoring it (or terminal_signals::uninstall) gives the user's modes back.
bool take(int tty_fd, std::string* error);

// Bytes read from the terminal that were not answers to a question: typed keys.
void keep(const std::string& bytes);
// What was kept, handed over once (to the screen as it starts).
std::string take_kept();

}  // namespace platform::early_input
