/*
 * Opens the help window for a level and checks its geometry, its state and selected rows of its
 * text. The rows common to all levels are kept in one list, and each level adds the rows of its
 * own worked example before the two are compared with the window together. The window is expected
 * to be still hidden after opening.
 */
#include "system_fixture.h"

namespace {

using HelpTextTest = WindowTest;

// The marks close pages of 12 rows, at rows 11, 23 and 35, and the last of the 48 rows carries the
// end mark.
const std::vector<Item> method_and_marks = {
    {2, 1, "Step 1. Solve one of the equations for one"},
    {8, 9, "into the equation from Step 1."},
    {11, 38, "more..."},
    {23, 38, "more..."},
    {35, 38, "more..."},
    {47, 38, "end..."},
};

TEST_F(HelpTextTest, OpensUnshownAtTheTopWithItsPageAndHeight) {
  const HelpWindow help = open_help(1);
  ASSERT_GT(help.handle, 0);
  EXPECT_EQ(help.page, 12);
  EXPECT_EQ(help.height, 48);
  const Window& w = window();
  // Between top row 4 and bottom row 17 lie 12 rows, which is the page size; the 48 text rows
  // scroll through them.
  EXPECT_EQ(w.top, 4);
  EXPECT_EQ(w.left, 28);
  EXPECT_EQ(w.bottom, 17);
  EXPECT_EQ(w.right, 75);
  EXPECT_STREQ(w.title, " Help Screen ");
  EXPECT_EQ(w.rows, 48);
  EXPECT_EQ(w.flags & kWinShown, 0);
  EXPECT_EQ(w.view_row, 0);
  EXPECT_EQ(w.text_attr, color_schemes[10].text);
}

TEST_F(HelpTextTest, EachLevelHasItsExample) {
  struct Case {
    int level;
    std::vector<Item> rows;
  };
  // A hex escape takes in every hex digit that follows it, so the character after one must not be
  // a digit or a letter from a to f.
  const Case cases[] = {
      {1,
       {{13, 1, "For example:"},
        {13, 17, "2x +  y =  1"},
        {22, 8, "3x - 2\xFA(1 - 2x) = -9"},
        {29, 6, "7x = -7"},
        {29, 21, " x = -1 ", true},
        {38, 1, "The solution:  x = -1, y = 3"},
        {44, 3, "3\xFA(-1) - 2\xFA(3) = -9"},
        {44, 26, " right ", true}}},
      {2,
       {{16, 1, "Step 1. Solve the first"},
        {16, 28, "     -5 + 3y ", true},
        {17, 9, "equation for x:"},
        {17, 28, " x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4 ", true},
        {23, 15, "2"},
        {33, 8, " y = 31/19 ", true},
        {41, 10, "x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 = -1/19"},
        {46, 4, "5\xFA(-1/19) + 2\xFA(31/19) = 3"},
        {46, 32, " right ", true}}},
      {3,
       {{15, 1, " true ", true},
        {15, 8, "equation, then the given system is"},
        {19, 1, "If that equation is a  "},
        {19, 23, " false ", true},
        {19, 31, "equation, then"},
        {25, 1, "For example,"},
        {25, 22, "-3x + 3y = -3"},
        {31, 12, "x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4 = 1 + y"},
        {45, 14, "0 = 0"},
        {45, 23, " dependent equations ", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // A fresh screen keeps the rows of one level from satisfying the checks of the next.
    fresh_screen();
    open_help(c.level);
    std::vector<Item> rows = method_and_marks;
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    expect_rows(rows, false);
  }
}

}  // namespace
