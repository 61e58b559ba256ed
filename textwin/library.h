// State and helpers shared by the files of the window library; not part of its interface.
#pragma once

#include <array>
#include <cstdint>

#include "textwin/textwin.h"

namespace textwin_detail {

using ScreenImage = std::array<std::array<Cell, platform::kScreenCols>, platform::kScreenRows>;

struct Library {
  std::array<Window, kMaxWindows + 1> table{};  // slot 0 is the full-screen definition
  std::array<int16_t, kMaxWindows + 1> stacking{};  // positions 1..stack_count, 1 at the bottom
  int16_t stack_count = 0;
  int16_t open_count = 0;
  int16_t current = 0;
  bool images_ready = false;
  ScreenImage screen_image{};      // the screen as the windows compose it
  ScreenImage background_image{};  // what lies under every window
  int16_t direct_row = 0, direct_col = 0;
};
extern Library lib;

// Video tables back to their start-up values (colour schemes, palette, video state).
void reset_video();

// ---- Geometry ----
inline int border(const Window& w) { return (w.flags & kWinBordered) ? 1 : 0; }
inline int interior_width(const Window& w) { return w.right - w.left + 1 - 2 * border(w); }
inline int interior_height(const Window& w) { return w.bottom - w.top + 1 - 2 * border(w); }
inline bool is_open(const Window& w) { return (w.flags & kWinOpen) != 0; }
inline bool is_shown(const Window& w) { return (w.flags & kWinShown) != 0; }
inline Cell& text_cell(const Window& w, int row, int col) { return w.cells[row * w.cols + col]; }

// The open window of a handle 1..50, or nullptr.
Window* open_window(int handle);
// Window output when a window is open and the caller has not asked for the direct path.
inline bool window_path() { return lib.open_count > 0 && direct_output == 0; }
inline Window& current() { return lib.table[lib.current]; }

// The outline of a rectangle in the six characters of a FrameStyle (`ch`), in drawing order: the
// four corners, the top and bottom rows between them, then the side columns between them.
template <typename Put>
void trace_outline(int top, int left, int bottom, int right, const uint8_t* ch, Put put) {
  put(top, left, ch[2]);
  put(top, right, ch[3]);
  put(bottom, left, ch[4]);
  put(bottom, right, ch[5]);
  for (int c = left + 1; c < right; ++c) {
    put(top, c, ch[1]);
    put(bottom, c, ch[1]);
  }
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, ch[0]);
    put(r, right, ch[0]);
  }
}

// ---- Composition (compose.cpp) ----
int stacking_position(int handle);  // 0 when not stacked
void stack_push(int handle);
void stack_remove(int handle);
void blank_images();
void draw_content(Window& w);
void draw_frame(const Window& w);
void recomposite(int skip_handle = 0);
void restore_background(const Window& w);
void flush(const Window& w);            // rows top first
void appear(const Window& w);           // flush with the window's appear effect
void disappear(const Window& w);        // flush with the window's disappear effect
bool covered_above(int handle, int row, int col);

// ---- Cursor and view (window_output.cpp) ----
void park_cursor();
void update_cursor(Window& w);

}  // namespace textwin_detail
