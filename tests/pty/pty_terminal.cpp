/*
 * Starts a program under forkpty with the environment, account and window size a test asks for,
 * and shows its output on an emulated screen. Output is read only while a waiting method runs:
 * pump() takes one chunk and feed() hands it to view_ and then to the scanner for size requests.
 * The screen queries therefore show what the last wait had read. Two members steer the waits:
 * exit_status_ is set once the process has been collected, and output_closed_ once no more output
 * can come.
 */
#include "tests/pty/pty_terminal.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace pty {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as "wait for ever". Less than a whole
// millisecond counts as 0, which the waits treat as time over.
int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool removed_by_default(const std::string& entry) {
  // These are prefixes: "LC_" has no '=' and so covers the whole family, while "TERM=" leaves a
  // variable such as TERMINFO alone.
  static const char* const kNames[] = {"TERM=", "LANG=", "LC_", "NO_COLOR=", "LINES=", "COLUMNS=", "ESCDELAY="};
  for (const char* name : kNames) {
    if (entry.rfind(name, 0) == 0) return true;
  }
  return false;
}

std::vector<std::string> child_environment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (!removed_by_default(*e)) env.emplace_back(*e);
  }
  for (const std::string& change : changes) {
    std::string name = change.substr(0, change.find('='));
    // Comparing the name together with its '=' keeps a change to LANG from removing LANGUAGE.
    // Changes apply in order, so the last one for a name wins.
    std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  return env;
}

// The pointers lead into `strings`, which must stay alive and unchanged until execve has used
// them. The closing null is how execve finds the end.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

void write_all(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the program is gone; nothing more to say to it
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

}  // namespace

PtyTerminal::PtyTerminal(const Options& options)
    : idle_marks_(options.idle_marks),
      answer_queries_(options.answer_queries),
      grant_size_requests_(options.grant_size_requests),
      view_(options.rows, options.cols, [this](const char* bytes, size_t length) {
        // The emulator's answers go to the program as if typed. master_ is -1 before the fork and
        // after hang_up(), and answers are dropped then.
        if (master_ >= 0 && answer_queries_) write_all(master_, bytes, length);
      }) {
  if (options.argv.empty()) throw std::runtime_error("PtyTerminal: no program given");
  // Everything the child needs is built before the fork: after it only exec-safe calls.
  std::vector<std::string> argv_strings = options.argv;
  std::vector<std::string> env_changes = options.env;
  // Put in front of the caller's changes, so that an entry of the same name in options.env
  // overrides it. The bare name removes a value inherited from the test's environment.
  env_changes.insert(env_changes.begin(), idle_marks_ ? "ALGEBRA_TUTOR_IDLE_MARKS=1" : "ALGEBRA_TUTOR_IDLE_MARKS");
  std::vector<std::string> env_strings = child_environment(env_changes);
  std::vector<char*> argv = c_strings(argv_strings);
  std::vector<char*> envp = c_strings(env_strings);
  const char* dir = options.working_dir.empty() ? nullptr : options.working_dir.c_str();

  cell_pixel_width_ = options.cell_pixel_width;
  cell_pixel_height_ = options.cell_pixel_height;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.cols);
  size.ws_xpixel = static_cast<unsigned short>(options.cols * cell_pixel_width_);
  size.ws_ypixel = static_cast<unsigned short>(options.rows * cell_pixel_height_);
  int master = -1;
  // The child becomes the leader of a new session and process group with this terminal as its
  // controlling one, so pid_ also names the group the destructor kills.
  pid_ = forkpty(&master, nullptr, nullptr, &size);
  if (pid_ < 0) {
    throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  }
  if (pid_ == 0) {
    // Blocked and ignored signals survive execve; without this reset the program would start with
    // whatever the test runner had set.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(sig, SIG_DFL);
    if (options.gid >= 0) {
      gid_t gid = static_cast<gid_t>(options.gid);
      // The groups change before the user, since setuid may take away the right to change them.
      // Exit statuses 125, 126 and 127 tell a failed account change, chdir and execve apart.
      if (setgroups(1, &gid) != 0 || setgid(gid) != 0) _exit(125);
    }
    if (options.uid >= 0 && setuid(static_cast<uid_t>(options.uid)) != 0) _exit(125);
    if (options.umask >= 0) ::umask(static_cast<mode_t>(options.umask));
    if (dir && chdir(dir) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  master_ = master;
  // Programs started later must not inherit this descriptor: a copy left open in one of them would
  // keep the terminal alive after hang_up().
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
#ifdef SYS_pidfd_open
  // This descriptor becomes readable when the process ends, which lets wait_exit() sleep on output
  // and exit together. If the call fails it is -1 and wait_exit() looks every 10 ms.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
#endif
}

PtyTerminal::~PtyTerminal() {
  if (!exit_status_) {
    kill(-pid_, SIGKILL);  // its process group: whatever it started goes too
    kill(pid_, SIGKILL);
    reap(true);
  }
  if (pidfd_ >= 0) close(pidfd_);
  if (master_ >= 0) close(master_);
}

void PtyTerminal::send(std::string_view bytes) {
  view_.typed(bytes);
  write_all(master_, bytes.data(), bytes.size());
}

void PtyTerminal::press(std::string_view key) {
  send(key);
  wait_idle();
}

bool PtyTerminal::wait_idle(milliseconds timeout) {
  if (!idle_marks_) return wait_quiet(kSettle, timeout);
  bool idle = wait_until([&] { return view_.idle(); }, timeout);
  if (!idle) view_.recount();
  return idle;
}

void PtyTerminal::feed(const char* bytes, size_t length) {
  view_.feed(bytes, length);
  watch_size_requests(bytes, length);
}

// request_ holds the sequence read so far and is empty outside one, so a request split between two
// reads is still found. An escape byte always starts afresh. For example, "\x1b[8;30;100t" is
// recorded as (30, 100).
void PtyTerminal::watch_size_requests(const char* bytes, size_t length) {
  static constexpr std::string_view kStart = "\x1b[8;";
  for (size_t i = 0; i < length; ++i) {
    const char c = bytes[i];
    if (c == '\x1b') {
      request_ = "\x1b";
      continue;
    }
    if (request_.empty()) continue;
    request_.push_back(c);
    if (request_.size() <= kStart.size()) {
      // The first four bytes must match kStart one by one: a cursor key's "\x1b[A" is dropped at
      // its third byte.
      if (kStart.substr(0, request_.size()) != request_) request_.clear();
      continue;
    }
    if ((c >= '0' && c <= '9') || c == ';') {
      if (request_.size() > 16) request_.clear();
      continue;
    }
    int rows = 0, cols = 0;
    // sscanf returns 2 as soon as both numbers are read, whether or not a 't' follows, so the
    // final byte is checked separately.
    if (c == 't' && std::sscanf(request_.c_str() + kStart.size(), "%d;%dt", &rows, &cols) == 2) {
      size_requests_.emplace_back(rows, cols);
      if (grant_size_requests_ && rows > 0 && cols > 0) resize(rows, cols);
    }
    request_.clear();
  }
}

bool PtyTerminal::pump(milliseconds timeout) {
  if (output_closed_) return false;
  pollfd fd = {master_, POLLIN, 0};
  int ready = poll(&fd, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) return false;
  char buffer[8192];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) {
    feed(buffer, static_cast<size_t>(n));
    return true;
  }
  // Nothing to read just now or an interrupted call is not the end of the output; the caller may
  // try again.
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
  output_closed_ = true;  // EIO: every holder of the terminal has closed it
  return false;
}

bool PtyTerminal::wait_until(const std::function<bool()>& done, milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    // The condition comes before the closed and timeout checks, so text already on the screen is
    // found even after the program has ended.
    if (done()) return true;
    if (output_closed_ || remaining_ms(deadline) == 0) return false;
    pump(milliseconds(remaining_ms(deadline)));
  }
}

bool PtyTerminal::wait_for_text(std::string_view text, milliseconds timeout) {
  return wait_until([&] { return contains(text); }, timeout);
}

bool PtyTerminal::wait_for_text_gone(std::string_view text, milliseconds timeout) {
  return wait_until([&] { return !contains(text); }, timeout);
}

bool PtyTerminal::wait_quiet(milliseconds quiet, milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  auto quiet_until = Clock::now() + quiet;
  for (;;) {
    if (output_closed_) return true;
    auto now = Clock::now();
    if (now >= quiet_until) return true;
    if (now >= deadline) return false;
    // Each chunk starts the quiet period again, but the sleep never runs past the deadline, so
    // steady output cannot hold the wait for ever.
    if (pump(milliseconds(remaining_ms(std::min(quiet_until, deadline))))) quiet_until = Clock::now() + quiet;
  }
}

bool PtyTerminal::reap(bool block) {
  // A process can be collected only once, and its number may then go to another process. The
  // stored status therefore also stops send_signal() and the destructor from using pid_.
  if (exit_status_) return true;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done != pid_) return false;
  // A program killed by SIGKILL (9) gives 137.
  exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool PtyTerminal::running() { return !reap(false); }

std::optional<int> PtyTerminal::wait_exit(milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (!reap(false)) {
    int left = remaining_ms(deadline);
    if (left == 0) return std::nullopt;
    // Keep reading while waiting: a program blocked on a full terminal would never end.
    pollfd fds[2] = {{output_closed_ ? -1 : master_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
    // Without a process descriptor, look again every few milliseconds.
    int wait_ms = pidfd_ >= 0 ? left : std::min(left, 10);
    // poll() skips a descriptor of -1, so a closed terminal does not wake this loop again and
    // again. The exit itself is picked up by reap() in the loop condition.
    if (poll(fds, 2, wait_ms) > 0 && fds[0].revents) pump(milliseconds(0));
  }
  // The program's last output can still be waiting after it has ended; reading stops when 50 ms
  // bring nothing or the terminal is closed.
  while (pump(milliseconds(50))) {
  }
  return exit_status_;
}

void PtyTerminal::resize(int rows, int cols) {
  view_.resize(rows, cols);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_xpixel = static_cast<unsigned short>(cols * cell_pixel_width_);
  size.ws_ypixel = static_cast<unsigned short>(rows * cell_pixel_height_);
  // This call makes the kernel send SIGWINCH. The pixel size grows with the cells: 10 by 20 pixel
  // cells at 30 rows and 100 columns give 1000 by 600.
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::hang_up() {
  if (master_ >= 0) close(master_);
  // Keeps the destructor from closing the descriptor a second time.
  master_ = -1;
  output_closed_ = true;
}

void PtyTerminal::send_signal(int sig) {
  if (!exit_status_) kill(pid_, sig);
}

termios PtyTerminal::modes() const {
  termios t{};
  tcgetattr(master_, &t);
  return t;
}

int wait_for_no_processes_in_group(pid_t group, milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    int count = live_processes_in_group(group);
    if (count == 0 || remaining_ms(deadline) == 0) return count;
    poll(nullptr, 0, 10);
  }
}

int live_processes_in_group(pid_t group) {
  int count = 0;
  namespace fs = std::filesystem;
  std::error_code error;  // processes come and go while we look
  for (auto it = fs::directory_iterator("/proc", error); !error && it != fs::directory_iterator(); it.increment(error)) {
    std::ifstream stat(it->path() / "stat");
    std::string line;
    // The name may itself hold spaces and brackets, so fields are counted from the last ')': "12
    // (a) b) S 1 12" gives state S, parent 1, group 12. Entries without a readable stat are passed
    // over.
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    // After "pid (name) ": state, parent, process group.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    char state = 0;
    pid_t parent = 0, pgrp = 0;
    if (fields >> state >> parent >> pgrp && pgrp == group && state != 'Z' && state != 'X') ++count;
  }
  return count;
}

}  // namespace pty
