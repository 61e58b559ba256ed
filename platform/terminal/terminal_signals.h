// Signals while the terminal is in screen mode. Hangup, SIGTERM, SIGINT and SIGQUIT end the
// session from outside, and a window-size change needs a repaint: their handlers only record the fact and
// wake the key reader through a pipe (a blocked read would otherwise sleep through them). Crash
// signals give the terminal back before the program dies, so a crash never leaves the user's
// shell in raw mode. Broken-pipe writes fail with an error instead of killing the program.
#pragma once

#include <string>

namespace platform::terminal_signals {

// Saves the terminal modes of `tty_fd` (what a crash puts back) and installs the handlers,
// keeping the previous ones for uninstall. False with `error` set when the pipe cannot be made.
bool install(int tty_fd, std::string* error);
// Back to the handlers that were there before install. Safe to call more than once.
void uninstall();

// The bytes a crash writes after restoring the modes (leave the alternate screen, show the
// cursor, plain attributes); only written while `set_screen_mode(true)`.
void set_crash_reset(const std::string& bytes);
void set_screen_mode(bool on);
// Called by the SIGABRT handler (a failed check) once the terminal is given back, before the
// program dies: it must use async-signal-safe calls only.
void set_abort_save(void (*save)());

bool hangup_requested();
// True once after each window-size change.
bool take_resize();

// Readable whenever one of the recorded signals arrived; drain it before waiting again.
int wake_fd();
void drain_wake();

}  // namespace platform::terminal_signals
