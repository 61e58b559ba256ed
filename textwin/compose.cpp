// Composition of the screen image from the stacked windows, and the transfers that bring a
// window's rectangle to the screen, plainly or with the ring effect.
#include <algorithm>
#include <cstring>

#include "textwin/library.h"

namespace textwin_detail {

int stacking_position(int handle) {
  for (int p = 1; p <= lib.stack_count; ++p)
    if (lib.stacking[p] == handle) return p;
  return 0;
}

void stack_push(int handle) { lib.stacking[++lib.stack_count] = static_cast<int16_t>(handle); }

void stack_remove(int handle) {
  int p = stacking_position(handle);
  if (p == 0) return;
  for (; p < lib.stack_count; ++p) lib.stacking[p] = lib.stacking[p + 1];
  lib.stacking[lib.stack_count--] = 0;
}

void blank_images() {
  Cell blank{' ', static_cast<uint8_t>(video_state.screen_attr)};
  for (auto& row : lib.screen_image) row.fill(blank);
  lib.background_image = lib.screen_image;
}

void draw_content(Window& w) {
  int b = border(w), width = interior_width(w), height = interior_height(w);
  w.view_col = static_cast<int16_t>(std::max(0, std::min<int>(w.view_col, w.cols - width)));
  w.view_row = static_cast<int16_t>(std::max(0, std::min<int>(w.view_row, w.rows - height)));
  for (int i = 0; i < height; ++i) {
    const Cell* from = &text_cell(w, w.view_row + i, w.view_col);
    std::copy(from, from + width, &lib.screen_image[w.top + b + i][w.left + b]);
  }
}

namespace {

// The title, centred on the top frame row; a title wider than the frame loses its tail.
void draw_title(const Window& w) {
  if (w.title == nullptr) return;
  int length = static_cast<int>(std::strlen(w.title));
  if (length == 0) return;
  int span = w.right - w.left;
  if (span < length) length = (span % 2 == 0) ? span - 1 : span - 2;
  int col = w.left + span / 2 - length / 2;
  if (col == w.left) ++col;
  for (int i = 0; i < length && col < w.right; ++i, ++col)
    lib.screen_image[w.top][col] = {static_cast<uint8_t>(w.title[i]), static_cast<uint8_t>(w.title_attr)};
}

}  // namespace

void draw_frame(const Window& w) {
  if (border(w) == 0) return;
  int style = (w.flags & kWinStyleMask) >> 5;
  if (style > kFrameSingleDouble) style = kFrameDouble;  // no such style; never passed
  const uint8_t* ch = &frame_chars[style * 11];
  uint8_t attr = static_cast<uint8_t>(w.border_attr);
  trace_outline(w.top, w.left, w.bottom, w.right, ch,
                [&](int row, int col, uint8_t c) { lib.screen_image[row][col] = {c, attr}; });
  draw_title(w);
}

void recomposite(int skip_handle) {
  for (int p = 1; p <= lib.stack_count; ++p) {
    int handle = lib.stacking[p];
    Window& w = lib.table[handle];
    if (handle == skip_handle || !is_shown(w)) continue;
    draw_content(w);
    draw_frame(w);
  }
}

void restore_background(const Window& w) {
  int top = std::max<int>(w.top, 0), bottom = std::min<int>(w.bottom, platform::kScreenRows - 1);
  int left = std::max<int>(w.left, 0), right = std::min<int>(w.right, platform::kScreenCols - 1);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) lib.screen_image[r][c] = lib.background_image[r][c];
}

bool covered_above(int handle, int row, int col) {
  for (int p = stacking_position(handle) + 1; p <= lib.stack_count; ++p) {
    const Window& w = lib.table[lib.stacking[p]];
    if (is_shown(w) && row >= w.top && row <= w.bottom && col >= w.left && col <= w.right) return true;
  }
  return false;
}

namespace {

void write_span(int row, int first_col, int last_col) {
  if (first_col <= last_col) write_cells(row, first_col, &lib.screen_image[row][first_col], last_col - first_col + 1);
}

void flush_row(const Window& w, int row) { write_span(row, w.left, w.right); }

void flush_bottom_up(const Window& w) {
  for (int r = w.bottom; r >= w.top; --r) flush_row(w, r);
}

// Ring k: the outline of the rectangle shrunk by k rows and 2k columns, two cells thick at the
// sides so that the rings tile the rectangle.
void paint_ring(const Window& w, int k) {
  int top = w.top + k, bottom = w.bottom - k, left = w.left + 2 * k, right = w.right - 2 * k;
  if (top > bottom || left > right) return;
  write_span(top, left, right);
  if (bottom != top) write_span(bottom, left, right);
  for (int r = top + 1; r < bottom; ++r) {
    if (right - left < 4) {
      write_span(r, left, right);
    } else {
      write_span(r, left, left + 1);
      write_span(r, right - 1, right);
    }
  }
}

struct Rings {
  int count;  // n
  int delay;  // d
};

Rings rings_of(const Window& w) {
  int width = w.right - w.left + 1, height = w.bottom - w.top + 1;
  int n = std::min(width / 2, height) / 2;
  return {n, kEffectDelay - 200 * n};
}

void ring_pause(int delay) {
  if (delay > 1) platform::backend().ring_pause(delay - 1);
}

bool uses_rings(const Window& w) { return (w.flags & kWinEffectMask) == kWinRings; }
bool single_line(const Window& w) { return w.bottom <= w.top || w.right <= w.left; }

}  // namespace

void flush(const Window& w) {
  for (int r = w.top; r <= w.bottom; ++r) flush_row(w, r);
}

// The window grows from its centre: inner rings first, the frame last.
void appear(const Window& w) {
  if (!uses_rings(w)) return flush(w);
  if (single_line(w)) return paint_ring(w, 0);
  Rings rings = rings_of(w);
  int n = rings.count < 2 ? std::min(w.right - w.left + 1, w.bottom - w.top + 1) : rings.count;
  for (int k = n; k >= 1; --k) {
    paint_ring(w, k);
    ring_pause(rings.delay);
  }
  paint_ring(w, 0);
}

// What lay below is uncovered from the frame inwards.
void disappear(const Window& w) {
  if (!uses_rings(w)) return flush_bottom_up(w);
  paint_ring(w, 0);
  if (single_line(w)) return;
  Rings rings = rings_of(w);
  for (int k = 1; k <= rings.count; ++k) {
    ring_pause(rings.delay);
    paint_ring(w, k);
  }
}

}  // namespace textwin_detail
