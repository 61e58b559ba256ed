// A terminal taken over for a full-screen program: the 80 x 25 grid of cells in the top-left
// corner (through ncurses), keys as PC key codes, the bell, the size message while the terminal
// is too small, resizes, and the signals that end a session (hangup, SIGTERM, SIGINT make
// read_key return kKeyHangup). A crash, exit or restore() gives the terminal back.
// Shared by the text back end and the character-cell graphics presenters; what each cell shows
// comes from the owner through `glyph_of`.
#pragma once

#include <functional>
#include <string>

#include "platform/backend.h"
#include "platform/terminal/cp437.h"

namespace platform {

// What one cell shows: a Unicode glyph, its stand-in on a terminal without Unicode, and a PC
// attribute byte.
struct ShownGlyph {
  char32_t unicode = U' ';
  AsciiGlyph ascii{' ', 0};
  uint8_t attr = 0x07;
};

class TerminalScreen {
 public:
  using GlyphSource = std::function<ShownGlyph(int row, int col)>;
  explicit TerminalScreen(GlyphSource glyph_of) : glyph_of_(std::move(glyph_of)) {}
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Takes over the terminal on standard input and output and draws every cell. False, with the
  // reason in `error`, when they are not a terminal, the terminal type is unknown, or another
  // TerminalScreen runs.
  bool start(std::string* error);
  void restore();  // safe to call more than once
  bool active() const { return active_; }
  bool fits() const;
  // The rows a program draws on (the menu needs 24 of the 25); the size check asks for these.
  void set_rows_needed(int rows) { rows_needed_ = rows; }
  int colours() const { return colours_; }  // 0: monochrome

  // Runs after each full redraw (start, resize) once the screen is large enough again, after
  // the cells reached the terminal; a presenter that draws beside ncurses redraws there.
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
  // Blocks until a key arrives; a KeyCode or kKeyHangup.
  int read_key();

 private:
  short colour_pair(int fg, int bg);
  void repaint_all();
  void apply_resize();
  void show_size_message();
  void refresh();
  bool wait_for_input();
  void mark_idle();

  GlyphSource glyph_of_;
  std::function<void()> after_repaint_;
  void* screen_ = nullptr;  // the ncurses SCREEN
  bool active_ = false;
  int rows_needed_ = kScreenRows;
  bool utf8_ = false;
  int colours_ = 0;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  bool cursor_shown_ = true;
  bool terminal_gone_ = false;  // end of input without a hangup signal
  // Test harnesses ask for a mark each time the program has answered every key and waits.
  bool idle_marks_ = false;
  unsigned long idle_serial_ = 0;
  unsigned long keys_taken_ = 0;  // input events taken from the terminal, dropped ones too
  int cursor_state_ = -1;  // what curs_set was last told; -1 before the first flush
  bool bright_backgrounds_ = false;
  short pairs_[16 * 16] = {};  // by foreground * 16 + background; 0: none yet
  short next_pair_ = 1;
};

}  // namespace platform
