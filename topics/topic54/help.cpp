// The help screen: the definition of a 2 x 2 determinant at level 1; Cramer's rule with a worked
// example at level 2; Cramer's rule and its special cases at level 3.
#include "topics/topic54/parts.h"

namespace topic54 {
namespace {

// Entries give row, column and text. In code page 437 \xB3 is a vertical bar and \xFA a centred
// dot. A literal is split after \xFA where a hex digit follows, as in "a\xFA" "d", because the
// escape would otherwise swallow that character.
const TextLines determinant_definition = {
    {1, 1, "The value of the 2 x 2 determinant"},
    {2, 1, "is given by"},
    {4, 6, "\xB3 a   b \xB3"},
    {5, 6, "\xB3       \xB3  =  a\xFA" "d - c\xFA" "b"},
    {6, 6, "\xB3 c   d \xB3"},
    {8, 1, "For example,"},
    {10, 3, "\xB3 -3   2 \xB3"},
    {11, 3, "\xB3        \xB3 = (-3)\xFA(-5) - 4\xFA" "2 = 7"},
    {12, 3, "\xB3  4  -5 \xB3"},
    {14, 30, "end..."},
};

// Levels 2 and 3 both start with this text, which therefore stays within rows 1 to 15, the first
// page. Each quotient is stacked around the bar on row 10.
const TextLines cramers_rule = {
    {1, 11, "CRAMER'S RULE"},
    {3, 1, "Given the system"},
    {3, 21, "ax + by = m"},
    {4, 21, "cx + dy = n"},
    {6, 1, "with  a\xFA" "d - c\xFA" "b  not equal to zero,"},
    {7, 1, "then"},
    {8, 7, "\xB3 m b \xB3"},
    {9, 7, "\xB3 n d \xB3"},
    {8, 28, "\xB3 a m \xB3"},
    {9, 28, "\xB3 c n \xB3"},
    {10, 1, "x  =  \xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
    {10, 17, "and"},
    {10, 22, "y  =  \xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
    {11, 7, "\xB3 a b \xB3"},
    {12, 7, "\xB3 c d \xB3"},
    {11, 28, "\xB3 a b \xB3"},
    {12, 28, "\xB3 c d \xB3"},
    {14, 30, "more..."},
};

// Worked numbers: D = (-2)(-1) - 4*3 = -10, Dx = (-5)(-1) - 1*3 = 2 and Dy = (-2)(1) - 4*(-5) =
// 18, giving x = -1/5 and y = -9/5.
const TextLines cramer_example = {
    {16, 5, "For example,  -2x + 3y = -5"},
    {17, 20, "4x -  y = 1"},
    {18, 7, "\xB3-5  3\xB3"},
    {19, 7, "\xB3 1 -1\xB3"},
    {19, 19, "5 - 3"},
    {19, 32, "1"},
    {20, 1, "x  =  \xC4\xC4\xC4\xC4\xC4\xC4\xC4  =  \xC4\xC4\xC4\xC4\xC4\xC4  =  - \xC4"},
    {21, 7, "\xB3-2  3\xB3"},
    {21, 19, "2 - 12"},
    {21, 32, "5"},
    {22, 7, "\xB3 4 -1\xB3"},
    {24, 7, "\xB3-2 -5\xB3"},
    {25, 7, "\xB3 4  1\xB3"},
    {25, 18, "-2 + 20"},
    {25, 32, "9"},
    {26, 1, "y  =  \xC4\xC4\xC4\xC4\xC4\xC4\xC4  =  \xC4\xC4\xC4\xC4\xC4\xC4  =  - \xC4"},
    {27, 7, "\xB3-2  3\xB3"},
    {27, 19, "2 - 12"},
    {27, 32, "5"},
    {28, 7, "\xB3 4 -1\xB3"},
    {29, 30, "end..."},
};

// Reversed phrases are separate entries, so the full stop after one depends on its length: "
// inconsistent " is 14 wide from column 17, which puts the stop at 31. In the example D = 6 - 6
// and Dx = 12 - 12, both 0.
const TextLines special_cases = {
    {16, 1, "Special case:"},
    {16, 17, " a\xFA" "d - c\xFA" "b = 0 ", Ink::reverse},
    {18, 1, "If the determinant   \xB3 m b \xB3"},
    {19, 22, "\xB3 n d \xB3"},
    {21, 1, "is a nonzero number, then the"},
    {23, 1, "given system is"},
    {23, 17, " inconsistent ", Ink::reverse},
    {23, 31, "."},
    {25, 1, "If this determinant is zero, then"},
    {27, 1, "given equations are"},
    {27, 21, " dependent ", Ink::reverse},
    {27, 32, "."},
    {29, 30, "more..."},
    {31, 1, "For example, equations of the"},
    {33, 1, "system"},
    {34, 13, "-x + 3y = -2"},
    // The second equation of the example, whose determinants are shown below.
    {35, 13, "2x - 6y = 4"},
    {37, 1, "are dependent since"},
    {39, 3, "\xB3 -1  3 \xB3     \xB3 -2  3 \xB3"},
    {40, 3, "\xB3       \xB3  =  \xB3       \xB3  =  0"},
    {41, 3, "\xB3  2 -6 \xB3     \xB3  4 -6 \xB3"},
    {44, 30, "end..."},
};

}  // namespace

// Rows and texts are listed by level and must grow together: the last lines stand on rows 14, 29
// and 44, inside 15, 30 and 45. The second part of a joined text starts at row 16 to open page
// two.
HelpText help() {
  return {
      .window = {5, 38, 21, 76},
      .rows = {kHelpPage, 2 * kHelpPage, 3 * kHelpPage},
      .cols = 37,
      .page = kHelpPage,
      .texts = {determinant_definition, cramers_rule + cramer_example, cramers_rule + special_cases},
  };
}

}  // namespace topic54
