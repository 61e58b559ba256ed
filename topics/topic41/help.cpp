// The help screen: what a solution of an equation in two variables is, with an example in
// integers (level 1) or fractions (level 2); at level 3 how to complete an ordered pair.
#include "topics/topic41/parts.h"

namespace topic41 {
namespace {

// Each entry starts with row and column. With pages of kHelpPage = 8 rows, "more..." on row 7
// closes the first page and "end..." on row 15 the second; rows 9 to 13 stay free for the level's
// example.
const TextLines definition = {
    {1, 1, "An ordered pair of numbers (m,n) is a solution"},
    {3, 1, "of an equation  ax + by = c ,if a substitution"},
    {5, 1, "x = m  and  y = n  satisfies this equation."},
    {7, 40, "more..."},
    {15, 41, "end..."},
};

// Check when editing: -3(2) + 2(-5) = -6 - 10 = -16.
const TextLines integer_example = {
    {9, 4, "For example,  (2,-5)  is a solution of"},
    {11, 4, "the equation  -3x + 2y = -16  since"},
    {13, 4, "-3(2) + 2(-5) = -16  is true."},
};

// Keeps to rows 9, 11 and 13 like the integer example, so either fits the same gap.
const TextLines fraction_example = {
    {9, 2, "For example,  (-2/3,-1/2)  is a solution of"},
    {11, 2, "the equation  -3x + 2y = 1  since"},
    {13, 2, "-3(-2/3) + 2(-1/2) = 1  is true."},
};

// Fills rows 0 to 23, three pages, with a marker on rows 7, 15 and 23. A reversed label shares its
// step's row and must start beyond the step's last column.
const TextLines completing_a_pair = {
    {0, 1, "When a number is given for one of the"},
    {2, 1, "variables, substitute this number into"},
    {4, 1, "the equation for that variable, and then"},
    {6, 1, "solve for the other variable."},
    {7, 40, "more..."},
    {9, 1, "For example, let us complete  (-2/3,   )"},
    {11, 1, "for  -3x + 2y = 1 :"},
    {13, 2, "-3(-2/3) + 2y = 1"},
    {13, 23, " substituting x = -2/3 ", Ink::reverse},
    {15, 40, "more..."},
    {17, 2, "2 + 2y = 1"},
    {17, 18, " simplifying ", Ink::reverse},
    {19, 4, "2y = -1"},
    {19, 18, " addition property ", Ink::reverse},
    {21, 4, "y = -1/2"},
    {21, 18, " multiplication property ", Ink::reverse},
    {23, 41, "end..."},
};

}  // namespace

// Lists run by level, 1 to 3. The window's frame leaves 21 - 12 - 1 = 8 rows and 76 - 27 - 1 = 48
// columns, matching page and cols.
HelpText help() {
  return {
      .window = {12, 27, 21, 76},
      .rows = {2 * kHelpPage, 2 * kHelpPage, 3 * kHelpPage},
      .cols = 48,
      .page = kHelpPage,
      .texts = {definition + integer_example, definition + fraction_example, completing_a_pair},
  };
}

}  // namespace topic41
