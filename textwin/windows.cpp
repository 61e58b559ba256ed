// The window table and the life of a window: opening, showing, hiding and closing, each of
// which recomposes the screen image and brings only the window's rectangle to the screen.
#include <algorithm>
#include <new>

#include "textwin/library.h"

// Keeps the table of windows and their stacking order in lib, and moves each window through
// opening, showing, hiding and closing. win_open fills the lowest free slot and makes it current;
// showing a window for the first time pushes it on the stack and draws it. Hiding keeps its stack
// place, while closing removes it and, if it was current, hands that role to the new top of the
// stack. Both restore the background and recompose before the rectangle is updated on the screen.
int16_t direct_output = 0;

namespace textwin_detail {

Library lib;

Window* open_window(int handle) {
  // Slot 0 is the full-screen record, so functions that look up handles here cannot close, hide or
  // fill it.
  if (handle < 1 || handle > kMaxWindows) return nullptr;
  Window& w = lib.table[handle];
  return is_open(w) ? &w : nullptr;
}

}  // namespace textwin_detail

using namespace textwin_detail;

// An out-of-range handle gives the nearest slot rather than an error, and the record returned need
// not be open.
const Window& window_record(int handle) { return lib.table[std::clamp(handle, 0, kMaxWindows)]; }
int16_t stacking_count() { return lib.stack_count; }
// Positions count from 1 at the bottom; 0 means there is nothing there, as no opened window has
// handle 0.
int16_t stacking_at(int position) {
  return position >= 1 && position <= lib.stack_count ? lib.stacking[position] : int16_t{0};
}
int16_t open_count() { return lib.open_count; }
int16_t current_window() { return lib.current; }
const Cell& screen_image_at(int row, int col) {
  return lib.screen_image[std::clamp(row, 0, platform::kScreenRows - 1)][std::clamp(col, 0, platform::kScreenCols - 1)];
}

namespace {

bool valid_rectangle(int top, int left, int bottom, int right, int b) {
  // Edges are inclusive and a border must leave at least one cell inside: with b = 1 and top 5,
  // bottom 7 passes and bottom 6 fails.
  return top + 2 * b <= bottom && left + 2 * b <= right && right < platform::kScreenCols &&
         bottom < platform::kScreenRows && top >= 0 && left >= 0;
}

int free_slot() {
  for (int handle = 1; handle <= kMaxWindows; ++handle)
    if (!is_open(lib.table[handle])) return handle;
  return -1;
}

void put_on_top(int handle) {
  Window& w = lib.table[handle];
  // Nothing lies above the new top window, so drawing it over the image is enough and no
  // recomposition is needed.
  draw_content(w);
  draw_frame(w);
  stack_push(handle);
}

}  // namespace

int16_t win_open(int top, int left, int bottom, int right, const char* title, uint16_t flags, int rows,
                 int cols, int scheme, uint8_t fill_char) {
  int b = (flags & kWinBordered) ? 1 : 0;
  if (!valid_rectangle(top, left, bottom, right, b)) return -1;
  int handle = free_slot();
  if (handle < 0) return -1;
  if (scheme == -1) scheme = handle % 10;
  if (scheme < 0 || scheme >= kSchemeCount) return -1;

  // Built in a local record so that a refused scheme or failed allocation leaves the table
  // untouched.
  Window w;
  w.flags = flags;
  w.top = static_cast<int16_t>(top);
  w.left = static_cast<int16_t>(left);
  w.bottom = static_cast<int16_t>(bottom);
  w.right = static_cast<int16_t>(right);
  w.fill_char = fill_char;
  const ColorScheme& colours = color_schemes[scheme];
  w.border_attr = colours.border;
  w.fill_attr = colours.fill;
  w.text_attr = colours.text;
  w.highlight_attr = colours.highlight;
  w.alternate_attr = colours.alternate;
  w.title_attr = colours.title;
  w.title = title;
  // Sizes smaller than the interior, such as 0, are raised to it. The flags and edges must be set
  // by now because the interior is worked out from them.
  w.cols = static_cast<int16_t>(std::max(cols, interior_width(w)));
  w.rows = static_cast<int16_t>(std::max(rows, interior_height(w)));
  size_t cell_count = static_cast<size_t>(w.rows) * static_cast<size_t>(w.cols);
  w.cells = new (std::nothrow) Cell[cell_count];
  if (w.cells == nullptr) return -1;

  if (!lib.images_ready) {
    blank_images();
    lib.images_ready = true;
  }
  w.flags |= kWinOpen;
  std::fill(w.cells, w.cells + cell_count, Cell{fill_char, static_cast<uint8_t>(w.fill_attr)});
  // The slot now owns the cell buffer. w is a copy that no longer follows changes, so the calls
  // below use the slot.
  lib.table[handle] = w;
  lib.current = static_cast<int16_t>(handle);

  if (is_shown(w)) {
    put_on_top(handle);
    appear(lib.table[handle]);
    update_cursor(lib.table[handle]);
  }
  ++lib.open_count;
  return static_cast<int16_t>(handle);
}

int16_t win_show(int handle) {
  Window* w = open_window(handle);
  if (w == nullptr) return -1;
  // A window already on the screen keeps its depth; this does not raise it.
  if (is_shown(*w)) return 0;
  w->flags |= kWinShown;
  if (stacking_position(handle) != 0)
    recomposite();  // it was hidden: back at its old depth, under later windows
  else
    put_on_top(handle);
  appear(*w);
  update_cursor(current());
  return 0;
}

// The handle stays in lib.stacking, which is how win_show later recognises its old depth, and
// lib.current does not change.
int16_t win_hide(int handle) {
  Window* w = open_window(handle);
  if (w == nullptr) return -1;
  if (!is_shown(*w)) return 0;
  w->flags &= ~kWinShown;
  restore_background(*w);
  recomposite(handle);
  disappear(*w);
  return 0;
}

int16_t win_close(int handle) {
  Window* w = open_window(handle);
  if (w == nullptr) return -1;
  w->flags &= ~kWinOpen;
  if (is_shown(*w)) {
    w->flags &= ~kWinShown;
    restore_background(*w);
    recomposite(handle);
    stack_remove(handle);
    disappear(*w);
    // The new top becomes current even if it is hidden, and the direct position takes over its
    // cursor.
    if (handle == lib.current && lib.stack_count > 0) {
      lib.current = lib.stacking[lib.stack_count];
      Window& top = current();
      if (is_shown(top)) {  // a hidden window keeps its place but stays off the screen
        draw_content(top);
        draw_frame(top);
        flush(top);
      }
      lib.direct_row = top.cursor_row;
      lib.direct_col = top.cursor_col;
    } else {
      update_cursor(current());
    }
  } else {
    stack_remove(handle);
  }
  --lib.open_count;
  delete[] w->cells;
  // textwin_reset frees the buffer of every slot, so a pointer left here would be freed twice.
  w->cells = nullptr;
  return 0;
}

// Each close takes its handle off the stack, which ends the loop. Windows opened but not yet shown
// are not on the stack and stay open.
void win_close_all() {
  while (lib.stack_count > 0) win_close(lib.stacking[lib.stack_count]);
  lib.direct_row = 23;
  lib.direct_col = 0;
  set_hw_cursor(23, 0);
}

void textwin_reset() {
  // Has to come before lib is replaced, which would drop the pointers to these buffers.
  for (Window& w : lib.table) delete[] w.cells;
  lib = Library{};
  direct_output = 0;
  reset_video();
  set_hangup_handler(nullptr);
}
