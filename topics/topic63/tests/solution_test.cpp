#include <set>
#include <utility>

#include "square_fixture.h"

namespace {

using namespace topic63;

// The last step of levels 2 and 3 with its page markers.
std::vector<Item> last_step(const char* heading, const std::string& square) {
  return {{11, 60, "more..."},
          {13, 5, heading},
          {15, 10, square},
          {18, 5, "See also examples in your textbook."},
          {23, 60, "end..."}};
}

using SolutionTest = WindowTest;

TEST_F(SolutionTest, LevelOneIsOnePage) {
  pose(1, 1, -10, 0);
  EXPECT_EQ(draw_solution(), 12);
  expect_rows({{1, 5, "Add 25 to both sides of the equation:"},
               {3, 10, "x\xFD - 10x + 25 = 25"},
               {5, 5, "Write the left side of the previous eqation as a perfect square:"},
               {7, 10, "(x - 5)\xFD = 25"},
               {9, 5, "See also examples in your textbook."},
               {11, 60, "end..."}});
}

TEST_F(SolutionTest, LevelTwoAddsTheSquareOfHalfTheCoefficient) {
  pose(2, 1, 3, -5);
  EXPECT_EQ(draw_solution(), 24);
  expect_rows(with({{1, 5, "Add 5 to both sides of the equation:"},
                    {3, 10, "x\xFD + 3x = 5"},
                    {5, 5, "Add (3/2)\xFD to both sides:"},
                    {7, 10, "x\xFD + 3x + 9/4 = 5 + 9/4 = 29/4"}},
                   last_step("Write the left side as a perfect square:", "(x + 3/2)\xFD =  29/4")));
  // An even coefficient: the half is a whole number.
  fresh_screen();
  pose(2, 1, -4, 3);
  draw_solution();
  expect_rows(with({{1, 5, "Subtract 3 from both sides of the equation:"},
                    {3, 10, "x\xFD - 4x = -3"},
                    {5, 5, "Add 2\xFD to both sides:"},
                    {7, 10, "x\xFD - 4x + 4 = -3 + 4 = 1"}},
                   last_step("Write the left side as a perfect square:", "(x - 2)\xFD =  1")));
}

// The fractions of Steps 2 and 3 keep their denominators A, A² and 4A²; the square is reduced.
TEST_F(SolutionTest, LevelThreeDividesByTheLeadingCoefficientFirst) {
  struct Case {
    int a, b, c;
    std::vector<Item> rows;
  };
  const Case cases[] = {
      {3, -5, 2,
       with({{1, 5, "Step 1. Subtract 2 from both sides of the equation:"},
             {3, 10, "3x\xFD - 5x = -2"},
             {5, 5, "Step 2. Divide both sides by 3:      x\xFD - (5/3)x = -2/3"},
             {7, 5, "Step 3. Add (5/6)\xFD to both sides of the equation:"},
             {9, 10, "x\xFD - (5/3)x + 25/36 = -2/3 + 25/36 = 1/36"}},
            last_step("Step 4. Write the left side as a perfect square:", "(x - 5/6)\xFD =  1/36"))},
      // A divides C: a whole right side, its plus sign a blank.
      {2, 3, -4,
       with({{1, 5, "Step 1. Add 4 to both sides of the equation:"},
             {3, 10, "2x\xFD + 3x = 4"},
             {5, 5, "Step 2. Divide both sides by 2:      x\xFD + (3/2)x =  2"},
             {7, 5, "Step 3. Add (3/4)\xFD to both sides of the equation:"},
             {9, 10, "x\xFD + (3/2)x + 9/16 =  2 + 9/16 = 41/16"}},
            last_step("Step 4. Write the left side as a perfect square:", "(x + 3/4)\xFD =  41/16"))},
      // An even B: the square added is (B/2)²/A², and the result reduces at the end.
      {3, 4, 1,
       with({{1, 5, "Step 1. Subtract 1 from both sides of the equation:"},
             {3, 10, "3x\xFD + 4x = -1"},
             {5, 5, "Step 2. Divide both sides by 3:      x\xFD + (4/3)x = -1/3"},
             {7, 5, "Step 3. Add (2/3)\xFD to both sides of the equation:"},
             {9, 10, "x\xFD + (4/3)x + 4/9 = -1/3 + 4/9 = 1/9"}},
            last_step("Step 4. Write the left side as a perfect square:", "(x + 2/3)\xFD =  1/9"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " " << c.b << " " << c.c);
    fresh_screen();
    pose(3, c.a, c.b, c.c);
    EXPECT_EQ(draw_solution(), 24);
    expect_rows(c.rows);
  }
}

// Every clock at every level: the solution stays inside its text area (a longer line would run
// on at the start of the next row) and ends with the correct choice.
TEST_F(SolutionTest, EverySolutionFitsItsTextArea) {
  for (int level = 1; level <= 3; ++level) {
    const std::set<int> rows = level == 1   ? std::set<int>{1, 3, 5, 7, 9, 11}
                               : level == 2 ? std::set<int>{1, 3, 5, 7, 11, 13, 15, 18, 23}
                                            : std::set<int>{1, 3, 5, 7, 9, 11, 13, 15, 18, 23};
    const int square_row = level == 1 ? 7 : 15;
    for (int clock = 1; clock < 10000; clock += 2) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        std::swap(square_problems[0], square_problems[i]);
        std::swap(problem_set.problems[0], problem_set.problems[i]);
        fresh_screen();
        const int height = draw_solution();
        for (int r = 0; r < height; ++r) {
          ASSERT_LE(row_text(r).size(), static_cast<size_t>(window().cols)) << row_text(r);
          ASSERT_EQ(row_text(r).empty(), rows.count(r) == 0) << "row " << r << ": " << row_text(r);
        }
        const Problem& p = problem_set.problems[0];
        ASSERT_EQ(row_text(square_row).substr(10), p.choices[p.correct_choice][0]);
      }
    }
  }
}

}  // namespace
