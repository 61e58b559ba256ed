// The graphics screen's shapes drawn straight through the driver (a framed, titled window; text
// at cell positions; a line), for the graphics demo and the presenter tests, which have no
// screen layer above the driver.
#pragma once

#include <cstring>

#include "graphics/driver.h"

namespace graphics_shapes {

inline constexpr int kCw = 8, kCh = 14;

inline GraphRect draw_window(int left, int top, int right, int bottom, const char* title, int border, int pen,
                             int inside) {
  GraphRect outer{int16_t(left * kCw), int16_t(top * kCh), int16_t(right * kCw - 1), int16_t(bottom * kCh - 1)};
  GraphRect inner{int16_t((left + 1) * kCw), int16_t((top + 1) * kCh), int16_t((right - 1) * kCw - 1),
                  int16_t((bottom - 1) * kCh - 1)};
  GraphRect frame{int16_t(left * kCw + kCw / 2), int16_t(top * kCh + kCh / 2), int16_t(right * kCw - kCw / 2 - 1),
                  int16_t(bottom * kCh - kCh / 2 - 1)};
  gd_text_align(kGdAlignLeft, kGdAlignMiddle);
  gd_fill_colour(border);
  gd_pen_colour(pen);
  gd_fill_rect(outer, 0);
  gd_frame_rect(frame);
  int length = static_cast<int>(std::strlen(title));
  gd_move_to(int16_t(outer.x1 + (kCw * (right - left - length)) / 2), int16_t(outer.y1 + kCh / 2));
  gd_draw_text(title, 127);
  gd_fill_colour(inside);
  gd_fill_rect(inner, 0);
  return outer;
}

// Text at a cell of a window's interior, counted from its first interior cell.
inline void draw_text(const GraphRect& window, int col, int row, const char* text, int fill, int pen) {
  gd_fill_colour(fill);
  gd_pen_colour(pen);
  gd_move_to(int16_t(window.x1 + (col + 1) * kCw), int16_t(window.y1 + (row + 1) * kCh + kCh / 2));
  gd_draw_text(text, 127);
}

inline void draw_line(int x1, int y1, int x2, int y2, int colour) {
  gd_pen_colour(colour);
  gd_move_to(int16_t(x1), int16_t(y1));
  gd_line_to(int16_t(x2), int16_t(y2));
}

}  // namespace graphics_shapes
