// The worked solutions: every formula under its bar line, by level and by the sign of k, and
// the fixed lines that end every solution.
#include <cstdlib>

#include "topics/topic61/radicals.h"
#include "root_fixture.h"

namespace {

// Each sign is one byte, so an index into a string is also its column. They are joined with +
// because a hex escape swallows the hex digits after it: "\xFB75" would be read as one character.
const std::string kSq = "\xFD", kPm = "\xF1", kRt = "\xFB", kDt = "\xFA";

// The three lines every solution ends with.
std::vector<Item> with_closing_lines(std::vector<Item> items) {
  // Items are row, column and text. With 12 rows in view, row 11 is the last line of the first
  // page and row 23 the last line of the second.
  items.push_back({11, 60, "more..."});
  items.push_back({15, 5, "See also examples in your textbook."});
  items.push_back({23, 60, "end..."});
  return items;
}

}  // namespace

// A bar starts after the root sign and runs to the next space, so 25, the dot and 3 get four
// underscores. The result keeps the length of its input, which lets a bar row share its formula's
// start column. overbar_line overwrites its argument instead of returning the bars.
TEST(RadicalBar, UnderscoresStandOverEveryRadicand) {
  const std::string line = "x = " + kPm + kRt + "75 = " + kPm + kRt + "25" + kDt + "3 = " + kPm + kRt + "5" + kSq + kDt +
                           "3 = " + kPm + "5" + kRt + "3";
  EXPECT_EQ(overbar(line), "      __     ____     ____      _");
  std::string in_place = "a" + kRt + "12 b" + kRt + "3";
  overbar_line(in_place);
  EXPECT_EQ(in_place, "  __   _");
  EXPECT_EQ(overbar("no radical here"), std::string(15, ' '));
  EXPECT_EQ(overbar(""), "");
}

// The 24 text rows make exactly two views of 12. The level is set in the session first because
// worked_solution is called without one.
TEST_F(WindowTest, SolutionIsTwoPagesAtEveryLevel) {
  for (int level = 1; level <= 3; ++level) {
    session.level = static_cast<int16_t>(level);
    EXPECT_EQ(worked_solution(0).rows(), 24);
    EXPECT_EQ(topic61_module().solution_header.at(level).visible_rows, 12);
  }
}

// The right side is b squared times k, here 25 * 3 = 75, and the simplified root is b before the
// root of k.
TEST_F(WindowTest, LevelOneSimplifiesTheRadical) {
  pose(1, 0, 0, 5, 3);
  draw_solution();
  expect_text_area(with_closing_lines({
      {2, 5, "Extracting the square root and simplifying the radical:"},
      {4, 15, "      __     ____     ____      _"},
      {5, 15,
       "x = " + kPm + kRt + "75 = " + kPm + kRt + "25" + kDt + "3 = " + kPm + kRt + "5" + kSq + kDt + "3 = " + kPm + "5" +
           kRt + "3"},
      {7, 5, "              _      _"},
      {8, 5, "Answer:   { 5" + kRt + "3 , -5" + kRt + "3 }"},
  }));
}

// With k = 1 the root is whole, so the step that splits the radicand drops out, and so does the
// bar row above the answer.
TEST_F(WindowTest, LevelOneIntegerRootHasNoAnswerBar) {
  pose(1, 0, 0, 7, 1);
  draw_solution();
  expect_text_area(with_closing_lines({
      {2, 5, "Extracting the square root:"},
      {4, 15, "      __     __"},
      {5, 15, "x = " + kPm + kRt + "49 = " + kPm + kRt + "7" + kSq + " = " + kPm + "7"},
      {8, 5, "Answer:   { 7 , -7 }"},
  }));
}

// A negative right side at any level: the sentence with the actual d, then the fixed lines.
TEST_F(WindowTest, NegativeRightSideHasNoSolutions) {
  struct Case {
    int level, a, c, b, k;
    const char* d;
  };
  // The number in the sentence is b squared times k, such as 81 * -2 = -162; a and c do not enter
  // into it.
  for (const Case& t : {Case{1, 0, 0, 6, -1, "-36"}, Case{2, 0, 4, 9, -2, "-162"}, Case{3, 3, -2, 4, -2, "-32"}}) {
    fresh_screen();
    pose(t.level, t.a, t.c, t.b, t.k);
    draw_solution();
    expect_text_area(with_closing_lines(
        {{3, 5, std::string("This equation has no solutions since ") + t.d + " is a negative number."}}));
  }
}

// A positive c changes sign when it moves: z + 3 becomes z = -3 plus or minus the radical.
TEST_F(WindowTest, LevelTwoSubtractsAPositiveShift) {
  pose(2, 0, 3, 4, 5, 'z');
  draw_solution();
  expect_text_area(with_closing_lines({
      {1, 5, "Step 1. Extracting the square root and simplifying the radical:"},
      {2, 15, "          __     ____     ____      _"},
      {3, 15,
       "z + 3 = " + kPm + kRt + "80 = " + kPm + kRt + "16" + kDt + "5 = " + kPm + kRt + "4" + kSq + kDt + "5 = " + kPm +
           "4" + kRt + "5"},
      {5, 5, "Step 2. Subtracting 3 from both sides of the equation:"},
      {6, 10, "           _"},
      {7, 10, "z = -3 " + kPm + " 4" + kRt + "5"},
      {8, 5, "                   _          _"},
      {9, 5, "Answer:   { -3 + 4" + kRt + "5 , -3 - 4" + kRt + "5 }"},
  }));
}

// The step names 3, not -3, and the moved shift has no minus sign, so the bar in row 6 stands one
// column further left than for c = 3.
TEST_F(WindowTest, LevelTwoAddsTheValueOfANegativeShift) {
  pose(2, 0, -3, 2, 6);
  draw_solution();
  expect_text_area(with_closing_lines({
      {1, 5, "Step 1. Extracting the square root and simplifying the radical:"},
      {2, 15, "          __     ___     ____      _"},
      {3, 15,
       "x - 3 = " + kPm + kRt + "24 = " + kPm + kRt + "4" + kDt + "6 = " + kPm + kRt + "2" + kSq + kDt + "6 = " + kPm +
           "2" + kRt + "6"},
      {5, 5, "Step 2. Adding 3 to both sides of the equation:"},
      {6, 10, "          _"},
      {7, 10, "x = 3 " + kPm + " 2" + kRt + "6"},
      {8, 5, "                  _         _"},
      {9, 5, "Answer:   { 3 + 2" + kRt + "6 , 3 - 2" + kRt + "6 }"},
  }));
}

// With k = 1 both roots are worked out as b - c and -b - c: 4 - 3 = 1 and -4 - 3 = -7.
TEST_F(WindowTest, LevelTwoIntegerRoots) {
  pose(2, 0, 3, 4, 1);
  draw_solution();
  expect_text_area(with_closing_lines({
      {1, 5, "Step 1. Extracting the square root:"},
      {3, 10, "x + 3 = " + kPm + "4"},
      {5, 5, "Step 2. Subtracting 3 from both sides of the equation:"},
      {7, 10, "x = " + kPm + "4 - 3"},
      {9, 20, "Answer:  { 1 , -7 }"},
  }));
  // The second case needs a fresh screen, since the whole text area is compared.
  fresh_screen();
  pose(2, 0, -6, 2, 1);
  draw_solution();
  expect_text_area(with_closing_lines({
      {1, 5, "Step 1. Extracting the square root:"},
      {3, 10, "x - 6 = " + kPm + "2"},
      {5, 5, "Step 2. Adding 6 to both sides of the equation:"},
      {7, 10, "x = " + kPm + "2 + 6"},
      {9, 20, "Answer:  { 8 , 4 }"},
  }));
}

// The answer is a fraction over four rows: bar, numerator, rule, denominator. The rule begins at
// column 28 + 4 = 32, under the numerator, and both are 8 characters wide.
TEST_F(WindowTest, LevelThreeDividesByTheCoefficient) {
  pose(3, 2, 5, 2, 3);
  draw_solution();
  expect_text_area(with_closing_lines({
      {1, 5, "Step 1. Extracting the square root and simplifying:"},
      {2, 10, "           __     ___     ____      _"},
      {3, 10,
       "2x + 5 = " + kPm + kRt + "12 = " + kPm + kRt + "4" + kDt + "3 = " + kPm + kRt + "2" + kSq + kDt + "3 = " + kPm +
           "2" + kRt + "3"},
      {4, 5, "                                                    _"},
      {5, 5, "Step 2. Subtracting 5 from both sides:  2x = -5 " + kPm + " 2" + kRt + "3"},
      {7, 5, "Step 3. Dividing by 2:"},
      {7, 32, "       _"},
      {8, 32, "-5 " + kPm + " 2" + kRt + "3"},
      {9, 28, "x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
      {10, 35, "2"},
  }));
}

// The space in place of the minus keeps the numerator 8 wide, so its bar stays put. The step 2
// line has no such space.
TEST_F(WindowTest, LevelThreeNegativeShiftPrintsASpaceForItsSign) {
  pose(3, 3, -5, 2, 7, 'u');
  draw_solution();
  expect_text_area(with_closing_lines({
      {1, 5, "Step 1. Extracting the square root and simplifying:"},
      {2, 10, "           __     ___     ____      _"},
      {3, 10,
       "3u - 5 = " + kPm + kRt + "28 = " + kPm + kRt + "4" + kDt + "7 = " + kPm + kRt + "2" + kSq + kDt + "7 = " + kPm +
           "2" + kRt + "7"},
      {4, 5, "                                            _"},
      {5, 5, "Step 2. Adding 5 to both sides:  3u = 5 " + kPm + " 2" + kRt + "7"},
      {7, 5, "Step 3. Dividing by 3:"},
      {7, 32, "       _"},
      {8, 32, " 5 " + kPm + " 2" + kRt + "7"},
      {9, 28, "u = \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
      {10, 35, "3"},
  }));
}

// Every solution any clock gives stays inside the 70 columns of the text area.
TEST_F(WindowTest, EverySolutionFitsItsWindow) {
  // Odd clocks up to 9999 give 5000 sets a level.
  for (int level = 1; level <= 3; ++level)
    for (std::time_t clock = 1; clock < 10000; clock += 2) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        // draw_solution shows problem 0, so each problem is swapped into that slot and back
        // afterwards.
        std::swap(topic61::root_problems[0], topic61::root_problems[i]);
        draw_solution();
        for (int row = 0; row < 24; ++row)
          ASSERT_LT(row_text(row).size(), 70u) << "level " << level << ", clock " << clock << ", row " << row;
        // Closed on every pass, so windows do not pile up over the thousands of draws.
        win_close(handle);
        std::swap(topic61::root_problems[0], topic61::root_problems[i]);
      }
    }
}
