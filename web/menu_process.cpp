#include "web/menu_process.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace web {

namespace {

std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

winsize size_of(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  return size;
}

}  // namespace

MenuProcess start_menu_process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                               int rows, int cols) {
  // Everything the child needs is made before the fork: after it, only calls safe there.
  std::vector<std::string> argv_strings = argv, env_strings = env;
  std::vector<char*> args = c_strings(argv_strings), envp = c_strings(env_strings);
  winsize size = size_of(rows, cols);
  MenuProcess process;
  pid_t pid = forkpty(&process.master, nullptr, nullptr, &size);
  if (pid < 0) return process;
  if (pid == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) signal(sig, SIG_DFL);
    // The server's sockets and other sessions' terminals stay with the server.
    syscall(SYS_close_range, 3u, ~0u, 0u);
    execve(args[0], args.data(), envp.data());
    static const char kFailed[] = "The tutor could not be started.\r\n";
    ssize_t ignored = write(STDOUT_FILENO, kFailed, sizeof kFailed - 1);
    (void)ignored;
    _exit(127);
  }
  process.pid = pid;
  fcntl(process.master, F_SETFD, FD_CLOEXEC);
  fcntl(process.master, F_SETFL, fcntl(process.master, F_GETFL) | O_NONBLOCK);
  return process;
}

void resize_terminal(int master, int rows, int cols) {
  winsize size = size_of(rows, cols);
  ioctl(master, TIOCSWINSZ, &size);
}

void hang_up(const MenuProcess& process) {
  if (process.pid > 0) {
    kill(-process.pid, SIGHUP);  // its whole session: the menu and the program it runs
    kill(process.pid, SIGCONT);
  }
}

}  // namespace web
