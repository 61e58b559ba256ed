// The worked solution: the first line through its intercepts, then the second, then the answer
// read off the plane, one step per Enter.
#include "shell/arith.h"
#include "shell/screen.h"
#include "shell/viewers.h"
#include "topics/topic51/parts.h"
#include "topics/topic51/problems.h"

namespace topic51 {
namespace {

// Takes the column before the row, although the place it builds is row first; both are plain ints,
// so a swapped call still compiles.
void say(int col, int row, const std::string& text) { shell_screen().write(ShellWindow::backdrop, {row, col}, text); }

}  // namespace

// Step 3 has no wait after it: the function returns with the answer on the screen. Type 4 made of
// 2 and 3 shows intercepts -4 and 3, then 2 and -6, then the point (4,6).
void draw_solution(int k) {
  const GraphSolution s = graph_solution(graph_problems[k]);

  say(1, 6, "Step 1. Graph the");
  say(1, 7, "first equation:");
  say(2, 9, format("x-intercept = %d", s.a1));
  say(2, 10, format("y-intercept = %d", s.b1));
  shell_screen().plane_line(s.a1, s.b1);
  wait_for_next_step();

  say(1, 12, "Step 2. Graph the");
  say(1, 13, "second equation:");
  // For dependent equations a2 and b2 do not describe the second line, so no line is drawn from
  // them.
  if (s.result == GraphResult::dependent) {
    say(4, 15, "same graph");
  } else {
    say(2, 15, format("x-intercept = %d", s.a2));
    say(2, 16, format("y-intercept = %d", s.b2));
    shell_screen().plane_line(s.a2, s.b2);
  }
  wait_for_next_step();

  switch (s.result) {
    case GraphResult::one_point:
      say(1, 18, "Step 3. Find the");
      say(1, 19, format("solution:  (%d,%d).", s.u, s.v));
      shell_screen().plane_point(s.u, s.v);
      break;
    case GraphResult::dependent:
      // Step 2 ended at row 15 in this case, so the text starts at row 17 instead of 18.
      say(1, 17, "Step 3. The equations");
      say(1, 18, "are dependent.");
      break;
    case GraphResult::inconsistent:
      say(1, 18, "Step 3. The system");
      say(1, 19, "is inconsistent.");
      break;
  }
}

}  // namespace topic51
