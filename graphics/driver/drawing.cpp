// Points, lines, rectangles, inversion and scrolling.
#include <algorithm>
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

void gd_set_pixel(int16_t x, int16_t y) {
  plot(x, y, state().pen);
  state().fb.settle();
}

void gd_line_to(int16_t x, int16_t y) {
  auto& s = state();
  draw_line(s.x, s.y, x, y, s.pen);
  s.fb.settle();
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
  state().fb.settle();
}

void gd_invert_rect(const GraphRect& rect) {
  auto& s = state();
  PixelRect r = to_pixels(rect).intersect(s.clip);
  if (r.empty()) return;
  s.fb.invert(r);
  // Inverted text is still text, in the inverted colours.
  for (platform::TextMark mark : s.fb.marks_inside(r)) {
    mark.fg ^= 15;
    mark.bg ^= 15;
    s.fb.record_text(mark);
  }
}

// A band of tile rows at a time, in the order that reads each band's source before anything is
// written over it.
void gd_scroll_rect(const GraphRect& rect, int16_t dx, int16_t dy) {
  auto& s = state();
  PixelRect r = to_pixels(rect).intersect(s.fb.bounds());
  if (r.empty()) return;
  std::vector<platform::TextMark> moved = s.fb.marks_inside(r);
  const int w = r.x2 - r.x1 + 1;
  const PixelRect written = r.intersect(s.clip);
  constexpr int kBand = platform::kTileHeight;
  std::vector<uint8_t> source(static_cast<size_t>(w)), band(static_cast<size_t>(w) * kBand);
  // The bands of tile rows r covers, from the one whose source is read first.
  std::vector<std::pair<int, int>> bands;
  for (int top = r.y1; top <= r.y2;) {
    const int bottom = std::min(r.y2, (top / kBand + 1) * kBand - 1);
    bands.push_back({top, bottom});
    top = bottom + 1;
  }
  if (dy > 0) std::reverse(bands.begin(), bands.end());
  for (auto [top, bottom] : bands) {
    for (int y = top; y <= bottom; ++y) {
      const int from_y = y - dy;
      const bool row_inside = from_y >= r.y1 && from_y <= r.y2;
      if (row_inside) s.fb.read_row(r.x1, from_y, w, source.data());
      uint8_t* out = &band[static_cast<size_t>(y - top) * w];
      for (int x = 0; x < w; ++x) {
        const int from_x = x - dx;
        out[x] = row_inside && from_x >= 0 && from_x < w ? source[static_cast<size_t>(from_x)] : s.fill;
      }
    }
    const PixelRect part = PixelRect{r.x1, top, r.x2, bottom}.intersect(written);
    if (!part.empty())
      s.fb.write_rect(part, &band[static_cast<size_t>(part.y1 - top) * w + (part.x1 - r.x1)], w);
  }
  s.fb.settle();
  for (platform::TextMark mark : moved) {
    mark.x = static_cast<int16_t>(mark.x + dx);
    mark.y = static_cast<int16_t>(mark.y + dy);
    if (r.contains(mark.box())) s.fb.record_text(mark);
  }
}
