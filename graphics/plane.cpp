// The coordinate plane of a window and the straight lines drawn on it.
#include "graphics/graphics.h"

namespace {

int16_t i16(double v) { return static_cast<int16_t>(v); }

// Code page 437's triangles.
constexpr int16_t kArrowRight = 0x10, kArrowUp = 0x1E;

}  // namespace

void gr_plane(const GraphRect& r, double scale) {
  GraphScreen& g = gr_screen;
  const int cw = g.cw, ch = g.ch;
  g.sx = i16(2 * cw * scale);
  g.sy = i16(ch * scale);
  const int nx = ((r.x2 - r.x1 + 1) - 2 * cw) / (2 * g.sx);
  const int ny = ((r.y2 - r.y1 + 1) - 2 * ch) / (2 * g.sy);
  g.cx = static_cast<int16_t>((r.x1 + r.x2 + 1) / 2);
  g.cy = static_cast<int16_t>((r.y1 + r.y2 + 1) / 2);
  const int cx = g.cx, cy = g.cy;

  // The x axis, its arrowhead and its letter.
  gd_move_to(i16(r.x1 + cw + 1), i16(cy));
  gd_line_to(i16(r.x2 - cw - 1), i16(cy));
  gd_line_to(i16(r.x2 - 2 * cw - 1), i16(cy - ch / 3));
  gd_line_to(i16(r.x2 - 2 * cw - 1), i16(cy + ch / 3));
  gd_line_to(i16(r.x2 - cw - 1), i16(cy));
  // In character cells the arrowheads are arrows, not a scatter of dots.
  gd_note_symbol(GraphRect{i16(r.x2 - 2 * cw - 1), i16(cy - ch / 3), i16(r.x2 - cw - 1), i16(cy + ch / 3)},
                 i16(r.x2 - cw - 1), i16(cy), kArrowRight);
  gd_move_to(i16(r.x2 - 2 * cw), i16(cy + ch));
  gd_draw_char('x');

  // The y axis, its arrowhead and its letter.
  const int top = r.y1 + ch + 1;
  gd_move_to(i16(cx), i16(r.y2 - ch - 1));
  gd_line_to(i16(cx), i16(top));
  gd_line_to(i16(cx - cw / 2), i16(top + ch / 2));
  gd_line_to(i16(cx + cw / 2), i16(top + ch / 2));
  gd_line_to(i16(cx), i16(top));
  gd_note_symbol(GraphRect{i16(cx - cw / 2), i16(top), i16(cx + cw / 2), i16(top + ch / 2)}, i16(cx), i16(top),
                 kArrowUp);
  gd_move_to(i16(cx - 2 * cw), i16(r.y1 + 1.5 * ch + 1));
  gd_draw_char('y');

  for (int i = -nx; i <= nx; ++i)
    for (int j = ny; j >= -ny; --j) gd_set_pixel(i16(cx + i * g.sx), i16(cy + j * g.sy));
}

void gr_line(const GraphRect& r, int16_t a, int16_t b) {
  const int cw = gr_screen.cw, ch = gr_screen.ch;
  gd_set_clip(GraphRect{i16(r.x1 + cw + 2), i16(r.y1 + ch + 2), i16(r.x2 - cw - 2), i16(r.y2 - ch - 2)});
  // Both points lie on x/a + y/b = 1, far enough out that the line crosses the whole plane.
  gd_move_to(plane_x(10 * a), plane_y(-9 * b));
  gd_line_to(plane_x(-8 * a), plane_y(9 * b));
  gd_set_clip(gr_screen.screen);
}
