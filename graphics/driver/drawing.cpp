// Points, lines, rectangles, inversion and scrolling.
#include <cstdlib>
#include <utility>
#include <vector>

#include "graphics/driver/driver_state.h"

using gd_detail::plot;
using gd_detail::state;
using gd_detail::to_pixels;
using platform::PixelRect;

namespace {

// Bresenham's line, always walked from the end that comes first (smaller x, then smaller y),
// so a line has the same pixels whichever end the caller starts it from.
void draw_line(int x0, int y0, int x1, int y1, uint8_t colour) {
  if (std::pair(x1, y1) < std::pair(x0, y0)) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void paint(const GraphRect& rect, uint8_t colour) {
  auto& s = state();
  s.fb.fill(to_pixels(rect).intersect(s.clip), colour);
}

}  // namespace

void gd_set_pixel(int16_t x, int16_t y) { plot(x, y, state().pen); }

void gd_line_to(int16_t x, int16_t y) {
  auto& s = state();
  draw_line(s.x, s.y, x, y, s.pen);
  s.x = x;
  s.y = y;
}

void gd_erase_rect(const GraphRect& rect) { paint(rect, state().fill); }
void gd_fill_rect(const GraphRect& rect, int16_t) { paint(rect, state().fill); }

void gd_frame_rect(const GraphRect& rect) {
  PixelRect r = to_pixels(rect);
  uint8_t pen = state().pen;
  for (int x = r.x1; x <= r.x2; ++x) {
    plot(x, r.y1, pen);
    plot(x, r.y2, pen);
  }
  for (int y = r.y1 + 1; y < r.y2; ++y) {
    plot(r.x1, y, pen);
    plot(r.x2, y, pen);
  }
}

void gd_invert_rect(const GraphRect& rect) {
  auto& s = state();
  PixelRect r = to_pixels(rect).intersect(s.clip);
  if (r.empty()) return;
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) s.fb.set(x, y, static_cast<uint8_t>(s.fb.at(x, y) ^ 15));
  }
  // Inverted text is still text, in the inverted colours.
  for (platform::TextMark mark : s.fb.marks_inside(r)) {
    mark.fg ^= 15;
    mark.bg ^= 15;
    s.fb.record_text(mark);
  }
}

void gd_scroll_rect(const GraphRect& rect, int16_t dx, int16_t dy) {
  auto& s = state();
  PixelRect r = to_pixels(rect).intersect(s.fb.bounds());
  if (r.empty()) return;
  std::vector<platform::TextMark> moved = s.fb.marks_inside(r);
  int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  std::vector<uint8_t> copy(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) copy[y * w + x] = s.fb.at(r.x1 + x, r.y1 + y);
  }
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) {
      int from_x = x - dx - r.x1, from_y = y - dy - r.y1;
      bool inside = from_x >= 0 && from_x < w && from_y >= 0 && from_y < h;
      plot(x, y, inside ? copy[from_y * w + from_x] : s.fill);
    }
  }
  for (platform::TextMark mark : moved) {
    mark.x = static_cast<int16_t>(mark.x + dx);
    mark.y = static_cast<int16_t>(mark.y + dy);
    if (r.contains(mark.box())) s.fb.record_text(mark);
  }
}
