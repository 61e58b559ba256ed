/*
 * Works out the numbers of an elimination and shapes the lines of text that show it. Four
 * coefficients become one multiplier per equation and the column that cancels; the products can
 * then be laid out as an aligned equation, a letter replaced by its value, and the padding
 * squeezed out. The functions share no state and do not call one another, so their order is up to
 * the caller.
 */
#include "topics/topic52/elimination.h"

#include <cstdlib>

#include "shell/arith.h"

namespace topic52 {

// For 2x + 3y and -3x - 4y the multipliers are -3 and -4 for the first row, 2 and 3 for the
// second. The smallest in size is the 2, so x is eliminated: the second equation is taken times 2,
// the first times 3, and 6x meets -6x.
Elimination choose_elimination(int a1, int b1, int a2, int b2) {
  const int rows[2][2] = {{a1, b1}, {a2, b2}};
  Elimination e;
  for (int c = 0; c < 2; ++c) {
    int g = gcd(rows[0][c], rows[1][c]);
    if (g == 0) g = 1;  // a variable absent from both equations; no posed system has one
    e.multipliers[0][c] = static_cast<int16_t>(rows[1][c] / g);
    e.multipliers[1][c] = static_cast<int16_t>(rows[0][c] / g);
  }
  int best_row = 0, best_col = 0;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      if (std::abs(e.multipliers[r][c]) < std::abs(e.multipliers[best_row][best_col])) {
        best_row = r;
        best_col = c;
      }
  const int smallest = e.multipliers[best_row][best_col];
  const int other = e.multipliers[1 - best_row][best_col];
  const int sign = smallest < 0 ? -1 : 1;
  e.equation_multipliers[best_row] = static_cast<int16_t>(sign * smallest);
  // Scaled by the raw multipliers, the two coefficients of the chosen column come out equal; the
  // minus makes them opposite, so that adding the equations cancels them.
  e.equation_multipliers[1 - best_row] = static_cast<int16_t>(-sign * other);
  e.eliminated_var = best_col;
  return e;
}

std::string format_equation_wide(const char* letters, int a, int b, int c) {
  const char l0 = letters[0], l1 = letters[1], blank = ' ';
  auto kind_of = [](int v) { return v == 0 ? 0 : v == 1 ? 1 : v == -1 ? 2 : 3; };
  const char sb = sign_char(b);
  const int mb = std::abs(b);
  // The kinds 0, 1, -1 and other combine to 0..15, so a = 3 with b = -1 is 3·4 + 2 = 14. The
  // default is 15, both coefficients written as numbers.
  switch (kind_of(a) * 4 + kind_of(b)) {
    case 0: return format("%10d = %d", b, c);
    case 1: return format("%10c = %d", l1, c);
    case 2: return format("%8c-%c = %d", blank, l1, c);
    case 3: return format("%9d%c = %d", b, l1, c);
    case 4: return format("%4c%7c= %d", l0, blank, c);
    case 5: return format("%4c +%4c = %d", l0, l1, c);
    case 6: return format("%4c -%4c = %d", l0, l1, c);
    case 7: return format("%4c %c%3d%c = %d", l0, sb, mb, l1, c);
    case 8: return format("  -%c%7c= %d", l0, blank, c);
    case 9: return format("  -%c +%4c = %d", l0, l1, c);
    case 10: return format("  -%c -%4c = %d", l0, l1, c);
    case 11: return format("  -%c %c%3d%c = %d", l0, sb, mb, l1, c);
    case 12: return format("%3d%c       = %d", a, l0, c);
    case 13: return format("%3d%c +   %c = %d", a, l0, l1, c);
    case 14: return format("%3d%c -   %c = %d", a, l0, l1, c);
    default: return format("%3d%c %c%3d%c = %d", a, l0, sb, mb, l1, c);
  }
}

std::string substitute_value(const std::string& text, const std::string& value, char letter) {
  const size_t at = text.find(letter);
  if (at == std::string::npos) return text;  // nothing to substitute
  return text.substr(0, at) + "(" + value + ")" + text.substr(at + 1);
}

// A blank is dropped only after another blank, so "3x -   y" becomes "3x - y". The empty test
// comes first because back() needs a character.
void collapse_blanks(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != ' ' || out.empty() || out.back() != ' ') out.push_back(ch);
  text = std::move(out);
}

}  // namespace topic52
