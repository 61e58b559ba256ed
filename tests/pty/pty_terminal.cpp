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
#include <vterm.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/terminal/terminal_style.h"

extern char** environ;

namespace pty {

namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool removed_by_default(const std::string& entry) {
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
    std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  return env;
}

std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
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

// ---- Emulator callbacks

void on_output(const char* bytes, size_t length, void* user) {
  auto* state = static_cast<detail::EmulatorState*>(user);
  if (state->answer_queries) write_all(state->master, bytes, length);
}

int on_termprop(VTermProp prop, VTermValue* value, void* user) {
  auto* state = static_cast<detail::EmulatorState*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) state->cursor_visible = value->boolean;
  if (prop == VTERM_PROP_ALTSCREEN) state->alternate_screen = value->boolean;
  return 1;
}

int on_move_cursor(VTermPos pos, VTermPos, int, void* user) {
  auto* state = static_cast<detail::EmulatorState*>(user);
  state->cursor_row = pos.row;
  state->cursor_col = pos.col;
  return 1;
}

int on_bell(void* user) {
  ++static_cast<detail::EmulatorState*>(user)->bells;
  return 1;
}

const VTermScreenCallbacks kScreenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = on_move_cursor,
    .settermprop = on_termprop,
    .bell = on_bell,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

int colour_number(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;
}

}  // namespace

PtyTerminal::PtyTerminal(const Options& options)
    : rows_(options.rows),
      cols_(options.cols),
      idle_marks_(options.idle_marks),
      grant_size_requests_(options.grant_size_requests) {
  emulator_.answer_queries = options.answer_queries;
  if (options.argv.empty()) throw std::runtime_error("PtyTerminal: no program given");
  // Everything the child needs is built before the fork: after it only exec-safe calls.
  std::vector<std::string> argv_strings = options.argv;
  std::vector<std::string> env_changes = options.env;
  env_changes.insert(env_changes.begin(), idle_marks_ ? "ALGEBRA_TUTOR_IDLE_MARKS=1" : "ALGEBRA_TUTOR_IDLE_MARKS");
  std::vector<std::string> env_strings = child_environment(env_changes);
  std::vector<char*> argv = c_strings(argv_strings);
  std::vector<char*> envp = c_strings(env_strings);
  const char* dir = options.working_dir.empty() ? nullptr : options.working_dir.c_str();

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, on_output, &emulator_);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, &emulator_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(cols_);
  int master = -1;
  pid_ = forkpty(&master, nullptr, nullptr, &size);
  if (pid_ < 0) {
    vterm_free(vt_);
    throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  }
  if (pid_ == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(sig, SIG_DFL);
    if (options.gid >= 0) {
      gid_t gid = static_cast<gid_t>(options.gid);
      if (setgroups(1, &gid) != 0 || setgid(gid) != 0) _exit(125);
    }
    if (options.uid >= 0 && setuid(static_cast<uid_t>(options.uid)) != 0) _exit(125);
    if (options.umask >= 0) ::umask(static_cast<mode_t>(options.umask));
    if (dir && chdir(dir) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  emulator_.master = master;
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
#ifdef SYS_pidfd_open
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
  if (emulator_.master >= 0) close(emulator_.master);
  vterm_free(vt_);
}

int keys_in(std::string_view bytes) {
  int keys = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    auto byte = static_cast<unsigned char>(bytes[i++]);
    if (byte == 0x1b && i < bytes.size() && (bytes[i] == '0' || bytes[i] == '1')) {
      ++i;  // Alt-0 and Alt-1, which the programs take as F10 and F1
    } else if (byte == 0x1b && i < bytes.size() && bytes[i] == 'O') {
      i = std::min(i + 2, bytes.size());
    } else if (byte == 0x1b && i < bytes.size() && bytes[i] == '[') {
      ++i;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7e)) ++i;
      i = std::min(i + 1, bytes.size());
    } else if (byte >= 0xC0) {
      while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) ++i;
    }
    ++keys;
  }
  return keys;
}

namespace detail {

std::string IdleMarkFilter::feed(const char* bytes, size_t length) {
  static constexpr std::string_view kStart = "\x1b_idle;";
  static constexpr std::string_view kEnd = "\x1b\\";
  carry_.append(bytes, length);
  std::string shown;
  for (;;) {
    size_t start = carry_.find(kStart);
    if (start == std::string::npos) {
      // Hold back a tail that may be the beginning of a mark.
      size_t keep = 0;
      for (size_t n = std::min(carry_.size(), kStart.size() - 1); n > 0; --n) {
        if (carry_.compare(carry_.size() - n, n, kStart.substr(0, n)) == 0) {
          keep = n;
          break;
        }
      }
      shown += carry_.substr(0, carry_.size() - keep);
      carry_.erase(0, carry_.size() - keep);
      return shown;
    }
    size_t end = carry_.find(kEnd, start);
    shown += carry_.substr(0, start);
    if (end == std::string::npos) {
      carry_.erase(0, start);
      return shown;
    }
    std::string mark = carry_.substr(start + kStart.size(), end - start - kStart.size());
    unsigned long serial = 0, keys = 0;
    int rows = 0, cols = 0;
    if (std::sscanf(mark.c_str(), "%lu;%lu;%d;%d", &serial, &keys, &rows, &cols) == 4) {
      if (serial <= serial_) ++restarts_;
      serial_ = serial;
      keys_ = keys;
      rows_ = rows;
      cols_ = cols;
    }
    carry_.erase(0, end + kEnd.size());
  }
}

}  // namespace detail

void PtyTerminal::send(std::string_view bytes) {
  // Counted from what the program is known to have taken: a sequence it read as more keys than
  // keys_in() counts can never make later waits end early.
  keys_sent_ = std::max(keys_sent_, marks_.keys()) + static_cast<unsigned long>(keys_in(bytes));
  write_all(emulator_.master, bytes.data(), bytes.size());
}

void PtyTerminal::press(std::string_view key) {
  send(key);
  wait_idle();
}

bool PtyTerminal::wait_idle(milliseconds timeout) {
  if (!idle_marks_) return wait_quiet(kSettle, timeout);
  auto drawn = [&] { return marks_.serial() > 0 && marks_.rows() == rows_ && marks_.cols() == cols_; };
  bool idle = wait_until([&] { return drawn() && marks_.keys() >= keys_sent_; }, timeout);
  // Keys the program took as fewer than keys_in() counted: go on from what it has taken.
  if (!idle && drawn()) keys_sent_ = marks_.keys();
  return idle;
}

void PtyTerminal::feed(const char* bytes, size_t length) {
  std::string shown = marks_.feed(bytes, length);
  // A program that took the terminal over counts from its own start; a test waits for its
  // screen before it types on, so every key sent before it counts as answered.
  if (marks_.restarts() != restarts_seen_) {
    restarts_seen_ = marks_.restarts();
    keys_sent_ = marks_.keys();
  }
  bytes_received_ += shown.size();
  vterm_input_write(vt_, shown.data(), shown.size());
  watch_size_requests(shown);
}

void PtyTerminal::watch_size_requests(const std::string& bytes) {
  static constexpr std::string_view kStart = "\x1b[8;";
  for (char c : bytes) {
    if (c == '\x1b') {
      request_ = "\x1b";
      continue;
    }
    if (request_.empty()) continue;
    request_.push_back(c);
    if (request_.size() <= kStart.size()) {
      if (kStart.substr(0, request_.size()) != request_) request_.clear();
      continue;
    }
    if ((c >= '0' && c <= '9') || c == ';') {
      if (request_.size() > 16) request_.clear();
      continue;
    }
    int rows = 0, cols = 0;
    if (c == 't' && std::sscanf(request_.c_str() + kStart.size(), "%d;%dt", &rows, &cols) == 2) {
      size_requests_.emplace_back(rows, cols);
      if (grant_size_requests_ && rows > 0 && cols > 0) resize(rows, cols);
    }
    request_.clear();
  }
}

bool PtyTerminal::pump(milliseconds timeout) {
  if (output_closed_) return false;
  pollfd fd = {emulator_.master, POLLIN, 0};
  int ready = poll(&fd, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) return false;
  char buffer[8192];
  ssize_t n = read(emulator_.master, buffer, sizeof buffer);
  if (n > 0) {
    feed(buffer, static_cast<size_t>(n));
    return true;
  }
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
  output_closed_ = true;  // EIO: every holder of the terminal has closed it
  return false;
}

bool PtyTerminal::wait_until(const std::function<bool()>& done, milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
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
    if (pump(milliseconds(remaining_ms(std::min(quiet_until, deadline))))) quiet_until = Clock::now() + quiet;
  }
}

bool PtyTerminal::reap(bool block) {
  if (exit_status_) return true;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done != pid_) return false;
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
    pollfd fds[2] = {{output_closed_ ? -1 : emulator_.master, POLLIN, 0}, {pidfd_, POLLIN, 0}};
    // Without a process descriptor, look again every few milliseconds.
    int wait_ms = pidfd_ >= 0 ? left : std::min(left, 10);
    if (poll(fds, 2, wait_ms) > 0 && fds[0].revents) pump(milliseconds(0));
  }
  while (pump(milliseconds(50))) {
  }
  return exit_status_;
}

std::string PtyTerminal::text(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length && c < cols_; ++c) {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, c}, &cell);
    if (cell.chars[0] == static_cast<uint32_t>(-1)) continue;  // right half of a wide character
    if (cell.chars[0] == 0) {
      out.push_back(' ');
      continue;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) append_utf8(out, cell.chars[i]);
  }
  return out;
}

std::string PtyTerminal::row_text(int row) const { return text(row, 0, cols_); }

std::string PtyTerminal::screen_text() const {
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    if (r) out.push_back('\n');
    out += row_text(r);
  }
  return out;
}

bool PtyTerminal::contains(std::string_view text) const {
  for (int r = 0; r < rows_; ++r) {
    if (row_text(r).find(text) != std::string::npos) return true;
  }
  return false;
}

CellInfo PtyTerminal::cell(int row, int col) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
  CellInfo info;
  info.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  info.fg = colour_number(cell.fg, true);
  info.bg = colour_number(cell.bg, false);
  info.bold = cell.attrs.bold;
  info.blink = cell.attrs.blink;
  info.reverse = cell.attrs.reverse;
  info.underline = cell.attrs.underline != 0;
  return info;
}

int PtyTerminal::pc_attribute(int row, int col) const {
  CellInfo c = cell(row, col);
  if (c.fg < 0 || c.bg < 0) return -1;
  // The PC's colours from the 256-colour palette, where the program chose them there.
  int fg = platform::pc_colour_of(c.fg, platform::Palette::pc_256);
  int bg = platform::pc_colour_of(c.bg, platform::Palette::pc_256);
  if (fg >= 0 && bg >= 0 && c.fg >= 16 && c.bg >= 16) {
    if (bg > 7) return -1;  // a bright background is no attribute of the text screen
    return (c.blink ? 0x80 : 0) | bg << 4 | fg;
  }
  if (c.fg > 15 || c.bg > 7) return -1;
  fg = platform::pc_colour(c.fg) | (c.bold ? 8 : 0);
  return (c.blink ? 0x80 : 0) | platform::pc_colour(c.bg) << 4 | fg;
}

void PtyTerminal::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  ioctl(emulator_.master, TIOCSWINSZ, &size);
}

void PtyTerminal::hang_up() {
  if (emulator_.master >= 0) close(emulator_.master);
  emulator_.master = -1;
  output_closed_ = true;
}

void PtyTerminal::send_signal(int sig) {
  if (!exit_status_) kill(pid_, sig);
}

termios PtyTerminal::modes() const {
  termios t{};
  tcgetattr(emulator_.master, &t);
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
