/*
 * Poses chosen factorings, draws the worked solution and compares its rows with the expected text,
 * then sweeps generated sets to check the layout in general. The pose calls must come before
 * draw_solution, which works from the problem in place, and a second drawing in the same test
 * needs fresh_screen between the two. Full comparisons append the shared closing lines; partial
 * ones list just the rows that differ in an interesting way.
 */
#include <set>
#include <utility>

#include "factoring_fixture.h"

namespace {

using namespace topic62;

// The lines every solution ends with, around its answer.
std::vector<Item> closing(const std::string& first, const std::string& second) {
  // With 12 rows on view, row 11 ends the first page and row 23 the second, which is where the two
  // marks stand. The answer carries a blank at each side, and true marks it as highlighted.
  return {{11, 60, "more..."},
          {14, 5, "Answer:"},
          {14, 14, " " + first + ", " + second + " ", true},
          {17, 5, "If you want to review factoring, use section FACTORING TRINOMIALS."},
          {19, 5, "See also examples in your textbook."},
          {23, 60, "end..."}};
}

using SolutionTest = WindowTest;

TEST_F(SolutionTest, CommonFactorIsTakenOut) {
  // The greatest common factor of 12 and 30 is 6, leaving 2x + 5 and the root -5/2.
  pose_common_factor(12, 30);
  EXPECT_EQ(draw_solution(), 24);
  expect_rows(with({{1, 5, "Step 1. Factoring out the greatest common factor:"},
                    {3, 20, "12x\xFD + 30x = 6x(2x + 5)"},
                    {5, 5, "Step 2. Using the Zero Product Property:"},
                    {7, 17, "6x = 0          2x + 5 = 0"},
                    {9, 18, "x = 0"},
                    {9, 35, "x = -5/2"}},
                   closing("x = 0", "x = -5/2")));
}

// Signs come from the values: a negative B and a factor whose constant is 1.
TEST_F(SolutionTest, CommonFactorWithNegativeMiddleTerm) {
  pose_common_factor(12, -6);
  draw_solution();
  // The final false lets the solution draw rows that are not listed here, such as the step
  // headings.
  expect_rows({{3, 20, "12x\xFD - 6x = 6x(2x - 1)"},
               {7, 17, "6x = 0          2x - 1 = 0"},
               {9, 18, "x = 0"},
               {9, 35, "x = 1/2"},
               {14, 5, "Answer:"},
               {14, 14, " x = 0, x = 1/2 ", true}},
              false);
}

TEST_F(SolutionTest, MonicTrinomialSplitsTheMiddleTermBySumAndProduct) {
  // The two arguments are the constants of the factors: 2 + 3 gives the middle coefficient 5, 2 *
  // 3 the constant 6, and the roots are their negatives.
  pose_monic(2, 3);
  EXPECT_EQ(draw_solution(), 24);
  expect_rows(with({{1, 5, "Step 1. Factoring the left side:"},
                    {3, 7, "x\xFD + 5x + 6 = x\xFD + (2 + 3)x + (2)\xFA(3) = (x + 2)\xFA(x + 3)"},
                    {5, 5, "Step 2. Using the Zero Product Property:"},
                    {7, 15, "x + 2 = 0          x + 3 = 0"},
                    {9, 17, "x = -2"},
                    {9, 36, "x = -3"}},
                   closing("x = -2", "x = -3")));
  // A middle coefficient of 1 or -1 shows no digit.
  fresh_screen();
  pose_monic(3, -2);
  draw_solution();
  expect_rows({{3, 7, "x\xFD + x - 6 = x\xFD + (3 - 2)x + (3)\xFA(-2) = (x + 3)\xFA(x - 2)"},
               {7, 15, "x + 3 = 0          x - 2 = 0"}},
              false);
  fresh_screen();
  // -4 + 3 = -1 gives the bare "- x", and -4 * 3 = -12 the constant.
  pose_monic(-4, 3);
  draw_solution();
  expect_rows({{3, 7, "x\xFD - x - 12 = x\xFD + (-4 + 3)x + (-4)\xFA(3) = (x - 4)\xFA(x + 3)"}}, false);
}

TEST_F(SolutionTest, GroupingFactorsTwoGroups) {
  // Poses (2x - 3)(3x + 5). The x terms are 2 * 5 = 10 and -3 * 3 = -9, which sum to 1; the first
  // group gives up 2x and the second -3, leaving 3x + 5 in both.
  pose_grouping(2, -3, 3, 5);
  EXPECT_EQ(draw_solution(), 24);
  expect_rows(with({{1, 5, "Step 1. Factoring the left side by grouping:"},
                    {3, 10, "6x\xFD + x - 15 = (6x\xFD + 10x) + (-9x - 15) ="},
                    {5, 8, "= 2x(3x + 5) - 3(3x + 5) = (2x - 3)\xFA(3x + 5)"},
                    {7, 5, "Step 2. Using the Zero Product Property:"},
                    {9, 15, "2x - 3 = 0          3x + 5 = 0"},
                    {11, 16, "x = 3/2"},
                    {11, 37, "x = -5/3"}},
                   closing("x = 3/2", "x = -5/3")));
}

// A constant of 1 or -1 in the first factor shows the second group's factor as a bare sign;
// a middle coefficient other than 1 keeps its digit.
TEST_F(SolutionTest, GroupingWithAUnitConstantShowsTheBareSign) {
  pose_grouping(2, 1, 3, 5);
  draw_solution();
  expect_rows({{3, 10, "6x\xFD + 13x + 5 = (6x\xFD + 10x) + (3x + 5) ="},
               {5, 8, "= 2x(3x + 5) + (3x + 5) = (2x + 1)\xFA(3x + 5)"},
               {11, 16, "x = -1/2"},
               {11, 37, "x = -5/3"},
               {11, 60, "more..."}},
              false);
  fresh_screen();
  // Here the x terms are 3 * 1 = 3 and -1 * 2 = -2, so the middle coefficient is 1 while the
  // second group is negative.
  pose_grouping(3, -1, 2, 1);
  draw_solution();
  expect_rows({{3, 10, "6x\xFD + x - 1 = (6x\xFD + 3x) + (-2x - 1) ="},
               {5, 8, "= 3x(2x + 1) - (2x + 1) = (3x - 1)\xFA(2x + 1)"}},
              false);
}

// Every clock at every level: the solution stays inside its text area (a longer line would run
// on at the start of the next row) and repeats the correct choice in its answer.
TEST_F(SolutionTest, EverySolutionFitsItsTextArea) {
  for (int level = 1; level <= 3; ++level) {
    // The same rows carry text at all three levels. At levels 1 and 2 row 11 holds just the page
    // mark; at level 3 it holds the roots too.
    const std::set<int> rows = {1, 3, 5, 7, 9, 11, 14, 17, 19, 23};
    for (int clock = 1; clock < 10000; clock += 2) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        // Brings problem i to slot 0, the one drawn and checked below. Both arrays must swap
        // together, since one holds the factors and the other the choices of the same problem.
        // Later slots are still untouched when their turn comes, so each problem is drawn once.
        std::swap(factoring_problems[0], factoring_problems[i]);
        std::swap(problem_set.problems[0], problem_set.problems[i]);
        fresh_screen();
        draw_solution();
        for (int r = 0; r < 24; ++r) {
          ASSERT_LE(row_text(r).size(), static_cast<size_t>(window().cols)) << row_text(r);
          // Each text row but the last is followed by a blank one, so a line that runs over shows
          // up as text in a row that should be empty.
          ASSERT_EQ(row_text(r).empty(), rows.count(r) == 0) << "row " << r << ": " << row_text(r);
        }
        const Problem& p = problem_set.problems[0];
        const Texts& correct = p.choices[p.correct_choice];
        // Column 14 is where the answer starts. It is drawn with a trailing blank, but row_text
        // drops trailing blanks, so the expected string has none.
        ASSERT_EQ(row_text(14).substr(14), " " + correct[0] + ", " + correct[1]);
      }
    }
  }
}

}  // namespace
