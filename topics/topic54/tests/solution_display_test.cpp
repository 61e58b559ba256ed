/*
 * Poses one problem, draws its worked solution and compares the text area with the expected rows.
 * The value returned by draw_solution is the height in rows, a multiple of the 11-row page: one
 * page for a determinant, two for a system without a unique solution, three for a unique one.
 * Posing has to come first, because draw_solution is given no problem and works on the shared
 * state that pose leaves behind.
 */
#include "cramer_fixture.h"

namespace {

using namespace topic54;

const std::string bar = "\xB3";
const std::string dot = "\xFA";

}  // namespace

// A negative product r*q shows as "+" and its magnitude.
TEST_F(WindowTest, DeterminantDisplayEvaluatesByTheDefinition) {
  pose(1, kUnique, {2, -3, 0, 4, 5, 0});
  EXPECT_EQ(draw_solution(), 11);
  expect_text_area({
      {1, 5, "By the definition of determinant"},
      {3, 10, bar + "  2  -3 " + bar},
      {4, 10, bar + "        " + bar + "  =  (2)" + dot + "(5) - (4)" + dot + "(-3) =  10 + 12  =  22"},
      {5, 10, bar + "  4   5 " + bar},
      {8, 5, "You can find more examples in your textbook."},
      {10, 60, "end..."},
  });
}

// x + 2y = 7, 3x + 2y = 1: D = -4, Dx = 12 (a quotient that reduces to an integer), Dy = -20.
TEST_F(WindowTest, CramerDisplayShowsBothQuotients) {
  pose(2, kUnique, {1, 2, 7, 3, 2, 1});
  EXPECT_EQ(draw_solution(), 33);
  // Nine characters span a determinant with its two bars; three are enough for -20, and the
  // numbers above and below are aligned at the right.
  const std::string rule = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4  =  \xC4\xC4\xC4  =  ";
  expect_text_area({
      {1, 5, "The determinant of this system"},
      {3, 10, bar + "  1   2 " + bar},
      {4, 10, bar + "        " + bar + "  =  (1)" + dot + "(2) - (3)" + dot + "(2) =  2 - 6  =  -4"},
      {5, 10, bar + "  3   2 " + bar},
      {7, 5, "is a nonzero number."},
      {9, 5, "Therefore, we can apply Cramer's rule."},
      {10, 60, "more..."},
      {13, 5, "Find the value of variable x:"},
      {15, 10, "      " + bar + "  7  2 " + bar},
      {16, 10, "      " + bar + "  1  2 " + bar + "      12"},
      {17, 10, "x  =  " + rule + "-3"},
      {18, 10, "      " + bar + "  1  2 " + bar + "      -4"},
      {19, 10, "      " + bar + "  3  2 " + bar},
      {21, 60, "more..."},
      {23, 5, "Find the value of variable y:"},
      {25, 10, "      " + bar + "  1  7 " + bar},
      {26, 10, "      " + bar + "  3  1 " + bar + "     -20"},
      {27, 10, "y  =  " + rule + "5"},
      {28, 10, "      " + bar + "  1  2 " + bar + "      -4"},
      {29, 10, "      " + bar + "  3  2 " + bar},
      {31, 5, "Answer:  x = -3, y = 5"},
      {32, 60, "end..."},
  });
}

// A unique system at level 3 is solved the same way, with fractions and the problem's letters.
TEST_F(WindowTest, LevelThreeUniqueSystemUsesCramersRule) {
  // D = -2 - 3 = -5, Dx = -1 - 12 = -13 and Dy = 8 - 1 = 7, so both signs turn: 13/5 and -7/5.
  pose(3, kUnique, {2, 3, 1, 1, -1, 4});
  topic54::cramer_problems[0].pair_index = 2;
  // pose has already built the texts with x and y; running this again after the index changes
  // rebuilds them with u and v.
  finish_problem(0, 3);
  EXPECT_EQ(draw_solution(), 33);
  EXPECT_EQ(row_text(13), "     Find the value of variable u:");
  EXPECT_EQ(row_text(17), "          u  =  \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4  =  \xC4\xC4\xC4  =  13/5");
  EXPECT_EQ(row_text(27), "          v  =  \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4  =  \xC4\xC4\xC4  =  -7/5");
  EXPECT_EQ(row_text(31), "     Answer:  u = 13/5, v = -7/5");
  EXPECT_EQ(row_text(32), std::string(60, ' ') + "end...");
}

TEST_F(WindowTest, DependentSystemShowsTwoZeroDeterminants) {
  // Both determinants vanish because the second equation, -6x + 3y = -9, is -3/2 times the first;
  // no quotient is shown, since it would divide by zero.
  pose_special(kDependent, 4, -2, 6);
  EXPECT_EQ(draw_solution(), 22);
  // The highlighted text is 21 wide with its blanks, from column 5 to 25, so the full stop follows
  // at 26.
  expect_text_area({
      {1, 5, "The determinant of this system"},
      {3, 10, bar + "  4  -2 " + bar},
      {4, 10, bar + "        " + bar + "  =  (4)" + dot + "(3) - (-6)" + dot + "(-2) =  12 - 12  =  0"},
      {5, 10, bar + " -6   3 " + bar},
      {7, 5, "is zero. This is a special case of Cramer's rule."},
      {9, 5, "Let us find the determinant for the first variable:"},
      {10, 60, "more..."},
      {13, 10, bar + "  6  -2 " + bar},
      {14, 10, bar + "        " + bar + "  =  (6)" + dot + "(3) - (-9)" + dot + "(-2) =  18 - 18  =  0"},
      {15, 10, bar + " -9   3 " + bar},
      {17, 5, "Since this determinant is also zero, we have the case of"},
      {19, 5, " dependent equations ", true},
      {19, 26, "."},
      {19, 28, "The system has infinitely many solutions."},
      {21, 60, "end..."},
  });
}

TEST_F(WindowTest, InconsistentSystemShowsANonzeroFirstVariableDeterminant) {
  // Lowering the second constant from -3 to -4 leaves D = 0 but makes the first determinant -12 +
  // 16 = 4, and that alone sets this case apart from dependent equations.
  pose_special(kInconsistent, 2, 4, 2);
  EXPECT_EQ(draw_solution(), 22);
  expect_text_area({
      {1, 5, "The determinant of this system"},
      {3, 10, bar + "  2   4 " + bar},
      {4, 10, bar + "        " + bar + "  =  (2)" + dot + "(-6) - (-3)" + dot + "(4) =  -12 + 12  =  0"},
      {5, 10, bar + " -3  -6 " + bar},
      {7, 5, "is zero. This is a special case of Cramer's rule."},
      {9, 5, "Let us find the determinant for the first variable:"},
      {10, 60, "more..."},
      {13, 10, bar + "  2   4 " + bar},
      {14, 10, bar + "        " + bar + "  =  (2)" + dot + "(-6) - (-4)" + dot + "(4) =  -12 + 16  =  4"},
      {15, 10, bar + " -4  -6 " + bar},
      {17, 5, "Since this determinant is a nonzero number, we have the case of"},
      {19, 5, " inconsistent system ", true},
      {19, 26, "."},
      {19, 28, "The system has no solutions."},
      {21, 60, "end..."},
  });
}
