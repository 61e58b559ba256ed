// The screen the shell draws on: the set screen of the round, the choice, message and viewer
// windows, the status line, the evaluation screen and the disk prompt. The shell is the same for
// every program; this is where the two kinds of program part: the text-mode programs draw
// through the window library (text_screen.cpp), the graphing program through its graphics
// layer (graphics_screen.cpp).
//
// Windows are known by their part in the session. A window's Rect gives its outer character
// cells, corners included; a Place counts from the first cell inside the window's frame.
#pragma once

#include <string>
#include <vector>

#include "shell/shell.h"

enum class ShellWindow {
  set,         // the full-screen window of one problem set
  choice,      // the answer choices of one problem
  message,     // coaching messages and the warning before a problem solved together
  backdrop,    // the full-screen window behind a worked solution
  solution,    // the worked solution itself
  evaluation,  // the screen at the end of a session
  disk,        // the prompt for disk #1
};

// A status line: its parts at their columns of the bottom row, the rest of the row blank.
struct StatusPart {
  int col;
  const char* text;
  int attr;  // -1: the normal colours; otherwise a text-mode attribute for a highlighted part
};

class ShellScreen {
 public:
  virtual ~ShellScreen() = default;

  // Start-up of the display (called once by the session), monochrome colours included.
  virtual void start() = 0;
  // One key (a KeyCode); when the session is ended from outside this saves and leaves.
  virtual int get_key() = 0;
  virtual void beep() = 0;
  virtual void put_status(const std::vector<StatusPart>& parts) = 0;

  // Opening a window that is open closes it first; closing a closed one does nothing. A text
  // area larger than the interior (rows, cols; 0 = the interior) scrolls.
  virtual void open_window(ShellWindow w, const Rect& cells, const char* title, int text_rows = 0,
                           int text_cols = 0) = 0;
  virtual void show_window(ShellWindow w) = 0;
  virtual void hide_window(ShellWindow w) = 0;
  virtual void close_window(ShellWindow w) = 0;
  virtual bool is_open(ShellWindow w) const = 0;

  virtual void write(ShellWindow w, Place at, const std::string& text, Ink ink = Ink::plain) = 0;
  // A framed and titled box inside a window, filled with the problem colour.
  virtual void draw_problem_box(ShellWindow w, const Rect& box, const char* title) = 0;
  // Blanks an area of a window (the inclusive cells of `area`) in the window's fill.
  virtual void clear_area(ShellWindow w, const Rect& area) = 0;

  // The selected choice's line in the choice window: marked, or back to normal.
  virtual void mark_choice(int row, bool on) = 0;
  // One choice on view at a time: moves the choice window's text by `rows` (negative: up).
  virtual void scroll_choices(int rows) = 0;

  // The worked solution's text area: scrolled to its top, and moved by a key (Up, Down, PgUp,
  // PgDn and Enter by `page`, Home and End by `height`). False for a key that does not move it.
  virtual void scroll_solution_to_top(int height) = 0;
  virtual bool solution_key(int key, int page, int height) = 0;

  // The help window of the topic with the text of the level, scrolled to its top and not yet
  // shown; then shown, moved by a key (false for a key that does not move it), closed.
  virtual HelpWindow open_help(const HelpText& help, int level) = 0;
  virtual void show_help(const HelpWindow& help) = 0;
  virtual bool help_key(const HelpWindow& help, int key, bool home_end) = 0;
  virtual void close_help(const HelpWindow& help) = 0;

  // The coordinate plane of the solution window, where the screen has one (the graphing
  // program's): a line through its two intercepts, and a point marked with segments to both
  // axes and its coordinates. A text screen has no plane and draws nothing.
  virtual void plane_line(int x_intercept, int y_intercept) = 0;
  virtual void plane_point(int x, int y) = 0;

  // Quitting: what the screen shows while the files are written.
  virtual void clear_for_quit() = 0;
  // Every window closed and the display given back; the program leaves after it.
  virtual void finish() = 0;
};

// The screen of this program, installed by its entry (tests install their own).
ShellScreen& shell_screen();
void install_shell_screen(ShellScreen* screen);
