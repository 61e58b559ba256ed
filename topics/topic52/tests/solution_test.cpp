// Worked solutions drawn into a real solution window: the texts at the rows that matter and
// the attributes they stand in.
#include <gtest/gtest.h>

#include <string>

#include "addition_fixture.h"

namespace {

using namespace topic52;

constexpr int kRev = 0x70;
constexpr int kBright = 0x0F;
constexpr int kYellow = 0x0E;
const std::string kRule(17, '\xC4');

std::string blanks(int n) { return std::string(n, ' '); }

using AdditionSolution = AdditionScreenTest;

// 2x + y = -1, -3x - 4y = 2: y goes, with the first equation times 4; x = -2/5, y = -1/5.
TEST_F(AdditionSolution, UniqueSystemStepByStep) {
  pose(0, 1, 2, 1, -1, -3, -4, 2);
  ASSERT_EQ(worked_solution(0).rows(), 72);
  const int h = draw_solution(0);
  const int p = plain(h);

  EXPECT_EQ(row_text(h, 2), "     Steps 1 and 2. Let us eliminate y:");
  EXPECT_TRUE(shows(h, 2, 37, "y", kBright));
  EXPECT_TRUE(shows(h, 4, 8, "  8x +  4y = -4", p));
  EXPECT_TRUE(shows(h, 4, 28, " multiplying 1st equation by 4 ", kRev));
  EXPECT_EQ(row_text(h, 6), blanks(8) + " -3x -  4y = 2");  // times 1: no label
  EXPECT_TRUE(shows(h, 7, 8, kRule, p));
  EXPECT_TRUE(shows(h, 8, 8, "  5x       = -2", p));
  EXPECT_TRUE(shows(h, 8, 28, " adding these two equations ", kRev));

  EXPECT_TRUE(shows(h, 14, 5, "Step 3. Solve the equation from Step 2:", p));
  EXPECT_EQ(text(h, 17, 0, 28), blanks(8) + " 5x = -2" + blanks(12));
  EXPECT_TRUE(shows(h, 17, 28, " equation from Step 2 ", kRev));
  EXPECT_TRUE(shows(h, 20, 8, " x = -2/5 ", kRev));

  EXPECT_TRUE(shows(h, 26, 5, "Step 4. Let us substitute the solution from Step 3", p));
  EXPECT_TRUE(shows(h, 27, 13, "into the first equation:", p));
  EXPECT_EQ(row_text(h, 30), blanks(15) + "  2(-2/5) +  y = -1");
  EXPECT_TRUE(shows(h, 38, 5, "Step 5. Solve the resulting equation from Step 4:", p));
  EXPECT_EQ(row_text(h, 41), blanks(15) + "  y = -1 + 4/5");
  EXPECT_EQ(row_text(h, 43), blanks(15) + "  y = -1/5");
  EXPECT_TRUE(shows(h, 45, 16, " y = -1/5 ", kRev));

  EXPECT_TRUE(shows(h, 50, 6, "Step 6. Check the solution:", p));
  EXPECT_EQ(row_text(h, 52), blanks(23) + "?" + blanks(33) + "?");
  EXPECT_EQ(row_text(h, 53), blanks(3) + "  2(-2/5) +  (-1/5) = -1" + blanks(10) + " -3(-2/5) - 4(-1/5) = 2");
  EXPECT_TRUE(shows(h, 55, 13, "-1 = -1", p));
  EXPECT_TRUE(shows(h, 55, 25, " right ", kRev));
  EXPECT_TRUE(shows(h, 55, 49, "2 = 2", p));
  EXPECT_TRUE(shows(h, 55, 59, " right ", kRev));

  EXPECT_TRUE(shows(h, 62, 5, "This system provides an example of", p));
  EXPECT_TRUE(shows(h, 62, 40, "independent equations.", kYellow));
  EXPECT_TRUE(shows(h, 64, 5, "The graphs of the equations cross in exactly one point", p));
  EXPECT_TRUE(shows(h, 66, 5, "(-2/5,-1/5)", kYellow));
  EXPECT_EQ(text(h, 66, 16, 1), " ");
  EXPECT_TRUE(shows(h, 66, 17, "which represents a solution of the system.", p));
  EXPECT_TRUE(shows(h, 68, 5, "You can find more examples in your textbook.", p));

  for (int row : {11, 23, 35, 47, 59}) EXPECT_EQ(row_text(h, row), blanks(60) + "more...") << row;
  EXPECT_EQ(row_text(h, 71), blanks(60) + "end...");
}

// 3x + 5y = 1, 2x + 2y = 2: the multiplier 2 in both columns, the first column wins, so x goes
// with the second equation times -3; x = 2, y = -1.
TEST_F(AdditionSolution, TieEliminatesTheFirstVariableWithANegativeMultiplier) {
  pose(0, 2, 3, 5, 1, 2, 2, 2);
  const int h = draw_solution(0);
  EXPECT_TRUE(shows(h, 2, 37, "x", kBright));
  EXPECT_TRUE(shows(h, 4, 8, "  6x + 10y = 2", plain(h)));
  EXPECT_TRUE(shows(h, 4, 28, " multiplying 1st equation by 2 ", kRev));
  EXPECT_TRUE(shows(h, 6, 8, " -6x -  6y = -6", plain(h)));
  EXPECT_TRUE(shows(h, 6, 28, " multiplying 2nd equation by -3 ", kRev));
  EXPECT_TRUE(shows(h, 8, 8, "        4y = -4", plain(h)));
  EXPECT_TRUE(shows(h, 17, 8, " 4y = -4 ", plain(h)));
  EXPECT_TRUE(shows(h, 20, 8, " y = -1 ", kRev));
  EXPECT_EQ(row_text(h, 30), blanks(15) + "  3x + 5(-1) = 1");
  EXPECT_EQ(row_text(h, 41), blanks(15) + " 3x = 1 + 5");
  EXPECT_EQ(row_text(h, 43), blanks(15) + " 3x = 6");
  EXPECT_TRUE(shows(h, 45, 16, " x = 2 ", kRev));
  EXPECT_EQ(row_text(h, 53), blanks(3) + "  3(2) + 5(-1) = 1" + blanks(16) + "  2(2) + 2(-1) = 2");
  EXPECT_EQ(row_text(h, 52), blanks(18) + "?" + blanks(33) + "?");
  EXPECT_TRUE(shows(h, 66, 5, "(2,-1)", kYellow));
  EXPECT_TRUE(shows(h, 66, 12, "which represents", plain(h)));
}

// u + 2v = 3, -u + 3v = 2: adding them as they are cancels u, so neither equation is labelled.
TEST_F(AdditionSolution, BothMultipliersOneLeaveOnlyTheAddingLabel) {
  pose(1, 1, 1, 2, 3, -1, 3, 2, /*pair=*/2);
  const int h = draw_solution(1);
  EXPECT_EQ(row_text(h, 2), "     Steps 1 and 2. Let us eliminate u:");
  EXPECT_EQ(row_text(h, 4), blanks(8) + "   u +  2v = 3");
  EXPECT_EQ(row_text(h, 6), blanks(8) + "  -u +  3v = 2");
  EXPECT_TRUE(shows(h, 8, 8, "        5v = 5", plain(h)));
  EXPECT_TRUE(shows(h, 8, 28, " adding these two equations ", kRev));
  EXPECT_EQ(row_text(h, 41), blanks(15) + " u = 3 - 2");
  EXPECT_EQ(row_text(h, 43), blanks(15) + " u = 1");
}

// 2x - y = 1, 3x + 2y = 12: y goes; solving for it keeps the coefficient-free letter apart from
// its sign, "- y".
TEST_F(AdditionSolution, SolvingForABareLetterKeepsItsSignApart) {
  pose(0, 2, 2, -1, 1, 3, 2, 12);
  const int h = draw_solution(0);
  EXPECT_TRUE(shows(h, 4, 8, "  4x -  2y = 2", plain(h)));
  EXPECT_EQ(row_text(h, 6), blanks(8) + "  3x +  2y = 12");
  EXPECT_TRUE(shows(h, 8, 8, "  7x       = 14", plain(h)));
  EXPECT_TRUE(shows(h, 20, 8, " x = 2 ", kRev));
  EXPECT_EQ(row_text(h, 30), blanks(15) + "  2(2) -  y = 1");
  EXPECT_EQ(row_text(h, 41), blanks(15) + "- y = 1 - 4");
  EXPECT_EQ(row_text(h, 43), blanks(15) + "- y = -3");
  EXPECT_TRUE(shows(h, 45, 16, " y = 3 ", kRev));
}

// 2x + 5y = 15, 7x - 9y = -14: the term moved across is -5 * 133/53. The product that gives
// its sign, 5 * 133 * 53, does not fit 16 bits; the sign must still be right.
TEST_F(AdditionSolution, SignOfTheMovedTermSurvivesLargeProducts) {
  pose(0, 3, 2, 5, 15, 7, -9, -14);
  const int h = draw_solution(0);
  EXPECT_TRUE(shows(h, 20, 8, " y = 133/53 ", kRev));
  EXPECT_EQ(row_text(h, 30), blanks(15) + "  2x + 5(133/53) = 15");
  EXPECT_EQ(row_text(h, 41), blanks(15) + " 2x = 15 - 665/53");
  EXPECT_EQ(row_text(h, 43), blanks(15) + " 2x = 130/53");
  EXPECT_TRUE(shows(h, 45, 16, " x = 65/53 ", kRev));
}

// -2x - 2y = -2 over 3x + 3y = 3 (dependent) or 3x + 3y = 4 (inconsistent): both variables
// cancel, and the short text ends after the closing statement.
TEST_F(AdditionSolution, DependentSystemEndsAfterStepThree) {
  pose(2, 3, -2, -2, -2, 3, 3, 3, 0, kDependentSystem);
  ASSERT_EQ(worked_solution(2).rows(), 36);
  const int h = draw_solution(2);
  EXPECT_EQ(window_record(h).rows, 36);
  EXPECT_TRUE(shows(h, 4, 8, " -6x -  6y = -6", plain(h)));
  EXPECT_TRUE(shows(h, 4, 28, " multiplying 1st equation by 3 ", kRev));
  EXPECT_TRUE(shows(h, 6, 8, "  6x +  6y = 6", plain(h)));
  EXPECT_TRUE(shows(h, 6, 28, " multiplying 2nd equation by 2 ", kRev));
  EXPECT_TRUE(shows(h, 8, 8, "         0 = 0", plain(h)));
  EXPECT_EQ(text(h, 17, 0, 28), blanks(8) + " 0 = 0" + blanks(14));
  EXPECT_TRUE(shows(h, 20, 8, " dependent system ", kRev));
  EXPECT_EQ(row_text(h, 23), blanks(60) + "more...");
  EXPECT_TRUE(shows(h, 25, 5, "This system provides an example of", plain(h)));
  EXPECT_TRUE(shows(h, 25, 40, "dependent equations.", kYellow));
  EXPECT_TRUE(shows(h, 27, 5, "The graphs of the equations are the same line", plain(h)));
  EXPECT_TRUE(shows(h, 29, 23, " -2x - 2y = -2", kYellow));
  EXPECT_TRUE(shows(h, 31, 5, "You can find more examples in your textbook.", plain(h)));
  EXPECT_EQ(row_text(h, 35), blanks(60) + "end...");
  EXPECT_EQ(row_text(h, 26), "");  // no Step 4
}

TEST_F(AdditionSolution, InconsistentSystemSaysSo) {
  pose(2, 3, -2, -2, -2, 3, 3, 4, 0, kInconsistentSystem);
  ASSERT_EQ(worked_solution(2).rows(), 36);
  const int h = draw_solution(2);
  EXPECT_TRUE(shows(h, 8, 8, "         0 = 2", plain(h)));
  EXPECT_TRUE(shows(h, 17, 8, " 0 = 2 ", plain(h)));
  EXPECT_TRUE(shows(h, 20, 8, " inconsistent system ", kRev));
  EXPECT_TRUE(shows(h, 25, 40, "an ", plain(h)));
  EXPECT_TRUE(shows(h, 25, 43, "inconsistent system.", kYellow));
  EXPECT_TRUE(shows(h, 27, 5, "The graphs of the equations are parallel lines and", plain(h)));
  EXPECT_TRUE(shows(h, 29, 5, "there is no solution for the system.", plain(h)));
  EXPECT_EQ(row_text(h, 35), blanks(60) + "end...");
}

// A monochrome adapter: yellow becomes bright white, and the " right " marks, black on black by
// the colour recipe, stand in reverse video so they can be read.
TEST_F(AdditionSolution, MonochromeAttributes) {
  use_monochrome_palette();
  pose(0, 1, 2, 1, -1, -3, -4, 2);
  const int h = draw_solution(0);
  EXPECT_TRUE(shows(h, 2, 37, "y", kBright));
  EXPECT_TRUE(shows(h, 62, 40, "independent equations.", kBright));
  EXPECT_TRUE(shows(h, 66, 5, "(-2/5,-1/5)", kBright));
  EXPECT_TRUE(shows(h, 55, 25, " right ", kRev));
  EXPECT_TRUE(shows(h, 55, 59, " right ", kRev));
}

}  // namespace
