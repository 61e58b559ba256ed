/*
 * Compares equation and value texts with exact strings, blanks included, because the column layout
 * is part of what the formatters promise. The equation cases run through one loop that also checks
 * the fixed columns by index.
 */
#include <gtest/gtest.h>

#include <string>

#include "topics/shared/systems.h"

namespace {

struct EquationCase {
  int a, b, c;
  const char* text;
};

// One case for each of the sixteen forms (a and b each 0, 1, -1 or other), and the widest line.
const EquationCase equation_cases[] = {
    {0, 0, 7, "        0 = 7"},    {0, 1, 7, "        y = 7"},    {0, -1, 7, "       -y = 7"},
    {0, -4, 7, "      -4y = 7"},   {1, 0, -2, "   x      = -2"},  {1, 1, 3, "   x +  y = 3"},
    {1, -1, 3, "   x -  y = 3"},   {1, -4, 3, "   x - 4y = 3"},   {-1, 0, 5, "  -x      = 5"},
    {-1, 1, 5, "  -x +  y = 5"},   {-1, -1, 5, "  -x -  y = 5"},  {-1, 3, 5, "  -x + 3y = 5"},
    {3, 0, 5, "  3x      = 5"},    {-9, 1, 5, " -9x +  y = 5"},   {2, -1, -4, "  2x -  y = -4"},
    {2, -3, 5, "  2x - 3y = 5"},   {-9, -9, -15, " -9x - 9y = -15"},
};

TEST(FormatEquation, EachFormLinesUpTermByTerm) {
  for (const EquationCase& e : equation_cases) {
    SCOPED_TRACE(::testing::Message() << e.a << " " << e.b << " " << e.c);
    const std::string text = format_equation("xy", e.a, e.b, e.c);
    EXPECT_EQ(text, e.text);
    // The terms of two equations stand one above the other.
    EXPECT_EQ(text[10], '=');
    // A term with coefficient 0 is left out together with its letter, so its column can be checked
    // only when the coefficient is nonzero.
    if (e.a != 0) {
      EXPECT_EQ(text[3], 'x');
    }
    if (e.b != 0) {
      EXPECT_EQ(text[8], 'y');
    }
  }
  // Pair 4 starts at index 8 of the letter string, which makes it r and s, the last pair.
  EXPECT_EQ(format_equation(pair_letters(4), 5, -2, 1), "  5r - 2s = 1");
}

TEST(FormatValue, ReducesWithTheSignInTheNumerator) {
  struct Case {
    int num, den;
    // A negative denominator passes its sign upward, so 4/-6 becomes -2/3 and -6/-3 becomes 2; a
    // denominator of 1 is not printed.
    const char* text;
  } cases[] = {
      {4, -6, " x = -2/3"}, {-6, -3, " x = 2"}, {0, 5, " x = 0"}, {0, -7, " x = 0"},
      {-3, 4, " x = -3/4"}, {146, 37, " x = 146/37"}, {-12, 4, " x = -3"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_value('x', c.num, c.den), c.text) << c.num << "/" << c.den;
}

}  // namespace
