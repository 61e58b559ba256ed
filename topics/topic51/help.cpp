// The help text: the three steps of the graphing method and its three possible results.
#include "topics/topic51/parts.h"

namespace topic51 {

// Two pages of 14 rows, paged by the graphics layer.
HelpText help() {
  const TextLines lines = {
      {1, 1, "Step 1. Draw the graph of the first"},
      {2, 1, "        equation."},
      {4, 1, "Step 2. On the same axes draw the graph"},
      {5, 1, "        of the second equation."},
      {7, 1, "Step 3. There are three possibilities:"},
      {9, 1, "(a) The lines intersect at one point."},
      {10, 1, "    The solution is the ordered pair"},
      {11, 1, "    representing the point of intersection."},
      {13, 39, "more..."},
      {15, 1, "(b) The lines are parallel. The system has"},
      {16, 1, "    no solutions. It is called an"},
      {17, 1, "    inconsistent system."},
      {19, 1, "(c) The graphs are the same line. The"},
      {20, 1, "    system has infinitely many solutions."},
      {21, 1, "    The equations are dependent equations."},
      {24, 1, "See also examples in your textbook."},
      {27, 39, "end..."},
  };
  return {.window = {4, 29, 19, 77}, .title = " Help Window ", .rows = 2 * kHelpPage, .page = kHelpPage, .texts = lines};
}

}  // namespace topic51
