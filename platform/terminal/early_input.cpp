/*
 * Makes the terminal raw before a screen exists and holds, in one buffer for the whole process,
 * the bytes that keep appends until take_kept empties it.
 */
#include "platform/terminal/early_input.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/terminal/terminal_signals.h"

namespace platform::early_input {

namespace {
std::string g_kept;
}

bool take(int tty_fd, std::string* error) {
  termios modes;
  if (!isatty(tty_fd) || tcgetattr(tty_fd, &modes) != 0) {
    *error = "standard output is not a terminal";
    return false;
  }
  // First the handlers (they keep the user's modes for giving back), then raw.
  if (!terminal_signals::install(tty_fd, error)) return false;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  // With ICRNL off, Enter arrives as a carriage return, not a newline.
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  if (tcsetattr(tty_fd, TCSANOW, &modes) != 0) {
    *error = std::string("cannot set the terminal's modes: ") + std::strerror(errno);
    // The handlers are already in, so a failure here must remove them again.
    terminal_signals::uninstall();
    return false;
  }
  return true;
}

void keep(const std::string& bytes) { g_kept += bytes; }

// A second call gives "" unless keep ran in between.
std::string take_kept() { return std::exchange(g_kept, {}); }

}  // namespace platform::early_input
