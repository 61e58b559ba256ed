// The class menu started for one browser connection, in a pseudo-terminal of its own.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace web {

struct MenuProcess {
  pid_t pid = -1;
  int master = -1;  // the pseudo-terminal's master side, non-blocking
};

// Starts `argv` (no shell: argv[0] is a path) with exactly `env` in a new pseudo-terminal of
// rows x cols, as the leader of its own session. Nothing of this process but the terminal is
// passed on. pid -1 when it cannot be started.
MenuProcess start_menu_process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                               int rows, int cols);

// Tells the terminal its new size (the program gets SIGWINCH).
void resize_terminal(int master, int rows, int cols);

// The terminal is closed: the program is sent SIGHUP, as when a terminal window closes.
void hang_up(const MenuProcess& process);

}  // namespace web
