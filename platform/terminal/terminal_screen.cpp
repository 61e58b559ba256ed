#include "platform/terminal/terminal_screen.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "platform/keycodes.h"
#include "platform/terminal/early_input.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/terminal_abilities.h"
#include "platform/terminal/stack_release.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminal_write.h"
#include "platform/text_wrap.h"

namespace platform {

namespace {

namespace signals = terminal_signals;

// A lone Esc is a key of its own; this long after it, no escape sequence is still on its way.
constexpr int kEscDelayMs = 25;
// How long a terminal asked to grow may take before the size message shows instead: a local
// terminal answers at once, one across a network within a round trip.
constexpr int kRoomWaitMs = 250;
// The colours of the notice about stand-ins: black on light grey, like the frames.
constexpr uint8_t kNoticeAttr = 0x70;
// Set once the notice has been shown, so that the programs a menu starts do not say it again.
constexpr const char* kNoticeGiven = "ALGEBRA_TUTOR_SIGNS_NOTICE_GIVEN";
constexpr int kCtrlC = 3;

bool has_capability(const char* name) {
  const char* s = tigetstr(name);
  return s != nullptr && s != reinterpret_cast<char*>(-1);
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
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
bool g_room_asked = false;  // once a run: a user who made the window smaller meant it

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

bool TerminalScreen::fits() const { return LINES >= needed_rows_ && COLS >= kScreenCols; }

void TerminalScreen::set_cursor(int row, int col) {
  cursor_shown_ = row >= 0 && row < needed_rows_ && col >= 0 && col < kScreenCols;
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

bool TerminalScreen::start(std::string* error, TerminalOptions options) {
  if (g_running) {
    *error = "the terminal is already in use";
    return false;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "standard input and output must be a terminal";
    return false;
  }
  const std::string palette_setting = environment("ALGEBRA_TUTOR_PALETTE");
  if (!palette_setting.empty() && palette_setting != "pc" && palette_setting != "terminal") {
    *error = "ALGEBRA_TUTOR_PALETTE must be pc or terminal, not \"" + palette_setting + "\"";
    return false;
  }
  needed_rows_ = std::clamp(options.rows, 1, kScreenRows);
  const std::string character_type = use_character_type_from_environment();
  utf8_ = character_type == "UTF-8";
  ascii_ = character_type == "ANSI_X3.4-1968";
  // Before ncurses starts, so that it keeps our handlers instead of installing its own (a
  // program that asked the terminal something first has them in place already).
  if (!signals::install(STDOUT_FILENO, error)) return false;
  use_tioctl(TRUE);  // the window size, not stale LINES/COLUMNS variables
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  screen_ = screen;
  if (screen == nullptr) {
    signals::uninstall();
    *error = "cannot use the terminal type \"" + environment("TERM") + "\"";
    return false;
  }
  set_term(screen);
  active_ = true;
  if (!has_capability("cup")) {  // a screen it cannot place text on, like "dumb"
    restore();
    *error = "the terminal type \"" + environment("TERM") + "\" cannot move the cursor";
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
  idle_marks_ = environment("ALGEBRA_TUTOR_IDLE_MARKS") == "1";
  define_alternative_key_sequences();
  take_early_input();

  const TerminalAbilities abilities = loaded_terminal_abilities();
  if (has_colors() && environment("NO_COLOR").empty()) {
    start_color();
    colours_ = std::max(COLORS, 1);
    palette_ = choose_palette(colours_, abilities.direct_colour, palette_setting == "terminal");
  }
  glyphs_ = GlyphChooser::for_current_locale(abilities.line_drawing);
  // A presenter that draws its own picture (sixel) shows the real signs in it, and would cover
  // the notice anyway.
  if (environment(kNoticeGiven).empty() && !after_repaint_) notice_ = glyphs_->stand_in_notice(kScreenCols);
  signals::set_crash_reset(crash_reset_sequence());
  signals::set_screen_mode(true);
  static bool exit_hook = false;
  if (!exit_hook) exit_hook = std::atexit(restore_at_exit) == 0;
  g_running = this;
  if (!fits()) ask_for_room();
  repaint_all();
  // Reading the terminal's description touched about 28 KB of stack, never needed again.
  release_stack_below_caller();
  return true;
}

// Keys typed while the terminal was being asked something, before ncurses read anything.
void TerminalScreen::take_early_input() {
  for (const InputEvent& e : split_input(early_input::take_kept(), utf8_,
                                         [](const std::string& s) { return key_defined(s.c_str()); })) {
    queued_.push_back({e.function_key, e.value});
  }
}

// A terminal that can be told its size (xterm's window operation; others ignore the sequence)
// is asked once, at the start, for the room the program needs, keeping any larger size.
void TerminalScreen::ask_for_room() {
  if (g_room_asked || !loaded_terminal_abilities().control_sequences) return;
  g_room_asked = true;
  const std::string request =
      "\x1b[8;" + std::to_string(std::max(LINES, needed_rows_)) + ";" + std::to_string(std::max(COLS, kScreenCols)) + "t";
  write_to_terminal(STDOUT_FILENO, request);
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long left = kRoomWaitMs - ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000);
    if (left <= 0 || signals::hangup_requested()) return;
    pollfd wake{signals::wake_fd(), POLLIN, 0};
    if (poll(&wake, 1, static_cast<int>(left)) > 0) signals::drain_wake();
    if (!signals::take_resize()) continue;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    if (fits()) return;
  }
}

short TerminalScreen::colour_pair(int fg, int bg) {
  const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(fg)) << 32 | static_cast<uint32_t>(bg);
  auto it = pairs_.find(key);
  if (it != pairs_.end()) return it->second;
  short pair = 0;
  if (next_pair_ < COLOR_PAIRS && init_extended_pair(next_pair_, fg, bg) == OK) pair = next_pair_++;
  pairs_.emplace(key, pair);
  return pair;
}

void TerminalScreen::paint(int row, int col) {
  if (!active_ || !fits() || row >= needed_rows_) return;  // the owner keeps it; a repaint shows it
  if (!notice_.empty() && row == needed_rows_ - 2) {
    int at = col - (kScreenCols - static_cast<int>(notice_.size())) / 2;
    if (at >= 0 && at < static_cast<int>(notice_.size())) {
      char ch = notice_[static_cast<size_t>(at)];
      paint_glyph(row, col, ShownGlyph{static_cast<char32_t>(ch), AsciiGlyph{ch, 0}, kNoticeAttr});
      return;
    }
  }
  paint_glyph(row, col, glyph_of_(row, col));
}

void TerminalScreen::paint_glyph(int row, int col, const ShownGlyph& glyph) {
  TerminalStyle style = terminal_style(glyph.attr, colours_, bright_backgrounds_, palette_);
  attr_t attrs = (style.bold ? A_BOLD : 0) | (style.blink ? A_BLINK : 0) | (style.reverse ? A_REVERSE : 0) |
                 (style.underline ? A_UNDERLINE : 0);
  int pair = style.fg >= 0 ? colour_pair(style.fg, style.bg) : 0;
  const GlyphSent sent = glyphs_->choose(glyph.unicode, glyph.ascii);
  wchar_t text[2] = {static_cast<wchar_t>(sent.ch), 0};
  if (sent.form == GlyphSent::Form::line_drawing) {
    // The terminal's own character for the letter, in its alternate character set.
    const chtype acs = NCURSES_ACS(static_cast<char>(sent.ch));
    text[0] = static_cast<wchar_t>(acs & A_CHARTEXT);
    attrs |= acs & A_ALTCHARSET;
  }
  cchar_t shown;
  setcchar(&shown, text, attrs, 0, &pair);
  mvwadd_wch(stdscr, row, col, &shown);  // the bottom-right cell reports ERR, but is drawn
}

// The terminal may have kept, moved or lost anything after a resize: draw it all again.
void TerminalScreen::repaint_all() {
  wclear(stdscr);
  size_message_shown_ = !fits();
  if (!fits()) {
    show_size_message();
  } else {
    escapes_at_size_message_ = 0;
    for (int r = 0; r < needed_rows_; ++r) {
      for (int c = 0; c < kScreenCols; ++c) paint(r, c);
    }
  }
  refresh();
  if (fits() && after_repaint_) after_repaint_();
}

void TerminalScreen::show_size_message() {
  const std::string paragraphs[] = {
      "Please make this window at least 80 columns wide and " + std::to_string(needed_rows_) + " rows high.",
      "It is now " + std::to_string(COLS) + " columns wide and " + std::to_string(LINES) + " rows high.",
      "Esc twice or Ctrl-C leaves; your place is kept."};
  int row = 0;
  for (const std::string& paragraph : paragraphs) {
    for (const std::string& line : wrap_words(paragraph, std::max(COLS, 1))) {
      if (row < LINES) mvwaddstr(stdscr, row++, 0, line.c_str());
    }
  }
}

void TerminalScreen::take_notice_away() {
  if (notice_.empty()) return;
  notice_.clear();
  setenv(kNoticeGiven, "1", 1);
  if (!fits()) return;
  for (int c = 0; c < kScreenCols; ++c) paint(needed_rows_ - 2, c);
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
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  if (size_message_shown_ && fits()) {
    flushinp();  // typed at the size message, not at the program
    queued_.clear();
  }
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

bool TerminalScreen::read_input(Input* input) {
  if (ascii_) {
    // Bytes, so that a letter typed on a UTF-8 keyboard reaches the program as something it can
    // refuse with a word, not as nothing at all.
    int ch = wgetch(stdscr);
    if (ch == ERR) return false;
    *input = {ch >= KEY_MIN, ch};
    return true;
  }
  wint_t ch = 0;
  int kind = wget_wch(stdscr, &ch);
  if (kind == ERR) return false;
  *input = {kind == KEY_CODE_YES, static_cast<int>(ch)};
  return true;
}

bool TerminalScreen::next_input(Input* input) {
  if (!queued_.empty()) {
    *input = queued_.front();
    queued_.pop_front();
    return true;
  }
  if (!read_input(input)) return false;
  if (!input->function_key && input->value == key::kEsc && drop_terminal_answer()) {
    ++keys_taken_;  // taken, as an input event, though no key
    return next_input(input);
  }
  return true;
}

// An answer of the terminal to a question asked at the start that came after the wait for it
// ("ESC [ ? 62 ; 4 c", "ESC [ 6 ; 20 ; 10 t"): its bytes arrive together, right behind the Esc,
// and no key is sent that way. True when one was dropped; other input read ahead stays queued.
bool TerminalScreen::drop_terminal_answer() {
  std::vector<Input> ahead;
  auto take = [&] {
    Input in{};
    if (!read_input(&in)) return false;
    ahead.push_back(in);
    return !in.function_key;
  };
  bool answer = false;
  if (take() && ahead.back().value == '[' && take() && (ahead.back().value == '?' || ahead.back().value == '6')) {
    while (take() && ((ahead.back().value >= '0' && ahead.back().value <= '9') || ahead.back().value == ';')) {
    }
    answer = !ahead.empty() && !ahead.back().function_key && (ahead.back().value == 'c' || ahead.back().value == 't');
  }
  if (answer) return true;
  queued_.insert(queued_.begin(), ahead.begin(), ahead.end());
  return false;
}

// At the size message the student sees nothing of the program, and no key reaches it; only
// the ways out work: Esc twice (the program's own way out) and Ctrl-C.
bool TerminalScreen::leaves_size_message(int key) {
  if (key == kCtrlC) return true;
  escapes_at_size_message_ = key == key::kEsc ? escapes_at_size_message_ + 1 : 0;
  return escapes_at_size_message_ >= 2;
}

int TerminalScreen::read_key() {
  for (;;) {
    if (!active_ || terminal_gone_ || left_ || signals::hangup_requested()) return kKeyHangup;
    flush();
    Input input{};
    if (!next_input(&input)) {
      mark_idle();
      terminal_gone_ = !wait_for_input();
      continue;
    }
    // KEY_RESIZE only echoes our own resizeterm.
    if (input.function_key && input.value == KEY_RESIZE) continue;
    ++keys_taken_;
    // In the C locale a byte past ASCII names no character for sure: it goes on as that byte,
    // which a program takes for no key of its own and the name field refuses with a word.
    const int key = ascii_ && !input.function_key && input.value >= 0x80 && input.value < 0x100
                        ? input.value
                        : decode_key(input.function_key, input.value);
    if (!fits()) {
      left_ = leaves_size_message(key);
      continue;
    }
    take_notice_away();
    return key;
  }
}

}  // namespace platform
