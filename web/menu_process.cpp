#include "web/menu_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

std::string program_dir() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

MenuCommand menu_command(const ServeOptions& o) {
  MenuCommand command;
  command.argv = {o.menu_program.empty() ? program_dir() + "/tutor" : o.menu_program};
  if (!o.data_dir.empty()) command.argv.insert(command.argv.end(), {"--data", o.data_dir});
  // The page's terminal has the PC's sixteen colours as its own: exact, where the 256-colour
  // palette would only come near them.
  command.env = {"TERM=xterm-256color", "LANG=C.UTF-8", "ALGEBRA_TUTOR_PALETTE=terminal"};
  for (const char* name : {"PATH", "HOME", "XDG_DATA_HOME", "ALGEBRA_TUTOR_CLOCK", "ALGEBRA_TUTOR_IDLE_MARKS"}) {
    if (const char* value = std::getenv(name)) command.env.push_back(std::string(name) + "=" + value);
  }
  return command;
}

MenuProcess start_menu_process(const MenuCommand& command, int rows, int cols, const rlimit& files,
                               std::string* error) {
  // Everything the child needs is made before the fork: after it, only calls safe there.
  std::vector<std::string> argv_strings = command.argv, env_strings = command.env;
  std::vector<char*> args = c_strings(argv_strings), envp = c_strings(env_strings);
  winsize size = size_of(rows, cols);
  // No signal handler of the server may run in the child before it has its own: signals wait
  // until the child has set every one back to the default.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_SETMASK, &all, &before);
  MenuProcess process;
  pid_t pid = forkpty(&process.master, nullptr, nullptr, &size);
  if (pid == 0) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &plain, nullptr);
    termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
      modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
      tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
    setrlimit(RLIMIT_NOFILE, &files);
    // Every descriptor of the server is close-on-exec already; where the kernel can, all of
    // them are closed here as well.
    syscall(SYS_close_range, 3u, ~0u, 0u);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    execve(args[0], args.data(), envp.data());
    static const char kFailed[] = "The tutor could not be started.\r\n";
    ssize_t ignored = write(STDOUT_FILENO, kFailed, sizeof kFailed - 1);
    (void)ignored;
    _exit(127);
  }
  int fork_error = errno;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (pid < 0) {
    *error = std::strerror(fork_error);
    process.master = -1;
    return process;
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
  if (!process.started() || process.reaped) return;
  kill(-process.pid, SIGHUP);  // its whole session: the menu and the program it runs
  // Just after the fork the child may not lead its group yet; then it gets the signal alone.
  kill(process.pid, SIGHUP);
  kill(-process.pid, SIGCONT);
}

void kill_menu(const MenuProcess& process) {
  if (!process.started() || process.reaped) return;
  kill(-process.pid, SIGKILL);
  kill(process.pid, SIGKILL);
}

std::optional<MenuEnd> menu_exit(MenuProcess& process) {
  if (!process.started() || process.reaped) return std::nullopt;
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(process.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) {
    return std::nullopt;
  }
  process.exited = true;
  MenuEnd end;
  end.by_signal = info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED;
  end.code = info.si_status;
  return end;
}

void reap_menu(MenuProcess& process) {
  if (!process.started() || process.reaped) return;
  while (waitpid(process.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  process.reaped = true;
}

rlimit raise_open_file_limit() {
  rlimit before{};
  getrlimit(RLIMIT_NOFILE, &before);
  rlimit raised = before;
  // Enough for any class; some containers allow a billion, which would only cost table space.
  raised.rlim_cur = std::max(before.rlim_cur, std::min<rlim_t>(raised.rlim_max, 1 << 20));
  setrlimit(RLIMIT_NOFILE, &raised);
  return before;
}

void close_inherited_descriptors_on_exec() {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return;
  int own = dirfd(dir);
  while (dirent* entry = readdir(dir)) {
    int fd = std::atoi(entry->d_name);
    if (fd < 3 || fd == own) continue;
    int flags = fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC)) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
  closedir(dir);
}

}  // namespace web
