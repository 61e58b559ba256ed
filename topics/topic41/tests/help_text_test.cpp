/*
 * Opens topic41's help at each of the three levels and compares the resulting window with the
 * expected page size, height and text. Levels 1 and 2 share their definition lines, so those cases
 * supply just their own example, while level 3 spells out its whole text. The expected rows count
 * from the top of the text, not from the screen.
 */
#include "pair_fixture.h"

using HelpTest = WindowTest;

namespace {

// Puts the example after the common lines, so the list is not in row order: row 15 comes before
// rows 9 to 13. Each item carries its own row and column.
std::vector<Item> definition_with(const std::vector<Item>& example) {
  std::vector<Item> items = {
      {1, 1, "An ordered pair of numbers (m,n) is a solution"},
      {3, 1, "of an equation  ax + by = c ,if a substitution"},
      {5, 1, "x = m  and  y = n  satisfies this equation."},
      {7, 40, "more..."},
      {15, 41, "end..."},
  };
  items.insert(items.end(), example.begin(), example.end());
  return items;
}

}  // namespace

// Two pages of eight rows in a window under the problem boxes, not yet shown.
TEST_F(HelpTest, LevelOneDefinesASolutionWithIntegers) {
  const HelpWindow help = open_help(1);
  EXPECT_EQ(help.page, 8);
  EXPECT_EQ(help.height, 16);
  const Window& w = window();
  // Inside the frame, rows 12 to 21 leave 8 text rows and columns 27 to 76 leave 48, which matches
  // the page size and cols.
  EXPECT_EQ((std::vector<int>{w.top, w.left, w.bottom, w.right}), (std::vector<int>{12, 27, 21, 76}));
  EXPECT_STREQ(w.title, " Help Screen ");
  EXPECT_EQ(w.rows, 16);
  EXPECT_EQ(w.cols, 48);
  EXPECT_EQ(w.view_row, 0);
  EXPECT_EQ(w.flags & kWinShown, 0) << "the viewer shows it";
  expect_text_area(definition_with({
      {9, 4, "For example,  (2,-5)  is a solution of"},
      {11, 4, "the equation  -3x + 2y = -16  since"},
      {13, 4, "-3(2) + 2(-5) = -16  is true."},
  }));
}

TEST_F(HelpTest, LevelTwoDefinesASolutionWithFractions) {
  const HelpWindow help = open_help(2);
  EXPECT_EQ(help.height, 16);
  expect_text_area(definition_with({
      {9, 2, "For example,  (-2/3,-1/2)  is a solution of"},
      {11, 2, "the equation  -3x + 2y = 1  since"},
      {13, 2, "-3(-2/3) + 2(-1/2) = 1  is true."},
  }));
}

TEST_F(HelpTest, LevelThreeCompletesAPairStepByStep) {
  const HelpWindow help = open_help(3);
  EXPECT_EQ(help.page, 8);
  // Three pages of 8 rows, hence "more..." on rows 7 and 15 and "end..." on row 23.
  EXPECT_EQ(help.height, 24);
  EXPECT_EQ(window().rows, 24);
  expect_text_area({
      {0, 1, "When a number is given for one of the"},
      {2, 1, "variables, substitute this number into"},
      {4, 1, "the equation for that variable, and then"},
      {6, 1, "solve for the other variable."},
      {7, 40, "more..."},
      {9, 1, "For example, let us complete  (-2/3,   )"},
      {11, 1, "for  -3x + 2y = 1 :"},
      {13, 2, "-3(-2/3) + 2y = 1"},
      {13, 23, " substituting x = -2/3 ", true},
      {15, 40, "more..."},
      {17, 2, "2 + 2y = 1"},
      {17, 18, " simplifying ", true},
      {19, 4, "2y = -1"},
      {19, 18, " addition property ", true},
      {21, 4, "y = -1/2"},
      {21, 18, " multiplication property ", true},
      {23, 41, "end..."},
  });
}
