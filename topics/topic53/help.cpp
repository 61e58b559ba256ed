// The help screen: the steps of the substitution method, then a worked example that fits the
// level (a coefficient 1, a fraction, the special systems).
#include "topics/topic53/parts.h"

namespace topic53 {
namespace {

// Each entry is row, column and text, counted from 0 within the help text. These rows stay inside
// the first page, rows 0 to 11, so every example can start on row 13, on the second page.
const TextLines method_lines = {
    {2, 1, "Step 1. Solve one of the equations for one"},
    {3, 9, "of the variables."},
    {4, 1, "Step 2. Substitute for that variable in the"},
    {5, 9, "remaining equation."},
    {6, 1, "Step 3. Solve the equation from Step 2."},
    {7, 1, "Step 4. Substitute the result from Step 3"},
    {8, 9, "into the equation from Step 1."},
};

// Each mark stands on the last row of a page of kHelpPage rows: 12 - 1 = 11, then 23, 35 and 47. A
// change of page size or text height must move these rows too. Column 38 plus eight characters
// reaches the full width of 46, so example text sharing a mark's row has to end before column 38.
const TextLines page_marks = {
    {11, 38, "more... "},
    {23, 38, "more..."},
    {35, 38, "more..."},
    {47, 38, "end..."},
};

// Here y has the coefficient 1, so Step 1 needs no division. The system's solution, x = -1 and y =
// 3, gives -2 + 3 = 1 and -3 - 6 = -9.
const TextLines coefficient_one_example = {
    {13, 1, "For example:"},
    {13, 17, "2x +  y =  1"},
    {14, 17, "3x - 2y = -9"},
    {16, 1, "Step 1. Solve the first equation for y:"},
    {18, 14, "y = 1 - 2x"},
    {20, 1, "Step 2. Substitute into the second equation:"},
    {22, 8, "3x - 2\xFA(1 - 2x) = -9 "},
    {25, 1, "Step 3. Solve the equation from Step 2:"},
    {27, 3, "3x - 2 + 4x = -9"},
    {27, 23, " simplifying ", Ink::reverse},
    {29, 6, "7x = -7"},
    {29, 21, " x = -1 ", Ink::reverse},
    {31, 1, "Step 4. Substitute this value into the"},
    {32, 9, "equation from Step 1:"},
    {34, 8, "y = 1 - 2\xFA(-1) = 3"},
    {38, 1, "The solution:  x = -1, y = 3"},
    {40, 1, "Step 5. Check the solution:"},
    {42, 3, "2\xFA(-1) + (3) = 1"},
    {42, 24, " right ", Ink::reverse},
    {44, 3, "3\xFA(-1) - 2\xFA(3) = -9"},
    {44, 26, " right ", Ink::reverse},
};

// The three reverse-video strings at column 28 are each padded to 13 characters, so they form one
// even block around the fraction. In these strings a hex escape must not be followed directly by a
// hex digit, which the compiler would read as part of the escape.
const TextLines fraction_example = {
    {13, 1, "For example:"},
    {13, 18, "2x - 3y = -5 "},
    {14, 18, "5x + 2y =  3  "},
    {16, 1, "Step 1. Solve the first"},
    {17, 9, "equation for x:"},
    {16, 28, "     -5 + 3y ", Ink::reverse},
    {17, 28, " x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4 ", Ink::reverse},
    {18, 28, "        2    ", Ink::reverse},
    {19, 1, "Step 2. Substitute into the second equation:"},
    {21, 12, "-5 + 3y "},
    {22, 9, "5\xFA(\xC4\xC4\xC4\xC4\xC4\xC4\xC4) + 2y = 3"},
    {23, 15, "2"},
    {25, 1, "Step 3. Solve the equation from Step 2:"},
    {27, 2, "5 (-5 + 3y) + 4y = 6"},
    {27, 26, " multiplying by 2 ", Ink::reverse},
    {29, 3, "-25 + 15y + 4y = 6 "},
    {29, 26, " simplifying ", Ink::reverse},
    {31, 8, "19y = 31"},
    {33, 8, " y = 31/19 ", Ink::reverse},
    {37, 1, "Step 4. Substitute this value into the"},
    {38, 9, "equation from Step 1:"},
    {40, 14, "-5 + 3\xFA(31/19)"},
    {41, 10, "x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 = -1/19"},
    {42, 20, "2"},
    {44, 1, "Step 5."},
    {44, 10, "2\xFA(-1/19) - 3\xFA(31/19) = -5"},
    {44, 38, " right ", Ink::reverse},
    {46, 4, "5\xFA(-1/19) + 2\xFA(31/19) = 3"},
    {46, 32, " right ", Ink::reverse},
};

// Only the dependent case is worked through. With 5 as the second constant, the same steps would
// end in 0 = 3, the false case.
const TextLines special_systems_example = {
    {13, 1, "If the resulting equation from Step 3 is a"},
    {15, 1, " true ", Ink::reverse},
    {15, 8, "equation, then the given system is"},
    {17, 1, "a system of"},
    {17, 13, " dependent equations.", Ink::reverse},
    {19, 1, "If that equation is a  "},
    {19, 23, " false ", Ink::reverse},
    {19, 31, "equation, then"},
    {21, 1, "the given system is an"},
    {21, 24, " inconsistent system.", Ink::reverse},
    {25, 1, "For example,"},
    {25, 22, "-3x + 3y = -3"},
    {26, 23, "2x - 2y =  2"},
    {28, 1, "Step 1. Solve the first equation for x:"},
    {30, 16, "-3 - 3y"},
    {31, 12, "x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4 = 1 + y"},
    {32, 18, "-3"},
    {34, 1, "Step 2. Substitute into the second equation:"},
    {37, 11, "2\xFA(1 + y) - 2y = 2"},
    {39, 1, "Step 3. Solve this equation:"},
    {41, 10, "2 + 2y - 2y = 2"},
    {43, 10, "2y - 2y = 2 - 2"},
    {45, 14, "0 = 0"},
    {45, 23, " dependent equations ", Ink::reverse},
};

}  // namespace

// The order of the texts follows levels 1 to 3, matching the solution forms.
HelpText help() {
  // The frame's rows 4 and 17 enclose 12 text rows, one page, and its columns 28 and 75 enclose
  // 46, so window, page and cols must change together.
  return {
      .window = {4, 28, 17, 75},
      .rows = kHelpRows,
      .cols = 46,
      .page = kHelpPage,
      .texts = {method_lines + coefficient_one_example + page_marks, method_lines + fraction_example + page_marks,
                method_lines + special_systems_example + page_marks},
  };
}

}  // namespace topic53
