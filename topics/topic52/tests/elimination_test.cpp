// The choice of multipliers and the text edits of a worked elimination.
#include "topics/topic52/elimination.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <string>

namespace {

using namespace topic52;

// One system's variable coefficients and the expected choice: eliminated is 0 for the first
// variable and 1 for the second, k0 scales the first equation and k1 the second.
struct MultiplierCase {
  int a1, b1, a2, b2;
  int eliminated;
  int k0, k1;
};

TEST(ChooseElimination, SmallestMultiplierDecidesVariableAndSigns) {
  // In the first case the candidates are 3 and 2 for the first column, 4 and 1 for the second. The
  // 1 wins, so the second variable goes: 4 * 1 + 1 * -4 = 0.
  const MultiplierCase cases[] = {
      {2, 1, -3, -4, 1, 4, 1},   // the smallest multiplier 1 stands in the second row
      {3, 5, 2, 2, 0, 2, -3},    // 2 in both columns: the first column wins the tie
      {1, 2, -1, 3, 0, 1, 1},    // opposite coefficients: add the equations as they are
      {2, -1, 3, 2, 1, 2, 1},    // the smallest multiplier is negative: it is made positive
      {4, 3, 6, 5, 0, -3, 2},    // a common factor: 4 and 6 need only 3 and 2
      {-2, -2, 3, 3, 0, 3, 2},   // a dependent system
  };
  for (const auto& c : cases) {
    const Elimination e = choose_elimination(c.a1, c.b1, c.a2, c.b2);
    SCOPED_TRACE(testing::Message() << c.a1 << " " << c.b1 << " / " << c.a2 << " " << c.b2);
    EXPECT_EQ(e.eliminated_var, c.eliminated);
    EXPECT_EQ(e.equation_multipliers[0], c.k0);
    EXPECT_EQ(e.equation_multipliers[1], c.k1);
  }
}

// A multiplier comes from the other equation's coefficient in the same column: row 0 holds 2 and 2
// from the second equation, row 1 holds 3 and 5 from the first. The table stays positive here,
// although the chosen pair is 2 and -3.
TEST(ChooseElimination, MultiplierTableOfTheTie) {
  const Elimination e = choose_elimination(3, 5, 2, 2);
  EXPECT_EQ(e.multipliers[0][0], 2);
  EXPECT_EQ(e.multipliers[0][1], 2);
  EXPECT_EQ(e.multipliers[1][0], 3);
  EXPECT_EQ(e.multipliers[1][1], 5);
}

// Sweeps all nonzero coefficients up to 9 in magnitude, the range of level 3, dependent systems
// included.
TEST(ChooseElimination, AlwaysCancelsWithCoprimeMultipliers) {
  for (int a1 = -9; a1 <= 9; ++a1)
    for (int b1 = -9; b1 <= 9; ++b1)
      for (int a2 = -9; a2 <= 9; ++a2)
        for (int b2 = -9; b2 <= 9; ++b2) {
          if (a1 == 0 || b1 == 0 || a2 == 0 || b2 == 0) continue;
          const Elimination e = choose_elimination(a1, b1, a2, b2);
          const int k0 = e.equation_multipliers[0], k1 = e.equation_multipliers[1];
          const int col = e.eliminated_var;
          const int rows[2][2] = {{a1, b1}, {a2, b2}};
          ASSERT_EQ(k0 * rows[0][col] + k1 * rows[1][col], 0) << a1 << " " << b1 << " " << a2 << " " << b2;
          // std::gcd ignores signs, so a pair such as -3 and 2 passes, while 6 and -4 would fail
          // for scaling the equations more than needed.
          ASSERT_EQ(std::gcd(k0, k1), 1);
          ASSERT_TRUE(k0 > 0 || k1 > 0);
        }
}

// A zero coefficient leaves blanks in place of its term, as in the sum after a variable cancels.
// The last case is the widest that level 3 needs: 9 * 9 = 81 and 9 * 15 = 135.
TEST(FormatEquationWide, EveryFormatKeepsTheSecondLetterAndEqualsLinedUp) {
  const struct {
    int a, b, c;
    const char* text;
  } cases[] = {
      {0, 0, 0, "         0 = 0"},     {0, 1, 4, "         y = 4"},     {0, -1, 4, "        -y = 4"},
      {0, 12, -3, "       12y = -3"},   {1, 0, 5, "   x       = 5"},     {1, 1, 2, "   x +   y = 2"},
      {1, -1, 2, "   x -   y = 2"},     {1, -12, 2, "   x - 12y = 2"},    {-1, 0, 5, "  -x       = 5"},
      {-1, 1, 2, "  -x +   y = 2"},     {-1, -1, 2, "  -x -   y = 2"},    {-1, 3, 2, "  -x +  3y = 2"},
      {12, 0, 5, " 12x       = 5"},     {-12, 1, 2, "-12x +   y = 2"},    {6, -1, 2, "  6x -   y = 2"},
      {-81, -81, -135, "-81x - 81y = -135"},
  };
  for (const auto& c : cases) {
    const std::string line = format_equation_wide("xy", c.a, c.b, c.c);
    EXPECT_EQ(line, c.text);
    EXPECT_EQ(line.find('='), 11u) << line;
  }
}

// The parentheses keep a product or a sign readable. One replacement per call is enough for
// write_check, which nests two calls, one for each letter.
TEST(SubstituteValue, ReplacesTheFirstOccurrenceOfTheLetter) {
  EXPECT_EQ(substitute_value("  2x - 3y = 5", "4/3", 'y'), "  2x - 3(4/3) = 5");
  EXPECT_EQ(substitute_value("   x +  x = 1", "-2", 'x'), "   (-2) +  x = 1");
  EXPECT_EQ(substitute_value("  2x = 5", "1", 'y'), "  2x = 5");  // no such letter: unchanged
}

// The string is edited in place. Leading and trailing runs shrink to one blank but are not trimmed
// away, so a solved sum still starts with a blank.
TEST(CollapseBlanks, EveryRunBecomesOneBlank) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"  5x       = -2", " 5x = -2"}, {"a  b  ", "a b "}, {"   ", " "}, {"", ""}, {"x=1", "x=1"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    collapse_blanks(text);
    EXPECT_EQ(text, c.out);
  }
}

}  // namespace
