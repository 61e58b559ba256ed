#include "platform/terminal/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "platform/keycodes.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_style.h"
#include "platform/text_wrap.h"

namespace platform {

namespace {

namespace signals = terminal_signals;

constexpr const char* kSizeMessage = "Please make this window at least 80 columns wide and %d rows high.";
// A lone Esc is a key of its own; this long after it, no escape sequence is still on its way.
constexpr int kEscDelayMs = 25;

bool has_capability(const char* name) {
  const char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<char*>(-1);
}

// What the crash handler writes: plain attributes, visible cursor, keypad and screen back to
// normal. From the terminal's own description; ANSI/xterm codes where it has none.
std::string crash_reset_sequence() {
  std::string bytes;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    if (!has_capability(cap)) continue;
    const char* s = tigetstr(cap);
    for (const char* p = s; *p; ++p) {
      if (p[0] == '$' && p[1] == '<') {  // padding, meaningless outside tputs
        const char* end = std::strchr(p, '>');
        if (end) {
          p = end;
          continue;
        }
      }
      bytes.push_back(*p);
    }
  }
  return bytes.empty() ? "\033[0m\033[?25h\033[?1049l" : bytes;
}


TerminalScreen* g_running = nullptr;

void restore_at_exit() {
  if (g_running) g_running->restore();
}

}  // namespace

TerminalScreen::~TerminalScreen() {
  restore();
  if (screen_) delscreen(static_cast<SCREEN*>(screen_));
  if (g_running == this) g_running = nullptr;
}

void TerminalScreen::restore() {
  if (!active_) return;
  active_ = false;
  signals::set_screen_mode(false);
  endwin();
  signals::uninstall();
}

bool TerminalScreen::fits() const { return LINES >= rows_needed_ && COLS >= kScreenCols; }

void TerminalScreen::set_cursor(int row, int col) {
  cursor_shown_ = row >= 0 && row < kScreenRows && col >= 0 && col < kScreenCols;
  cursor_row_ = row;
  cursor_col_ = col;
}

void TerminalScreen::beep() {
  if (active_) ::beep();
}

void TerminalScreen::pause(long ns) {
  flush();
  if (ns <= 0) return;
  timespec left{0, ns};
  while (nanosleep(&left, &left) != 0 && errno == EINTR && !signals::hangup_requested()) {
  }
}

bool TerminalScreen::start(std::string* error) {
  if (g_running) {
    *error = "the terminal is already in use";
    return false;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "standard input and output must be a terminal";
    return false;
  }
  // Only the character type: numbers must keep printing the same way everywhere.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // Before ncurses starts, so that it keeps our handlers instead of installing its own.
  if (!signals::install(STDOUT_FILENO, error)) return false;
  use_tioctl(TRUE);  // the window size, not stale LINES/COLUMNS variables
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  screen_ = screen;
  if (screen == nullptr) {
    signals::uninstall();
    const char* term = std::getenv("TERM");
    *error = std::string("cannot use the terminal type \"") + (term ? term : "") + "\"";
    return false;
  }
  set_term(screen);
  active_ = true;
  if (!has_capability("cup")) {  // a screen it cannot place text on, like "dumb"
    restore();
    const char* term = std::getenv("TERM");
    *error = std::string("the terminal type \"") + (term ? term : "") + "\" cannot move the cursor";
    return false;
  }
  raw();  // Ctrl-C is a key like any other; signals come only from outside
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // the waiting is done in wait_for_input
  set_escdelay(std::getenv("ESCDELAY") ? ESCDELAY : kEscDelayMs);
  const char* marks = std::getenv("ALGEBRA_TUTOR_IDLE_MARKS");
  idle_marks_ = marks && std::strcmp(marks, "1") == 0;
  define_alternative_key_sequences();

  const char* no_colour = std::getenv("NO_COLOR");
  if (has_colors() && !(no_colour && *no_colour)) {
    start_color();
    colours_ = std::max(COLORS, 1);
  }
  signals::set_crash_reset(crash_reset_sequence());
  signals::set_screen_mode(true);
  static bool exit_hook = false;
  if (!exit_hook) exit_hook = std::atexit(restore_at_exit) == 0;
  g_running = this;
  repaint_all();
  return true;
}

short TerminalScreen::colour_pair(int fg, int bg) {
  short& pair = pairs_[fg * 16 + bg];
  if (pair == 0 && next_pair_ < COLOR_PAIRS && init_pair(next_pair_, fg, bg) == OK) pair = next_pair_++;
  return pair;
}

void TerminalScreen::paint(int row, int col) {
  if (!active_ || !fits() || row >= LINES) return;  // the owner keeps it; a repaint shows it
  ShownGlyph glyph = glyph_of_(row, col);
  TerminalStyle style = terminal_style(glyph.attr, colours_, bright_backgrounds_);
  attr_t attrs = (style.bold ? A_BOLD : 0) | (style.blink ? A_BLINK : 0) | (style.reverse ? A_REVERSE : 0) |
                 (style.underline ? A_UNDERLINE : 0);
  short pair = style.fg >= 0 ? colour_pair(style.fg, style.bg) : 0;
  if (utf8_) {
    wchar_t text[2] = {static_cast<wchar_t>(glyph.unicode), 0};
    cchar_t shown;
    setcchar(&shown, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &shown);  // the bottom-right cell reports ERR, but is drawn
  } else {
    AsciiGlyph ascii = glyph.ascii;
    chtype ch = ascii.acs && NCURSES_ACS(ascii.acs) ? NCURSES_ACS(ascii.acs) : static_cast<unsigned char>(ascii.ascii);
    mvwaddch(stdscr, row, col, ch | attrs | COLOR_PAIR(pair));
  }
}

// The terminal may have kept, moved or lost anything after a resize: draw it all again.
void TerminalScreen::repaint_all() {
  wclear(stdscr);
  if (!fits()) {
    show_size_message();
  } else {
    for (int r = 0; r < kScreenRows; ++r) {
      for (int c = 0; c < kScreenCols; ++c) paint(r, c);
    }
  }
  refresh();
  if (fits() && after_repaint_) after_repaint_();
}

namespace {
std::string format_size_message(int rows) {
  char text[96];
  std::snprintf(text, sizeof text, kSizeMessage, rows);
  return text;
}
}  // namespace

void TerminalScreen::show_size_message() {
  const std::string paragraphs[] = {
      format_size_message(rows_needed_), "It is now " + std::to_string(COLS) + " columns wide and " + std::to_string(LINES) + " rows high."};
  int row = 0;
  for (const std::string& paragraph : paragraphs) {
    for (const std::string& line : wrap_words(paragraph, std::max(COLS, 1))) {
      if (row < LINES) mvwaddstr(stdscr, row++, 0, line.c_str());
    }
  }
}

void TerminalScreen::flush() {
  if (active_) apply_resize();
  refresh();
}

void TerminalScreen::refresh() {
  if (!active_) return;
  bool show = cursor_shown_ && fits();
  if (cursor_state_ != static_cast<int>(show)) {
    curs_set(show ? 1 : 0);
    cursor_state_ = show;
  }
  leaveok(stdscr, show ? FALSE : TRUE);  // a hidden cursor need not be moved anywhere
  if (show) wmove(stdscr, cursor_row_, cursor_col_);
  wrefresh(stdscr);
}

// A size change the signal handler recorded: the new size, and everything drawn again.
void TerminalScreen::apply_resize() {
  if (!signals::take_resize()) return;
  bool was_too_small = !fits();
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  if (was_too_small && fits()) flushinp();  // typed at the size message, not at the program
  repaint_all();
}

// An application-program command no terminal shows: "ESC _ idle;SERIAL;KEYS;ROWS;COLS ESC \\",
// written after the screen, so a harness that reads it knows that every key up to KEYS has been
// answered in full and the screen drawn for that size, without guessing from a quiet moment.
void TerminalScreen::mark_idle() {
  if (!idle_marks_) return;
  char mark[64];
  int length = std::snprintf(mark, sizeof mark, "\x1b_idle;%lu;%lu;%d;%d\x1b\\", ++idle_serial_, keys_taken_,
                             LINES, COLS);
  ssize_t ignored = ::write(STDOUT_FILENO, mark, static_cast<size_t>(length));
  (void)ignored;  // a terminal that is gone shows up at the next read
}

// Sleeps until input or a recorded signal arrives. False when the terminal is gone.
bool TerminalScreen::wait_for_input() {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals::wake_fd(), POLLIN, 0}};
  if (poll(fds, 2, -1) < 0) return errno == EINTR;
  if (fds[1].revents) signals::drain_wake();
  if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
  if (fds[0].revents & POLLIN) {
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) return false;  // end of file
  }
  return true;
}

int TerminalScreen::read_key() {
  for (;;) {
    if (!active_ || terminal_gone_ || signals::hangup_requested()) return kKeyHangup;
    flush();
    wint_t ch = 0;
    int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) {
      mark_idle();
      terminal_gone_ = !wait_for_input();
      continue;
    }
    bool function_key = kind == KEY_CODE_YES;
    if (!(function_key && ch == KEY_RESIZE)) ++keys_taken_;
    // KEY_RESIZE only echoes our own resizeterm; keys typed while the screen is too small for
    // the program are dropped, as the student cannot see what they would do.
    if ((function_key && ch == KEY_RESIZE) || !fits()) continue;
    return decode_key(function_key, static_cast<int>(ch));
  }
}

}  // namespace platform
