// A terminal taken over for a full-screen program: the 80 x 25 grid of cells in the top-left
// corner (through ncurses), keys as PC key codes, the bell, the size message while the terminal
// is too small, resizes, and the signals that end a session (hangup, SIGTERM, SIGINT, SIGQUIT
// make read_key return kKeyHangup). A crash, exit or restore() gives the terminal back.
// Shared by the text back end and the character-cell graphics presenters; what each cell shows
// comes from the owner through `glyph_of`.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/backend.h"
#include "platform/terminal/character_set.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/terminal_style.h"

namespace platform {

// What one cell shows: a Unicode glyph, its stand-in on a terminal without Unicode, and a PC
// attribute byte.
struct ShownGlyph {
  char32_t unicode = U' ';
  AsciiGlyph ascii{' ', 0};
  uint8_t attr = 0x07;
};

struct TerminalOptions {
  // The rows the program draws on (from the top): a smaller terminal gets the size message.
  int rows = kScreenRows;
};

class TerminalScreen {
 public:
  using GlyphSource = std::function<ShownGlyph(int row, int col)>;
  explicit TerminalScreen(GlyphSource glyph_of) : glyph_of_(std::move(glyph_of)) {}
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Takes over the terminal on standard input and output and draws every cell. False, with the
  // reason in `error`, when they are not a terminal, the terminal type is unknown, a setting is
  // wrong, or another TerminalScreen runs.
  bool start(std::string* error, TerminalOptions options = {});
  void restore();  // safe to call more than once
  bool active() const { return active_; }
  bool fits() const;
  int colours() const { return colours_; }  // 0: monochrome

  // Runs after each full redraw (start, resize) once the screen is large enough again, after
  // the cells reached the terminal; a presenter that draws beside ncurses redraws there. Set
  // before start: such a presenter gets no notice about stand-ins (its picture has the signs).
  void set_after_repaint(std::function<void()> hook) { after_repaint_ = std::move(hook); }
  // Attribute bit 7 as a bright background instead of blinking (terminal_style.h).
  void set_bright_backgrounds(bool on) { bright_backgrounds_ = on; }

  void paint(int row, int col);  // the cell as glyph_of shows it now
  void set_cursor(int row, int col);
  void beep();
  // Handles a pending resize, then makes everything painted so far visible.
  void flush();
  // Sleeps `ns` nanoseconds (shortened by a hangup), showing what was drawn first.
  void pause(long ns);
  // Blocks until a key arrives; a KeyCode or kKeyHangup. At the size message Esc twice or
  // Ctrl-C leave: kKeyHangup, as when the terminal is closed, so the place is saved.
  int read_key();

 private:
  struct Input {
    bool function_key;
    int value;
  };
  void take_early_input();
  bool read_input(Input* input);
  bool next_input(Input* input);
  bool drop_terminal_answer();
  bool leaves_size_message(int key);
  void ask_for_room();
  short colour_pair(int fg, int bg);
  void paint_glyph(int row, int col, const ShownGlyph& glyph);
  void repaint_all();
  void apply_resize();
  void show_size_message();
  void show_notice();
  void take_notice_away();
  void refresh();
  bool wait_for_input();
  void mark_idle();

  GlyphSource glyph_of_;
  std::function<void()> after_repaint_;
  void* screen_ = nullptr;  // the ncurses SCREEN
  bool active_ = false;
  bool utf8_ = false;
  // The plain C locale: its characters are ASCII, and ncurses drops every other byte unread.
  bool ascii_ = false;
  int needed_rows_ = kScreenRows;
  int colours_ = 0;
  Palette palette_ = Palette::terminal;
  std::optional<GlyphChooser> glyphs_;
  // Said once, on the first screen, when the maths signs can only be stand-ins here.
  std::string notice_;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  bool cursor_shown_ = true;
  bool terminal_gone_ = false;  // end of input without a hangup signal
  bool left_ = false;           // left at the size message
  bool size_message_shown_ = false;
  int escapes_at_size_message_ = 0;
  // Keys read before ncurses could (typed while the terminal was asked something), and input
  // read ahead while telling a late answer of the terminal from a key.
  std::deque<Input> queued_;
  // Test harnesses ask for a mark each time the program has answered every key and waits.
  bool idle_marks_ = false;
  unsigned long idle_serial_ = 0;
  unsigned long keys_taken_ = 0;  // input events taken from the terminal, dropped ones too
  int cursor_state_ = -1;  // what curs_set was last told; -1 before the first flush
  bool bright_backgrounds_ = false;
  std::unordered_map<uint64_t, short> pairs_;  // by foreground << 32 | background
  short next_pair_ = 1;
};

}  // namespace platform
