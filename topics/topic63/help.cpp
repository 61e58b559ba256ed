// The help screen: the four steps of completing the square, then one worked example for the
// level.
#include "topics/topic63/parts.h"

namespace topic63 {
namespace {

// Shared by all levels, in rows 1 to 14 and 29. With pages of 15 rows, row 14 ends the first page
// and row 29 the second, so the marks must move if the page size changes.
const TextLines method = {
    {1, 1, "Step 1. Isolate the constant term on"},
    {2, 9, "the right side of the equation."},
    {4, 1, "Step 2. Divide both sides by the"},
    {5, 9, "coefficient of the squared"},
    {6, 9, "term."},
    {8, 1, "Step 3. Take half the coefficient"},
    {9, 9, "of x and square it; add the"},
    {10, 9, "result to both sides."},
    {12, 1, "Step 4. Write the left side of the"},
    {13, 9, "equation as a perfect square."},
    {14, 30, "more..."},
    {29, 30, "end..."},
};

// One example per level, in level order, kept to rows 16 to 27 so that none lands on a shared
// line. At level 3 half of 5/3 is 5/6, and -2/3 + 25/36 = 1/36.
const TextLines examples[3] = {
    {
        {16, 1, "For example:      x\xFD - 10x = 0"},
        {18, 1, "Steps 1 and 2 are not applied."},
        {20, 1, "Step 3.  x\xFD - 10x + 5\xFD = 5\xFD"},
        {22, 1, "Step 4.  (x - 5)\xFD = 25"},
        {25, 1, "Now you can solve the equation by"},
        {27, 1, "the root extraction method."},
    },
    {
        {16, 1, "For example:   x\xFD + 3x - 5 = 0"},
        {18, 1, "Step 1.   x\xFD + 3x = 5"},
        {20, 1, "Step 2 is not applied."},
        {22, 1, "Step 3."},
        {24, 5, "x\xFD + 3x + (3/2)\xFD = 5 + (3/2)\xFD"},
        {26, 1, "Step 4.   (x + 3/2)\xFD = 29/4"},
    },
    {
        {16, 1, "For example:   3x\xFD - 5x + 2 = 0"},
        {18, 1, "Step 1.   3x\xFD - 5x = -2"},
        {20, 1, "Step 2.   x\xFD - (5/3)x = -2/3"},
        {22, 1, "Step 3."},
        {24, 1, "x\xFD - (5/3)x + (5/6)\xFD = -2/3 + (5/6)\xFD"},
        {26, 1, "Step 4.   (x - 5/6)\xFD = 1/36"},
    },
};

}  // namespace

// Joins the shared steps to each example, giving one full text per level. The window's inside
// height, 21 - 5 - 1 = 15, matches the page.
HelpText help() {
  return {
      .window = {5, 34, 21, 76},
      .rows = kHelpRows,
      .page = kHelpPage,
      .texts = {method + examples[0], method + examples[1], method + examples[2]},
  };
}

}  // namespace topic63
