// The help screen: the six steps of the method, then a worked example that suits the level
// (a coefficient 1, two scaled equations, or the two special kinds of system).
#include <string>

#include "topics/topic52/parts.h"

namespace topic52 {
namespace {

// The line under two equations about to be added. The length becomes an unsigned size, so it must
// not be negative.
std::string rule(int length) { return std::string(length, '\xC4'); }

// Shared by the three levels. The steps fill rows 1 to 10, and the markers stand 12 rows apart, at
// 11, 23, 35, 47 and 59. The examples therefore start at row 13 and must leave the marker rows
// free; a longer example would need its markers moved here, for all levels at once.
const TextLines method_lines = {
    {1, 1, "Step 1. Multiply one or both equations by"},
    {2, 9, "appropriate numbers so that the"},
    {3, 9, "coefficients of one of the variables"},
    {4, 9, "are negatives of each other."},
    {5, 1, "Step 2. Add the two equations from Step 1."},
    {6, 1, "Step 3. Solve the equation from Step 2."},
    {7, 1, "Step 4. Substitute the solution from Step 3"},
    {8, 9, "into one of the original equations."},
    {9, 1, "Step 5. Solve the equation from Step 4. "},
    {10, 1, "Step 6. Check the solution."},
    {11, 38, "more... "},
    {23, 38, "more..."},
    {35, 38, "more..."},
    {47, 38, "more..."},
    {59, 38, "end...  "},
};

// The 1 before y means that one equation is scaled: four times the first gives 8x + 4y = -4, and
// adding -3x - 4y = 2 leaves 5x = -2. Then y = -1 + 4/5 = -1/5. The later rows repeat these
// numbers, so a changed coefficient has to be carried through to the last check.
const TextLines level1_example = {
    {13, 1, "For example:      2x +  y = -1"},
    {14, 18, "-3x - 4y =  2"},
    {16, 1, "Steps 1 and 2."},
    {18, 8, "8x + 4y = -4"},
    {18, 23, " multiplying by 4 ", Ink::reverse},
    {19, 7, "-3x - 4y =  2"},
    {20, 8, rule(12)},
    {21, 8, "5x      = -2 "},
    {21, 23, " adding two equations ", Ink::reverse},
    {25, 1, "Step 3."},
    {27, 9, "x = -2/5"},
    {27, 23, " dividing by 5 ", Ink::reverse},
    {30, 1, "Step 4. Substitute x = -2/5 into the first"},
    {31, 9, "equation:"},
    {33, 14, "2(-2/5) + y = -1"},
    {37, 1, "Step 5."},
    {37, 13, "y = -1 + 4/5 = -1/5"},
    {39, 1, "Step 6."},
    {39, 12, "2(-2/5) + (-1/5) = -1"},
    {41, 13, "-4/5 - 1/5 = -1 "},
    {41, 31, " right! ", Ink::reverse},
    {43, 12, "-3(-2/5) - 4(-1/5) = 2"},
    {45, 14, "6/5 + 4/5 = 2"},
    {45, 31, " right! ", Ink::reverse},
    {49, 1, "The solution of this system is an ordered"},
    {51, 1, "pair of numbers"},
    {51, 18, "(-2/5,-1/5). ", Ink::highlight},
    {54, 1, "The graphs cross at exactly one point, which "},
    {56, 1, "gives the solution of the system. "},
};

// No coefficient is 1 or -1, so both equations are scaled: times 3 and times 2 they give 6x + 9y =
// -3 and -6x - 8y = 4, whose sum is y = 1. Back in the first equation, 2x + 3 = -1 gives x = -2.
// These are the multipliers choose_elimination picks for the same coefficients.
const TextLines level2_example = {
    {13, 1, "For example:      2x + 3y = -1"},
    {14, 18, "-3x - 4y =  2"},
    {16, 1, "Steps 1 and 2."},
    {18, 8, "6x + 9y = -3"},
    {18, 23, " multiplying by 3 ", Ink::reverse},
    {19, 7, "-6x - 8y =  4"},
    {19, 23, " multiplying by 2 ", Ink::reverse},
    {20, 8, rule(12)},
    {21, 8, "      y =  1 "},
    {21, 23, " adding two equations ", Ink::reverse},
    {25, 1, "Step 3. The solution is obvious:"},
    {27, 12, " y = 1 ", Ink::reverse},
    {30, 1, "Step 4. Substitute y = 1 into the first"},
    {31, 9, "equation:"},
    {33, 14, "2x + 3 = -1"},
    {37, 1, "Step 5."},
    {37, 13, "2x = -4"},
    {37, 28, " x = -2 ", Ink::reverse},
    {39, 1, "Step 6."},
    {39, 12, "2(-2) + 3 = -1"},
    {41, 13, "-4 + 3 = -1 "},
    {41, 31, " right! ", Ink::reverse},
    {43, 12, "-3(-2) - 4 = 2"},
    {45, 14, "6 - 4 = 2"},
    {45, 31, " right! ", Ink::reverse},
    {49, 1, "The solution of this system is an ordered"},
    {51, 1, "pair of numbers"},
    {54, 1, "The graphs cross at exactly one point, which "},
    {56, 1, "gives the solution of the system. "},
};

// In both examples the scaled equations cancel x and y together, and the constants decide. In the
// first, -10 + -3 leaves 0 = -13, which no pair satisfies; in the second, 2 + -2 leaves 0 = 0,
// which holds for any point of the line. Statement and explanation are placed between the marker
// rows, so the two examples take two pages each.
const TextLines level3_example = {
    {13, 1, "Let us consider two special cases."},
    {15, 1, "Example 1."},
    {15, 18, "x + 2y =  5"},
    {16, 17, "2x + 4y = -3"},
    {19, 4, "-2x - 4y = -10 "},
    {19, 24, " multiplying by -2 ", Ink::reverse},
    {20, 5, "2x + 4y = -3"},
    {21, 4, rule(14)},
    {22, 11, "0 = -13"},
    {22, 24, " false! ", Ink::reverse},
    {25, 1, "This system of linear equations provides"},
    {27, 1, "an example of an "},
    {27, 18, "inconsistent system.", Ink::bright},
    {29, 1, "It has no solutions. The graphs of the"},
    {31, 1, "equations of this system are parallel"},
    {33, 1, "lines. "},
    {37, 1, "Example 2. "},
    {37, 18, "x - 2y =  1"},
    {38, 16, "-2x + 4y = -2"},
    {41, 4, " 2x - 4y =  2"},
    {41, 24, " multiplying by 2 ", Ink::reverse},
    {42, 4, "-2x + 4y = -2"},
    {43, 4, rule(13)},
    {44, 11, "0 = 0 "},
    {44, 24, " true! ", Ink::reverse},
    {49, 1, "This system of linear equations provides"},
    {51, 1, "an example of a"},
    {51, 18, "dependent system.", Ink::bright},
    {53, 1, "Every solution of one equation is a solution"},
    {55, 1, "of the other. The graphs of these two"},
    {57, 1, "equations are the same line."},
};

}  // namespace

// The texts stand in level order, 1 to 3, and each is the shared method followed by its example.
// The joined lists are not sorted by row, since the markers down to row 59 come before the
// example's row 13; the row and column in an entry give its place. Designated initializers must
// keep the order in which HelpText declares its fields.
HelpText help() {
  return {
      .window = {4, 28, 17, 76},
      .rows = kHelpRows,
      .page = kHelpPage,
      .texts = {method_lines + level1_example, method_lines + level2_example, method_lines + level3_example},
  };
}

}  // namespace topic52
