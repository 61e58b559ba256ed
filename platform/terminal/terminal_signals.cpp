#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::terminal_signals {

namespace {

// Session-ending signals, the size change, broken pipes, then the crash signals.
constexpr int kAllSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGWINCH, SIGPIPE,
                               SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof(kAllSignals) / sizeof(kAllSignals[0]);

volatile sig_atomic_t g_hangup = 0;
volatile sig_atomic_t g_resize = 0;
volatile sig_atomic_t g_screen_mode = 0;
int g_pipe[2] = {-1, -1};
int g_tty_fd = -1;
// An end signal turns the terminal output away to /dev/null (see on_end_signal); these bring it
// back when the terminal is given back.
int g_null_fd = -1;
int g_tty_copy = -1;
volatile sig_atomic_t g_output_detached = 0;
struct termios g_saved_modes;
bool g_have_modes = false;
char g_reset[256];
size_t g_reset_length = 0;
struct sigaction g_previous[kSignalCount];
bool g_installed = false;
void (*g_abort_save)() = nullptr;

void wake() {
  int saved = errno;
  if (g_pipe[1] >= 0) {
    ssize_t ignored = write(g_pipe[1], "!", 1);  // a full pipe is already awake
    (void)ignored;
  }
  errno = saved;
}

// A write to a terminal that nobody reads (a stalled connection) blocks for good, and the save
// the signal asks for would never come. Once the session is ending, nothing more need reach the
// screen: from the next write on (the blocked one included, as it restarts) output goes to
// /dev/null, and the program goes on to save and leave.
void on_end_signal(int) {
  g_hangup = 1;
  int saved = errno;
  if (g_screen_mode && !g_output_detached && g_null_fd >= 0 && g_tty_copy >= 0) {
    if (dup2(g_null_fd, g_tty_fd) >= 0) g_output_detached = 1;
  }
  errno = saved;
  wake();
}

void on_resize(int) {
  g_resize = 1;
  wake();
}

// Only async-signal-safe calls: put the modes back, write the reset bytes, die as the signal
// would have made us die (the handler was reset to the default on entry). A failed check
// (abort) also saves the student's place first, by the hook's own async-signal-safe means.
void on_crash(int sig) {
  int tty = g_output_detached ? g_tty_copy : g_tty_fd;
  if (g_have_modes && tty >= 0) tcsetattr(tty, TCSANOW, &g_saved_modes);
  if (g_screen_mode) {
    ssize_t ignored = write(tty, g_reset, g_reset_length);
    (void)ignored;
  }
  if (sig == SIGABRT && g_abort_save) g_abort_save();
  raise(sig);
}

bool is_end_signal(int sig) { return sig == SIGHUP || sig == SIGTERM || sig == SIGINT || sig == SIGQUIT; }

void set_handler(int sig, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, previous);
}

bool make_pipe() {
  if (pipe(g_pipe) != 0) return false;
  for (int fd : g_pipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

}  // namespace

bool install(int tty_fd, std::string* error) {
  if (g_installed) return true;
  if (!make_pipe()) {
    if (error) *error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return false;
  }
  g_tty_fd = tty_fd;
  g_have_modes = tcgetattr(tty_fd, &g_saved_modes) == 0;
  g_null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  g_tty_copy = fcntl(tty_fd, F_DUPFD_CLOEXEC, 3);
  g_output_detached = 0;
  g_hangup = 0;
  g_resize = 0;
  for (int i = 0; i < kSignalCount; ++i) {
    int sig = kAllSignals[i];
    if (sig == SIGPIPE) {
      set_handler(sig, SIG_IGN, 0, &g_previous[i]);
    } else if (sig == SIGWINCH) {
      set_handler(sig, on_resize, SA_RESTART, &g_previous[i]);
    } else if (is_end_signal(sig)) {
      set_handler(sig, on_end_signal, SA_RESTART, &g_previous[i]);
    } else {
      set_handler(sig, on_crash, SA_RESETHAND, &g_previous[i]);
    }
  }
  g_installed = true;
  return true;
}

void uninstall() {
  if (!g_installed) return;
  g_screen_mode = 0;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kAllSignals[i], &g_previous[i], nullptr);
  if (!g_output_detached && g_have_modes) {
    // The user's modes, whatever ncurses took for them (the terminal may have been made raw
    // before the screen started).
    tcsetattr(g_tty_fd, TCSANOW, &g_saved_modes);
  }
  if (g_output_detached) {
    // The terminal back, as far as it still listens: its modes, then the reset bytes, written
    // without waiting on a terminal that nobody reads.
    dup2(g_tty_copy, g_tty_fd);
    if (g_have_modes) tcsetattr(g_tty_fd, TCSANOW, &g_saved_modes);
    int flags = fcntl(g_tty_fd, F_GETFL);
    if (flags >= 0 && fcntl(g_tty_fd, F_SETFL, flags | O_NONBLOCK) == 0) {
      ssize_t ignored = write(g_tty_fd, g_reset, g_reset_length);
      (void)ignored;
      fcntl(g_tty_fd, F_SETFL, flags);
    }
    g_output_detached = 0;
  }
  for (int* fd : {&g_null_fd, &g_tty_copy}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  for (int& fd : g_pipe) {
    close(fd);
    fd = -1;
  }
  g_installed = false;
}

void set_crash_reset(const std::string& bytes) {
  g_reset_length = std::min(bytes.size(), sizeof g_reset);
  std::memcpy(g_reset, bytes.data(), g_reset_length);
}

void set_screen_mode(bool on) {
  g_screen_mode = on ? 1 : 0;
  // Ended before the screen was up (while the terminal was asked something): nothing need reach
  // a terminal that may not be read any more, as for a signal that comes later.
  if (on && g_hangup && !g_output_detached && g_null_fd >= 0 && g_tty_copy >= 0 && dup2(g_null_fd, g_tty_fd) >= 0)
    g_output_detached = 1;
}

void set_abort_save(void (*save)()) { g_abort_save = save; }

bool hangup_requested() { return g_hangup != 0; }

bool take_resize() {
  if (!g_resize) return false;
  g_resize = 0;
  return true;
}

int wake_fd() { return g_pipe[0]; }

void drain_wake() {
  char buffer[64];
  while (g_pipe[0] >= 0 && read(g_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace platform::terminal_signals
