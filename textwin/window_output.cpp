// Output: into the current (or a given) window's text area, with its view following the cursor,
// or straight to the screen on the direct path.
#include <algorithm>

#include "textwin/library.h"

namespace textwin_detail {

// Writes text and attributes either into a window's cell buffer or straight to the screen, as
// window_path() decides. On the window path a character is stored first and copied to the screen
// if it is on view and uncovered; larger edits change the buffer, then recompose the image and
// flush the window. update_cursor ends most window operations: it brings the cursor into range,
// moves the view after it and parks the hardware cursor outside the screen. The direct path keeps
// its own position in lib.direct_row and lib.direct_col, which win_putc also updates from the
// current window.
void park_cursor() { set_hw_cursor(25, 81); }

namespace {

void normalise_cursor(Window& w) {
  // An empty text area would make the remainders below divide by zero.
  if (w.cols <= 0 || w.rows <= 0) return;
  w.cursor_col = std::max<int16_t>(w.cursor_col, 0);
  w.cursor_row = std::max<int16_t>(w.cursor_row, 0);
  // The column goes first because its carry can push the row past the end. In a 60-column area,
  // column 65 becomes column 5 of the next row, and a carry from the last row lands on row 0.
  if (w.cursor_col >= w.cols) {
    w.cursor_col = static_cast<int16_t>(w.cursor_col % w.cols);
    ++w.cursor_row;
  }
  if (w.cursor_row >= w.rows) w.cursor_row = static_cast<int16_t>(w.cursor_row % w.rows);
}

// Moves the view so that it shows the cursor: sideways in jumps of 8 columns, vertically just
// far enough. Returns whether it moved.
bool follow_cursor(Window& w) {
  int width = interior_width(w), height = interior_height(w);
  // In an interior narrower than 8, a jump of 8 would carry the view past the cursor.
  int step = width < 8 ? 1 : 8;
  int col = w.cursor_col, row = w.cursor_row;
  int view_col = w.view_col, view_row = w.view_row;
  // With width 40, 60 columns and the view at 0, column 40 moves the view to 40 + 8 - 40 = 8.
  // Column 55 is within 8 of the end, so the view goes to its last position, 20. Going back from
  // there to column 19 gives 11.
  if (col >= view_col + width)
    view_col = col < w.cols - step ? std::max(0, col + step - width) : w.cols - width;
  else if (col < view_col)
    // The jump back keeps the cursor on view even where the interior is no wider than a jump.
    view_col = col < step ? 0 : std::max(col - step, col - width + 1);
  if (row >= view_row + height)
    view_row = row - height + 1;
  else if (row < view_row)
    view_row = row;
  if (view_col == w.view_col && view_row == w.view_row) return false;
  w.view_col = static_cast<int16_t>(view_col);
  w.view_row = static_cast<int16_t>(view_row);
  return true;
}

void refresh(Window& w) {
  recomposite();
  flush(w);
}

// A hidden window's view stays where it was; it catches up when update_cursor runs on the window
// while it is shown.
void follow_and_refresh(Window& w) {
  if (is_shown(w) && follow_cursor(w)) refresh(w);
}

// One character into a window's text area at its cursor, and onto the screen if it is on view
// and nothing covers it. Returns false for a window that is not open.
bool put_char(int handle, uint8_t ch, uint8_t attr) {
  Window& w = lib.table[handle];
  if (!is_open(w)) return false;
  Cell cell{ch, attr};
  // Nothing checks the cursor here, so it must already be in range. Callers that set it run
  // update_cursor first, and the wrap below keeps it in range between characters.
  text_cell(w, w.cursor_row, w.cursor_col) = cell;
  if (is_shown(w)) {
    int b = border(w);
    // From text cell to screen cell: with top 11, a border of 1, cursor row 25 and view row 20,
    // the character lands on screen row 17.
    int row = w.top + b + w.cursor_row - w.view_row, col = w.left + b + w.cursor_col - w.view_col;
    bool on_view = row >= w.top + b && row <= w.bottom - b && col >= w.left + b && col <= w.right - b;
    if (on_view && !covered_above(handle, row, col)) {
      // The image is updated together with the screen, so no recomposition is needed for a single
      // character. A covered character stays in the window's buffer until a later recomposition.
      lib.screen_image[row][col] = cell;
      write_cells(row, col, &cell, 1);
    }
  }
  // After the last cell, output goes on at the first one; the text does not scroll.
  if (++w.cursor_col >= w.cols) {
    w.cursor_col = 0;
    if (++w.cursor_row >= w.rows) w.cursor_row = 0;
  }
  follow_and_refresh(w);
  return true;
}

void put_direct(uint8_t ch, uint8_t attr) {
  Cell cell{ch, attr};
  int row = lib.direct_row, col = lib.direct_col;
  // A position outside the screen writes nothing, but still advances below, so the rest of a
  // string can come into view.
  if (row >= 0 && row < platform::kScreenRows && col >= 0 && col < platform::kScreenCols) write_cells(row, col, &cell, 1);
  if (++col >= platform::kScreenCols) {
    col = 0;
    if (++row >= platform::kScreenRows) row = 0;
  }
  lib.direct_row = static_cast<int16_t>(row);
  lib.direct_col = static_cast<int16_t>(col);
  set_hw_cursor(row, col);
}

uint8_t text_attr_or(int attr) {
  // The comparison comes before the cast, so 255 is a real attribute and -1 alone asks for the
  // default.
  if (attr != -1) return static_cast<uint8_t>(attr);
  return static_cast<uint8_t>(window_path() ? current().text_attr : video_state.direct_text_attr);
}

// After a change to a window's cells: show it if it is on the screen.
void finish_edit(Window& w) {
  if (is_shown(w)) refresh(w);
  // The current window is updated, not w, because an edit to another window must not take the
  // cursor over.
  update_cursor(current());
}

void fill_cells(Window& w, int top, int left, int bottom, int right, uint8_t attr) {
  // The rectangle is inclusive and clipped to the text area; one that lies wholly outside leaves
  // the loops empty.
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min<int>(bottom, w.rows - 1);
  right = std::min<int>(right, w.cols - 1);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) text_cell(w, r, c) = {w.fill_char, attr};
}

void clear_screen(uint8_t attr) {
  scroll_rect_up(0, 0, platform::kScreenRows - 1, platform::kScreenCols - 1, 0, attr);
  lib.direct_row = 0;
  lib.direct_col = 0;
  set_hw_cursor(0, 0);
}

void clear_window(int attr) {
  Window& w = current();
  if (!is_open(w)) return;
  fill_cells(w, 0, 0, w.rows - 1, w.cols - 1, static_cast<uint8_t>(attr == -1 ? w.fill_attr : attr));
  // Cursor and view go home before finish_edit, so that its refresh already draws from the
  // top-left corner.
  w.cursor_row = w.cursor_col = 0;
  w.view_row = w.view_col = 0;
  finish_edit(w);
}

void clear(int attr) {
  if (window_path())
    clear_window(attr);
  else
    clear_screen(static_cast<uint8_t>(attr == -1 ? video_state.screen_attr : attr));
}

// Clears to the screen's right edge on the direct path, but to the end of the whole text row in a
// window, including columns out of view. The cursor stays put.
void clear_eol(int attr) {
  if (!window_path()) {
    scroll_rect_up(lib.direct_row, lib.direct_col, lib.direct_row, platform::kScreenCols - 1, 0,
                   static_cast<uint16_t>(attr == -1 ? video_state.screen_attr : attr));
    return;
  }
  Window& w = current();
  if (!is_open(w)) return;
  fill_cells(w, w.cursor_row, w.cursor_col, w.cursor_row, w.cols - 1,
             static_cast<uint8_t>(attr == -1 ? w.fill_attr : attr));
  finish_edit(w);
}

}  // namespace

void update_cursor(Window& w) {
  // follow_cursor expects a cursor inside the text area, so this has to come first.
  normalise_cursor(w);
  follow_and_refresh(w);
  park_cursor();
}

}  // namespace textwin_detail

using namespace textwin_detail;

void win_goto(int row, int col) {
  // Stored as given, even on the window path. update_cursor corrects the window's own cursor, and
  // the next win_putc copies that back here.
  lib.direct_row = static_cast<int16_t>(row);
  lib.direct_col = static_cast<int16_t>(col);
  if (!window_path()) return set_hw_cursor(row, col);
  Window& w = current();
  if (!is_open(w)) return;
  w.cursor_row = static_cast<int16_t>(row);
  w.cursor_col = static_cast<int16_t>(col);
  update_cursor(w);
}

void win_putc(uint8_t ch, int attr) {
  uint8_t a = text_attr_or(attr);
  if (!window_path()) return put_direct(ch, a);
  if (!put_char(lib.current, ch, a)) return;
  lib.direct_row = current().cursor_row;
  lib.direct_col = current().cursor_col;
}

void win_puts(const char* s, int attr) {
  // Bytes up to the terminator are stored as they are: a newline is one more glyph and does not
  // start a new row.
  for (; *s != '\0'; ++s) win_putc(static_cast<uint8_t>(*s), attr);
  if (window_path()) update_cursor(current());
}

void win_print_at(int row, int col, const char* s) { win_print_at_attr(row, col, s, text_attr_or(-1)); }

void win_print_at_attr(int row, int col, const char* s, int attr) {
  win_goto(row, col);
  win_puts(s, attr);
}

void win_print_in(int handle, int row, int col, const char* s) {
  Window* w = open_window(handle);
  if (w == nullptr) return;
  // On the direct path the default comes from video_state, whereas passing -1 to win_print_in_attr
  // would take the window's own text attribute.
  win_print_in_attr(handle, row, col, s, window_path() ? w->text_attr : video_state.direct_text_attr);
}

void win_print_in_attr(int handle, int row, int col, const char* s, int attr) {
  Window* w = open_window(handle);
  if (w == nullptr) return;
  uint8_t a = static_cast<uint8_t>(attr == -1 ? w->text_attr : attr);
  w->cursor_row = static_cast<int16_t>(row);
  w->cursor_col = static_cast<int16_t>(col);
  update_cursor(*w);
  // Goes to the given window whatever window_path() says, and leaves lib.current and the direct
  // position alone.
  for (; *s != '\0'; ++s) put_char(handle, static_cast<uint8_t>(*s), a);
  update_cursor(current());
}

void win_clear() { clear(-1); }

void win_clear_attr(int attr) {
  clear(attr);
  // clear_window has already homed the window's cursor; this also brings the direct position to 0,
  // 0.
  win_goto(0, 0);
}

void win_clear_eol() { clear_eol(-1); }
void win_clear_eol_attr(int attr) { clear_eol(attr); }

int16_t win_fill(int handle, int top, int left, int bottom, int right, int attr) {
  Window* w = open_window(handle);
  if (w == nullptr) return -1;
  fill_cells(*w, top, left, bottom, right, static_cast<uint8_t>(attr == -1 ? w->fill_attr : attr));
  finish_edit(*w);
  return 0;
}

int16_t win_box(int top, int left, int bottom, int right, int style, int attr) {
  if (style < kFrameDouble || style > kFrameSingleDouble) return -1;
  const uint8_t* ch = &frame_chars[style * 11];
  uint8_t a = text_attr_or(attr);
  // Sets the position for each character, because win_putc moves the cursor on and a vertical edge
  // would otherwise run sideways.
  auto put = [a](int row, int col, uint8_t c) {
    win_goto(row, col);
    win_putc(c, a);
  };
  // A box one row high is a horizontal line and one column wide a vertical line; a single cell
  // counts as horizontal.
  if (top == bottom) {
    for (int c = left; c <= right; ++c) put(top, c, ch[1]);
  } else if (left == right) {
    for (int r = top; r <= bottom; ++r) put(r, left, ch[0]);
  } else {
    trace_outline(top, left, bottom, right, ch, put);
  }
  if (window_path()) update_cursor(current());
  return 0;
}

int16_t win_set_attr(int handle, int attr, int count) {
  Window* w = open_window(handle);
  if (w == nullptr) return -1;
  uint8_t a = static_cast<uint8_t>(attr == -1 ? w->text_attr : attr);
  // Stops at the end of the text row: cursor 55 with count 10 in 60 columns changes columns 55 to
  // 59.
  int last = std::min<int>(w->cursor_col + count, w->cols) - 1;
  for (int c = w->cursor_col; c <= last; ++c) text_cell(*w, w->cursor_row, c).attr = a;
  if (!is_shown(*w)) return 0;
  // The cells sent below come from the image, so it must hold the new attributes and any windows
  // lying on top first.
  recomposite();
  // Only the cells that changed go to the screen: the highlight bar moves often.
  int b = border(*w);
  int row = w->top + b + w->cursor_row - w->view_row, col = w->left + b + w->cursor_col - w->view_col;
  int right_edge = w->right - b;
  if (row < w->top + b || row > w->bottom - b || col < w->left + b || col > right_edge) return 0;
  // Clipped again to the visible interior: from screen column 40 with right edge 50, a count of 20
  // sends 11 cells. A negative count sends none.
  int n = std::min(count, right_edge - col + 1);
  if (n > 0) write_cells(row, col, &lib.screen_image[row][col], n);
  return 0;
}

int16_t win_scroll(int handle, int direction, int n) {
  if (direction < kScrollUp || direction > kScrollRight) return -1;
  Window* w = open_window(handle);
  if (w == nullptr) return -1;
  n = std::max(n, 0);
  int width = interior_width(*w), height = interior_height(*w);
  int view_row = w->view_row, view_col = w->view_col;
  int cursor_row = w->cursor_row, cursor_col = w->cursor_col;
  // The cursor is dragged along to stay on view, or the next follow_cursor would undo the scroll.
  // With height 10, view row 5 and cursor row 14, scrolling up 3 gives view row 2 and cursor row
  // 11.
  switch (direction) {
    case kScrollUp:
      view_row = std::max(0, view_row - n);
      cursor_row = std::min(cursor_row, view_row + height - 1);
      break;
    case kScrollDown:
      // win_open makes the text area at least as large as the interior, so this limit does not go
      // below 0.
      view_row = std::min(w->rows - height, view_row + n);
      cursor_row = std::max(cursor_row, view_row);
      break;
    case kScrollLeft:
      view_col = std::max(0, view_col - n);
      cursor_col = std::min(cursor_col, view_col + width - 1);
      break;
    default:
      view_col = std::min(w->cols - width, view_col + n);
      cursor_col = std::max(cursor_col, view_col);
      break;
  }
  bool moved = view_row != w->view_row || view_col != w->view_col;
  w->view_row = static_cast<int16_t>(view_row);
  w->view_col = static_cast<int16_t>(view_col);
  w->cursor_row = static_cast<int16_t>(cursor_row);
  w->cursor_col = static_cast<int16_t>(cursor_col);
  if (moved && is_shown(*w)) refresh(*w);
  return 0;
}

// The hardware cursor is placed on the direct path alone; with windows in use it stays parked even
// when show is positive.
void win_cursor(int show) {
  if (show > 0 && !window_path())
    set_hw_cursor(lib.direct_row, lib.direct_col);
  else
    park_cursor();
}
