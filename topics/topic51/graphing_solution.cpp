// The worked solution: the first line through its intercepts, then the second, then the answer
// read off the plane, one step per Enter.
#include <cstdio>

#include "shell/arith.h"
#include "shell/graphics_screen.h"
#include "shell/viewers.h"
#include "topics/topic51/graphing_problems.h"
#include "topics/topic51/topic51.h"

namespace {

void say(int col, int row, const std::string& text) { shell_screen().write(ShellWindow::backdrop, {row, col}, text); }

// The lines and the marking are drawn in the solution window's colours.
void use_solution_colours() {
  const GraphScheme& s = graph_schemes[2];
  gd_fill_colour(s.interior_fill);
  gd_pen_colour(s.text_pen);
}

void draw_line(int a, int b) {
  use_solution_colours();
  gr_line(graphics_window_rect(ShellWindow::solution), static_cast<int16_t>(a), static_cast<int16_t>(b));
}

void draw_text_at(int x, int y, int value) {
  gd_move_to(static_cast<int16_t>(x), static_cast<int16_t>(y));
  gd_draw_text(format("%d", value).c_str(), 127);
}

}  // namespace

// The point (u, v): segments to both axes, and its coordinates beside the axes, clear of the
// segments.
void mark_solution_point(int u, int v) {
  use_solution_colours();
  const GraphScreen& g = gr_screen;
  const int cx = g.cx, cy = g.cy, cw = g.cw, ch = g.ch;
  const int16_t px = plane_x(u), py = plane_y(v);
  gd_move_to(px, py);
  gd_line_to(px, static_cast<int16_t>(cy));
  draw_text_at(u > 0 ? cx + u * g.sx - 2 : cx + (u - 1) * g.sx, v > 0 ? cy + ch : cy - ch / 2, u);
  gd_move_to(px, py);
  gd_line_to(static_cast<int16_t>(cx), py);
  draw_text_at(u > 0 ? (v > 0 ? cx - cw : cx - 2 * cw) : cx + cw, cy - v * g.sy, v);
}

void show_graphing_solution(int k) {
  const GraphSolution s = graph_solution(graph_problems[k]);

  say(1, 6, "Step 1. Graph the");
  say(1, 7, "first equation:");
  say(2, 9, format("x-intercept = %d", s.a1));
  say(2, 10, format("y-intercept = %d", s.b1));
  draw_line(s.a1, s.b1);
  wait_for_next_step();

  say(1, 12, "Step 2. Graph the");
  say(1, 13, "second equation:");
  if (s.result == GraphResult::dependent) {
    say(4, 15, "same graph");
  } else {
    say(2, 15, format("x-intercept = %d", s.a2));
    say(2, 16, format("y-intercept = %d", s.b2));
    draw_line(s.a2, s.b2);
  }
  wait_for_next_step();

  switch (s.result) {
    case GraphResult::one_point:
      say(1, 18, "Step 3. Find the");
      say(1, 19, format("solution:  (%d,%d).", s.u, s.v));
      mark_solution_point(s.u, s.v);
      break;
    case GraphResult::dependent:
      say(1, 17, "Step 3. The equations");
      say(1, 18, "are dependent.");
      break;
    case GraphResult::inconsistent:
      say(1, 18, "Step 3. The system");
      say(1, 19, "is inconsistent.");
      break;
  }
}
