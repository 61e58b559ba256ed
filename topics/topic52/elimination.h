// The arithmetic and text pieces of a worked elimination: which variable to eliminate and with
// which multipliers, the wide equation lines of the multiplied equations, and the small text
// edits that turn one line of the solution into the next.
#pragma once

#include <cstdint>
#include <string>

namespace topic52 {

struct Elimination {
  int16_t multipliers[2][2] = {};          // per equation row and variable column
  int16_t equation_multipliers[2] = {};    // what each equation is multiplied by
  int eliminated_var = 0;                  // 0 = the first letter, 1 = the second
};

// The smallest whole multipliers that make the coefficients of one variable cancel; ties go to
// the first in the order (row 0, col 0), (0, 1), (1, 0), (1, 1). The equation holding the
// smallest multiplier gets it positive, the other equation carries the sign.
Elimination choose_elimination(int a1, int b1, int a2, int b2);

// a*L0 + b*L1 = c like format_equation, with the second term one column wider (L1 in column 9,
// '=' in column 11) so that products with two-digit coefficients stay lined up.
std::string format_equation_wide(const char* letters, int a, int b, int c);

// text with its first `letter` replaced by "(value)".
std::string substitute_value(const std::string& text, const std::string& value, char letter);

// Every run of blanks, leading and trailing ones included, becomes a single blank.
void collapse_blanks(std::string& text);

}  // namespace topic52
