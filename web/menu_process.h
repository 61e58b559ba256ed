// The class menu started for one browser connection, in a pseudo-terminal of its own: what it
// is started with, and the process itself.
//
// The menu leads a session (and a process group) of its own, so one signal reaches it and the
// program it runs. Its process is reaped only by reap_menu: until then the number stays taken,
// even after it has exited, so a signal to its group can never reach a process that merely got
// the same number later.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "web/serve_options.h"

namespace web {

// The program and its environment: exactly these, nothing else of the server's.
struct MenuCommand {
  std::vector<std::string> argv;  // argv[0] is a path; no shell
  std::vector<std::string> env;
};
MenuCommand menu_command(const ServeOptions& options);

// The folder of this program (for `tutor` and the page beside it).
std::string program_dir();

struct MenuProcess {
  pid_t pid = -1;
  int master = -1;  // the pseudo-terminal's master side, non-blocking, closed on exec
  bool exited = false;  // seen by menu_exit (still unreaped)
  bool reaped = false;
  bool started() const { return pid > 0; }
};

// Starts `command` in a new pseudo-terminal of rows x cols with its signal keys (Ctrl-C, Ctrl-\,
// Ctrl-Z) off: the menu and its programs read them as keys, and a key typed while the terminal
// changes hands between them cannot kill either. `files` is the open-file limit the menu gets
// (the server's own may be higher). pid -1 when it cannot be started; `error` says why.
MenuProcess start_menu_process(const MenuCommand& command, int rows, int cols, const rlimit& files,
                               std::string* error);

// Tells the terminal its new size (the program gets SIGWINCH).
void resize_terminal(int master, int rows, int cols);

// The terminal is closed: the menu's session gets SIGHUP, as when a terminal window closes
// (the menu itself too, should it not lead its group yet). Nothing once reaped.
void hang_up(const MenuProcess& process);
// SIGKILL to the whole group; nothing once reaped.
void kill_menu(const MenuProcess& process);

// How the menu ended, without reaping it: nothing while it runs.
struct MenuEnd {
  bool by_signal = false;
  int code = 0;  // the exit status or the signal
};
std::optional<MenuEnd> menu_exit(MenuProcess& process);
void reap_menu(MenuProcess& process);

// Sets the open-file limit to the hard limit; the limit it was before.
rlimit raise_open_file_limit();

// Marks every open descriptor from 3 up close-on-exec, those inherited from whoever started us
// too: no program started later gets one by mistake.
void close_inherited_descriptors_on_exec();

}  // namespace web
