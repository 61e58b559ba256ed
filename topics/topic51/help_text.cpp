// The help text: the three steps of the graphing method and its three possible results.
#include "topics/topic51/topic51.h"

namespace {

// Here the column comes before the row: {0, 39, 13} puts "more..." at column 39 of row 13. Rows
// count from 0 in pages of 14, so rows 0 to 13 make the first page and 14 to 27 the second.
const GraphTextLine help_lines[] = {
    {0, 1, 1, "Step 1. Draw the graph of the first"},
    {0, 1, 2, "        equation."},
    {0, 1, 4, "Step 2. On the same axes draw the graph"},
    {0, 1, 5, "        of the second equation."},
    {0, 1, 7, "Step 3. There are three possibilities:"},
    {0, 1, 9, "(a) The lines intersect at one point."},
    {0, 1, 10, "    The solution is the ordered pair"},
    {0, 1, 11, "    representing the point of intersection."},
    {0, 39, 13, "more..."},
    {0, 1, 15, "(b) The lines are parallel. The system has"},
    {0, 1, 16, "    no solutions. It is called an"},
    {0, 1, 17, "    inconsistent system."},
    {0, 1, 19, "(c) The graphs are the same line. The"},
    {0, 1, 20, "    system has infinitely many solutions."},
    {0, 1, 21, "    The equations are dependent equations."},
    {0, 1, 24, "See also examples in your textbook."},
    {0, 39, 27, "end..."},
};

}  // namespace

// The span refers to the static array, so it stays valid after the return.
std::span<const GraphTextLine> graphing_help_lines() { return help_lines; }
