/*
 * Checks the help text of levels 1 to 3 cell position by cell position. Each level's test opens
 * the help, checks the window's shape, then compares its text with a list of items joined from
 * boxed formulas, the level's own lines and a shared closing. Rows count from 0 over both pages,
 * so 0 to 14 are the first page and 15 to 29 the second.
 */
#include "line_fixture.h"

namespace {

std::string rule(int n) { return std::string(n, '\xC4'); }
// A formula with a blank row of equal width above and below, all three flagged: boxed(2, 18, " ax
// + by = c ") covers rows 2 to 4, columns 18 to 30.
std::vector<Item> boxed(int row, int col, const std::string& formula) {
  return {{row, col, std::string(formula.size(), ' '), true}, {row + 1, col, formula, true},
          {row + 2, col, std::string(formula.size(), ' '), true}};
}
// Joins item lists in order. A bare braced list can't be an operand of +, so callers spell out
// std::vector<Item>.
std::vector<Item> operator+(std::vector<Item> a, const std::vector<Item>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The end of the second page, the same at each level; "end..." stands on the last of the 30 rows.
const std::vector<Item> closing = {
    {26, 1, "You can find more examples in your"},
    {27, 1, "textbook."},
    {29, 33, "end..."},
};

}  // namespace

class HelpTest : public WindowTest {
 protected:
  // Two pages of 15 rows in a window at rows 5..21, columns 36..77, not yet shown.
  void expect_help_window(const HelpWindow& help) {
    EXPECT_EQ(help.page, 15);
    EXPECT_EQ(help.height, 30);
    const Window& w = window();
    // The rectangle includes the border: 17 rows by 42 columns outside leave 15 by 40 inside, one
    // page at full text width.
    EXPECT_EQ((std::vector<int>{w.top, w.left, w.bottom, w.right}), (std::vector<int>{5, 36, 21, 77}));
    EXPECT_STREQ(w.title, " Help Screen ");
    EXPECT_EQ(w.rows, 30);
    EXPECT_EQ(w.cols, 40);
    EXPECT_EQ(w.view_row, 0);
    EXPECT_EQ(w.flags & kWinShown, 0) << "the viewer shows it";
  }
};

// The example is slope 2/3 with intercept 5: times 3 it becomes 3y = 2x + 15, then -2x + 3y = 15.
TEST_F(HelpTest, LevelOneShowsTheSlopeInterceptForm) {
  expect_help_window(open_help(1));
  expect_text_area(std::vector<Item>{{2, 1, "Standard Form:"}} + boxed(2, 18, " ax + by = c ") +
                   std::vector<Item>{{6, 1, "Slope-Intercept Form:"}} + boxed(6, 25, " y = mx + b ") +
                   std::vector<Item>{
                       {10, 1, "where m is a slope and b is"},
                       {11, 1, "a y-intercept."},
                       {14, 33, "more..."},
                       {16, 1, "For example, find the equation of"},
                       {17, 1, "the line that has a slope of 2/3"},
                       {18, 1, "and y-intercept of 5."},
                       {20, 2, "y = (2/3)x + 5"},
                       {20, 17, " slope-intercept form ", true},
                       {22, 2, "3y = 2x + 15"},
                       {22, 17, " multiplying by 3 ", true},
                       {24, 2, "-2x + 3y = 15"},
                       {24, 17, " standard form ", true},
                   } +
                   closing);
}

// The notes start at column 22, further right than at level 1, because "y + 4 = (3/5)(x - 2)"
// fills columns 1 to 20.
TEST_F(HelpTest, LevelTwoShowsThePointSlopeForm) {
  expect_help_window(open_help(2));
  expect_text_area(std::vector<Item>{{2, 1, "Standard Form:"}} + boxed(2, 18, " ax + by = c ") +
                   std::vector<Item>{{6, 1, "Point-Slope Form:"}} + boxed(6, 20, " y - a = m(x - b) ") +
                   std::vector<Item>{
                       {10, 1, "where m is a slope and (a,b)"},
                       {12, 1, "is a point."},
                       {14, 33, "more..."},
                       {16, 1, "For example, find the equation of"},
                       {17, 1, "the line that has a slope of 3/5"},
                       {18, 1, "and containing the point (2,-4)."},
                       {20, 1, "y + 4 = (3/5)(x - 2)"},
                       {20, 22, " point-slope form ", true},
                       {22, 1, "5y + 20 = 3x - 6"},
                       {22, 22, " multiplying by 5 ", true},
                       {24, 1, "-3x + 5y = -26"},
                       {24, 22, " standard form ", true},
                   } +
                   closing);
}

// The slope is (5 - 4)/(2 - (-3)) = 1/5, and clearing it gives -x + 5y = 23. The generator would
// refuse these points for their rise of 1, so this example doesn't turn up as a problem.
TEST_F(HelpTest, LevelThreeFindsTheSlopeFromTwoPoints) {
  expect_help_window(open_help(3));
  expect_text_area(std::vector<Item>{{1, 1, "Standard Form:"}} + boxed(1, 18, " ax + by = c ") +
                   std::vector<Item>{
                       {5, 1, "For example, find the equation of"},
                       {6, 1, "the line containing (-3,4) and (2,5)."},
                       {8, 1, "Since two points are known, the slope"},
                       {9, 1, "can be found."},
                       {10, 10, "       5 - 4       1"},
                       {11, 10, "m  =  " + rule(8) + "  =  " + rule(1)},
                       {12, 10, "      2 - (-3)     5"},
                       {14, 33, "more..."},
                       {16, 1, "Now the point-slope form can be used."},
                       {18, 1, "y - 4 = (1/5)(x + 3)"},
                       {18, 22, " point-slope form ", true},
                       {20, 3, "5y - 20 = x + 3"},
                       {20, 21, " multiplying by 5 ", true},
                       {22, 4, "-x + 5y = 23"},
                       {22, 21, " standard form ", true},
                   } +
                   closing);
}

// The attribute has to be set before open_help draws. The cells probed are the blank top left
// corner of the first box, the last cell of the point-slope formula's row, and the first cell of
// the " standard form " note.
TEST_F(HelpTest, MonochromeBoxesAreBrightWhite) {
  session.frame_attribute = 0x0F;
  open_help(2);
  EXPECT_EQ(attr(2, 18), 0x0F);
  EXPECT_EQ(attr(7, 37), 0x0F);
  EXPECT_EQ(attr(24, 22), 0x0F);
}
