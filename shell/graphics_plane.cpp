/*
 * Draws a worked solution on the plane described by gr_screen, choosing the solution colours anew
 * for each line or point. Screen y grows downward, so a positive v lies above the axis at cy - v *
 * sy.
 */
#include "shell/graphics_plane.h"

#include "shell/arith.h"

namespace {

// Equals kViewerScheme in shell/graphics_screen.cpp, with which the solution window is opened; the
// two must change together.
constexpr int kSolutionScheme = 2;

void use_solution_colours() {
  const GraphScheme& s = graph_schemes[kSolutionScheme];
  gd_fill_colour(s.interior_fill);
  gd_pen_colour(s.text_pen);
}

void draw_number_at(int x, int y, int value) {
  gd_move_to(static_cast<int16_t>(x), static_cast<int16_t>(y));
  gd_draw_text(format("%d", value).c_str(), 127);
}

}  // namespace

void draw_plane_line(const GraphRect& window, int x_intercept, int y_intercept) {
  use_solution_colours();
  gr_line(window, static_cast<int16_t>(x_intercept), static_cast<int16_t>(y_intercept));
}

void mark_plane_point(int u, int v) {
  use_solution_colours();
  const GraphScreen& g = gr_screen;
  const int cx = g.cx, cy = g.cy, cw = g.cw, ch = g.ch;
  const int16_t px = plane_x(u), py = plane_y(v);
  gd_move_to(px, py);
  gd_line_to(px, static_cast<int16_t>(cy));
  // The number stands across the axis from the segment. For u = 3 it starts at cx + 3 * sx - 2,
  // for u = -3 at cx - 4 * sx.
  draw_number_at(u > 0 ? cx + u * g.sx - 2 : cx + (u - 1) * g.sx, v > 0 ? cy + ch : cy - ch / 2, u);
  gd_move_to(px, py);
  gd_line_to(static_cast<int16_t>(cx), py);
  draw_number_at(u > 0 ? (v > 0 ? cx - cw : cx - 2 * cw) : cx + cw, cy - v * g.sy, v);
}
