/*
 * Poses systems with chosen coefficients, draws their worked solutions and compares the window
 * with expected rows, columns and reverse video. Level 1 solves the equation that has a
 * coefficient 1, while the higher levels solve the first equation as a fraction, and dependent or
 * inconsistent systems stop early with a verdict. Each test poses before it draws, because drawing
 * works from the posed system. Tests with several cases also clear the screen between them. Some
 * expectations list the whole text and others just the rows that a case is about.
 */
#include "system_fixture.h"

namespace {

// Builds a fraction bar of n characters, whose length the expected rows state explicitly.
std::string bar(int n) { return std::string(static_cast<size_t>(n), '\xC4'); }

// Pages have 13 rows, so marks fall on rows 12 and 25. Row 38 is the last of 39 and takes the end
// mark instead of another page mark.
const std::vector<Item> page_marks_39 = {{12, 60, "more..."}, {25, 60, "more..."}, {38, 60, "end..."}};

// The check's constants repeated, with their two marks.
std::vector<Item> checked(int row, int c1, int c2) {
  // The second mark stands at column 42 as long as the constants end by then. With 3 and 5 the
  // text is 30 characters long from column 6 and ends well before it.
  return {{row, 6, format("%d = %d                    %d = %d", c1, c1, c2, c2)},
          {row, 15, " right ", true},
          {row, 42, " right ", true}};
}

using SolutionTest = WindowTest;

// x + (-4)y = 3 over 2x + 3y = 5: solve the first equation for x, the whole text.
TEST_F(SolutionTest, CoefficientOneInFirstEquationSolvesItForTheFirstVariable) {
  // The six numbers are a, b and c of the first equation, then of the second. Substituting x = 3 +
  // 4y gives 3 - 2 * (-4) = 11 for y and 5 - 2 * 3 = -1 on the right, so y = -1/11 and x = 3 -
  // 4/11 = 29/11.
  pose(1, kUniqueSystem, {1, -4, 3, 2, 3, 5});
  EXPECT_EQ(draw_solution(), 39);
  // The value texts begin with a space of their own, which is why the solution line shows two
  // spaces before x and three before y. In the check, x stands without a factor because its
  // coefficient is 1.
  expect_rows(with(with({{1, 5, "Step 1. Let us solve the first equation for x:"},
                         {3, 10, "x = 3 + 4y"},
                         {5, 5, "Step 2. Substitute this expression into the second equation:"},
                         {7, 10, "2\xFA(3 + 4y) + 3y = 5"},
                         {9, 5, "Step 3. Solve the equation from Step 2:"},
                         {11, 10, "6 + 8y + 3y = 5"},
        {11, 33, " simplifying ", true},
                         {11, 33, " simplifying ", true},
                         {14, 10, "11y = -1"},
                         {16, 10, " y = -1/11"},
                         {18, 5, "Step 4. Substitute this result into the equation from Step 1:"},
                         {20, 10, "x = 3 + 4\xFA(-1/11) = 29/11"},
                         {23, 5, "The solution:"},
                         {23, 20, "  x = 29/11,   y = -1/11 ", true},
                         {27, 5, "Step 5. Check the solution:"},
                         {29, 3, "(29/11) - 4\xFA(-1/11) = 3 (?)     2\xFA(29/11) + 3\xFA(-1/11) = 5 (?)"},
                         {35, 5, "You can find more examples in your textbook."}},
                        checked(31, 3, 5)),
                   page_marks_39),
              true);
}

// The other three places of the coefficient 1: which equation is solved for which variable,
// where the expression goes, and which value stands alone in the check.
TEST_F(SolutionTest, OtherCoefficientOnesChooseEquationAndVariable) {
  struct Case {
    const char* name;
    // The list does not own its numbers. They live as long as the local cases array, so a Case
    // must not be copied to somewhere that outlives it.
    std::initializer_list<int> coefficients;
    std::vector<Item> rows;
  };
  // The second case is the system of the test above with its equations swapped: the algebra stays
  // the same, while the words first and second and the order of the checks change. The third and
  // fourth cases form such a pair for y, with 4 + 3 * 5 = 19 and -1 - 5 * 2 = -11. In the last
  // case -5 + 3 * 2 leaves 1, which is still written out as 1y.
  const Case cases[] = {
      {"second equation for x",
       {2, 3, 5, 1, -4, 3},
       {{1, 5, "Step 1. Let us solve the second equation for x:"},
        {3, 10, "x = 3 + 4y"},
        {5, 5, "Step 2. Substitute this expression into the first equation:"},
        {7, 10, "2\xFA(3 + 4y) + 3y = 5"},
        {11, 10, "6 + 8y + 3y = 5"},
        {11, 33, " simplifying ", true},
        {14, 10, "11y = -1"},
        {16, 10, " y = -1/11"},
        {20, 10, "x = 3 + 4\xFA(-1/11) = 29/11"},
        {29, 3, "2\xFA(29/11) + 3\xFA(-1/11) = 5 (?)     (29/11) - 4\xFA(-1/11) = 3 (?)"}}},
      {"first equation for y",
       {-3, 1, 2, 4, 5, -1},
       {{1, 5, "Step 1. Let us solve the first equation for y:"},
        {3, 10, "y = 2 + 3x"},
        {5, 5, "Step 2. Substitute this expression into the second equation:"},
        {7, 10, "4x + 5\xFA(2 + 3x) = -1"},
        {11, 10, "4x + 10 + 15x = -1"},
        {11, 33, " simplifying ", true},
        {14, 10, "19x = -11"},
        {16, 10, " x = -11/19"},
        {20, 10, "y = 2 + 3\xFA(-11/19) = 5/19"},
        {29, 3, "-3\xFA(-11/19) + (5/19) = 2 (?)     4\xFA(-11/19) + 5\xFA(5/19) = -1 (?)"}}},
      {"second equation for y",
       {4, 5, -1, -3, 1, 2},
       {{1, 5, "Step 1. Let us solve the second equation for y:"},
        {3, 10, "y = 2 + 3x"},
        {5, 5, "Step 2. Substitute this expression into the first equation:"},
        {7, 10, "4x + 5\xFA(2 + 3x) = -1"},
        {11, 10, "4x + 10 + 15x = -1"},
        {11, 33, " simplifying ", true},
        {14, 10, "19x = -11"},
        {16, 10, " x = -11/19"},
        {20, 10, "y = 2 + 3\xFA(-11/19) = 5/19"},
        {29, 3, "4\xFA(-11/19) + 5\xFA(5/19) = -1 (?)     -3\xFA(-11/19) + (5/19) = 2 (?)"}}},
      {"a negative product starts the simplified line",
       {1, -2, -4, 3, -5, 7},
       {{7, 10, "3\xFA(-4 + 2y) - 5y = 7"}, {11, 10, "-12 + 6y - 5y = 7"},
        {11, 33, " simplifying ", true},
        {14, 10, "1y = 19"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_screen();
    pose(1, kUniqueSystem, c.coefficients);
    draw_solution();
    // With false, rows that the case does not list are left unchecked.
    expect_rows(c.rows, false);
  }
}

// 2x - 3y = -5 over 5x + 2y = 3 at level 2: the first equation solved for x as a fraction.
TEST_F(SolutionTest, FractionDisplaySolvesFirstEquationOverItsCoefficient) {
  // Here x = (-5 + 3y)/2. Multiplying the second equation by 2 clears the fraction: 5(-5 + 3y) +
  // 4y = 6, then 19y = 31. Putting 31/19 back gives (-2/19)/2 = -1/19.
  pose(2, kUniqueSystem, {2, -3, -5, 5, 2, 3});
  EXPECT_EQ(draw_solution(), 39);
  expect_rows(with(with({{1, 5, "Step 1. Solve the first equation for x:"},
                         {3, 10, "    -5 + 3y"},
                         {4, 10, "x = " + bar(7)},
                         {5, 10, "       2"},
                         {7, 5, "Step 2. Substitute this expression into the second equation:"},
                         {9, 10, "    -5 + 3y"},
                         {10, 10, " 5\xFA(" + bar(7) + ") + 2y = 3"},
                         {11, 10, "       2"},
                         {14, 5, "Step 3. Solve the equation from Step 2:"},
                         {16, 10, "5\xFA(-5 + 3y) + 4y = 6"},
                         {16, 38, " multiplying by 2 ", true},
                         {18, 10, "-25 + 15y + 4y = 6"},
                         {18, 38, " simplifying ", true},
                         {20, 10, "19y = 31"},
                         {22, 12, " y = 31/19"},
                         {27, 5, "Step 4. Substitute this value into the equation from Step 1:"},
                         {29, 5, "    -5 + 3\xFA(31/19)"},
                         {30, 5, "x = " + bar(15) + " = -1/19"},
                         {30, 40, "  x = -1/19,   y = 31/19 ", true},
                         {31, 5, "           2"},
                         {33, 5, "Step 5. Check the solution:"},
                         {35, 3, "2\xFA(-1/19) - 3\xFA(31/19) = -5 (?)     5\xFA(-1/19) + 2\xFA(31/19) = 3 (?)"}},
                        checked(37, -5, 3)),
                   page_marks_39),
              true);
}

TEST_F(SolutionTest, NegativeFirstCoefficientStandsUnderTheBars) {
  // The divisor keeps its sign below the bar instead of passing it to the numerator. Multiplying
  // by -3 therefore turns -4y into 12y and the constant 1 into -3.
  pose(2, kUniqueSystem, {-3, 2, 4, 5, -4, 1});
  draw_solution();
  expect_rows({{5, 10, "      -3"},
               {11, 10, "      -3"},
               {16, 10, "5\xFA(4 - 2y) + 12y = -3"},
               {16, 38, " multiplying by -3 ", true},
               {31, 5, "          -3"}},
              false);
}

// At level 3 long fractions make the two checks wider than the window: the second one goes
// on the next row instead of running off the edge.
TEST_F(SolutionTest, ChecksTooWideForOneRowStandOnTwo) {
  // The determinant is -72 - 35 = -107. Each check comes to 37 characters; with 5 spaces between
  // them and the start at column 3 they would need 82 columns, more than the 70 text columns that
  // the layout sets.
  pose(3, kUniqueSystem, {-8, -7, 15, -5, 9, -5});
  EXPECT_EQ(draw_solution(), 39);
  expect_rows({{30, 5, "x = " + bar(15) + " = -100/107"},
               {30, 40, "  x = -100/107,   y = -115/107 ", true},
               {35, 3, "-8\xFA(-100/107) - 7\xFA(-115/107) = 15 (?)"},
               {36, 3, "-5\xFA(-100/107) + 9\xFA(-115/107) = -5 (?)"}},
              false);
  // The second check takes the row that is otherwise blank, so the constants stay on row 37 and
  // the height does not change.
  expect_rows(checked(37, 15, -5), false);
}

// Both constants negative with two digits: the second pair ends past the usual place of its
// mark, which then follows it instead of covering its digits.
TEST_F(SolutionTest, SecondMarkMakesRoomForWideConstants) {
  // Each pair is 9 characters wide and 20 spaces part them, so the text fills 38 columns from
  // column 6 and the mark moves from 42 to 44.
  pose(3, kUniqueSystem, {2, 3, -15, 5, -4, -12});
  draw_solution();
  expect_rows({{37, 6, "-15 = -15                    -12 = -12"},
               {37, 15, " right ", true},
               {37, 44, " right ", true}},
              false);
}

TEST_F(SolutionTest, SpecialSystemsEndAfterTheThirdStep) {
  struct Case {
    SystemKind kind;
    std::initializer_list<int> coefficients;
    std::vector<Item> rows;
  };
  // In the dependent case the second equation times 6 has 36y - 36y on the left and 72 on both
  // sides, which leaves 0 = 0. In the inconsistent case multiplying by -2 gives 18 + 12y - 12y =
  // 0, which leaves 0 = -18.
  const Case cases[] = {
      {kDependentSystem,
       {6, 4, -8, -9, -6, 12},
       {{1, 5, "Step 1. Solve the first equation for x:"},
        {3, 10, "     -8 - 4y"},
        {4, 10, "x = " + bar(8)},
        {5, 10, "        6"},
        {7, 5, "Step 2. Substitute this expression into the second equation:"},
        {9, 10, "     -8 - 4y"},
        {10, 10, "-9\xFA(" + bar(8) + ") - 6y = 12"},
        {11, 10, "        6"},
        {14, 5, "Step 3. Solve the equation from Step 2:"},
        {16, 10, "-9\xFA(-8 - 4y) - 36y = 72"},
        {16, 38, " multiplying by 6 ", true},
        {18, 10, "72 + 36y - 36y = 72"},
        {18, 38, " simplifying ", true},
        {20, 10, "0 = 0"},
        {22, 5, "  dependent  system  ", true},
        {24, 5, "See your textbook for more examples."},
        {12, 60, "more..."},
        {25, 60, "end..."}}},
      {kInconsistentSystem,
       {-2, -4, 6, 3, 6, 0},
       {{3, 10, "      6 + 4y"},
        {5, 10, "       -2"},
        {10, 10, " 3\xFA(" + bar(8) + ") + 6y = 0"},
        {20, 10, "0 = -18"},
        {22, 5, "  inconsistent  system  ", true},
        {25, 60, "end..."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fresh_screen();
    pose(3, c.kind, c.coefficients);
    // Two pages of 13 rows are enough here, as there is no value to put back or to check.
    EXPECT_EQ(draw_solution(), 26);
    // The dependent case lists its whole text; the inconsistent one lists only some of its rows,
    // so it cannot be compared in full.
    expect_rows(c.rows, c.kind == kDependentSystem);
  }
}

TEST_F(SolutionTest, HeightFollowsLevelAndKind) {
  pose(3, kUniqueSystem, {2, -3, -5, 5, 2, 3});
  // The height is read from the worked solution itself, without drawing it.
  EXPECT_EQ(worked_solution(0).rows(), 39);
  pose(3, kInconsistentSystem, {-2, -4, 6, 3, 6, 0});
  EXPECT_EQ(worked_solution(0).rows(), 26);
  // The kind of an earlier level-3 set means nothing at level 2.
  session.level = 2;
  // Only the level has changed and the posed kind is still inconsistent, so a height chosen by
  // kind alone would be 26.
  EXPECT_EQ(worked_solution(0).rows(), 39);
}

}  // namespace
