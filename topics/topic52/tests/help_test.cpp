// The help screen of each level, in colour and on a monochrome adapter.
#include <gtest/gtest.h>

#include <string>

#include "addition_fixture.h"

namespace {

using namespace topic52;

// Reverse video, the attribute expected on the short tags beside the equations.
constexpr int kRev = 0x70;

using AdditionHelp = AdditionScreenTest;

// Sets session.level as well as passing the level, so both agree while the help is built. The
// caller gets a window that is open but not yet shown.
HelpWindow open_help(int level) {
  session.level = static_cast<int16_t>(level);
  return text_screen().open_help(topic52_module().help, level);
}

// The list of steps on the first page is the same at all three levels, so one loop checks it
// together with the window's geometry.
TEST_F(AdditionHelp, WindowAndCommonLines) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    const HelpWindow help = open_help(level);
    EXPECT_EQ(help.page, 12);
    EXPECT_EQ(help.height, 60);
    const Window& w = window_record(help.handle);
    // Screen rows 4 to 17 are 14 lines, two more than a page of 12. The window's own buffer holds
    // all 60 rows, which is why later pages can be read without scrolling.
    EXPECT_EQ(w.top, 4);
    EXPECT_EQ(w.left, 28);
    EXPECT_EQ(w.bottom, 17);
    EXPECT_EQ(w.right, 76);
    EXPECT_STREQ(w.title, " Help Screen ");
    EXPECT_EQ(w.rows, 60);
    EXPECT_EQ(w.flags & kWinShown, 0);  // the viewer shows it
    EXPECT_EQ(w.view_row, 0);
    EXPECT_EQ(row_text(help.handle, 1), " Step 1. Multiply one or both equations by");
    EXPECT_EQ(row_text(help.handle, 9), " Step 5. Solve the equation from Step 4.");
    EXPECT_EQ(row_text(help.handle, 10), " Step 6. Check the solution.");
    EXPECT_TRUE(shows(help.handle, 11, 38, "more... ", plain(help.handle)));
    // Five pages of 12 rows put the prompts on the last row of each page: 11, 23, 35, 47 and
    // finally 59.
    for (int row : {23, 35, 47}) EXPECT_TRUE(shows(help.handle, row, 38, "more...", plain(help.handle)));
    EXPECT_TRUE(shows(help.handle, 59, 38, "end...  ", plain(help.handle)));
    // Closed inside the loop so that the next level starts without this window still open.
    win_close(help.handle);
  }
}

// An expected piece of text, placed by row and column in the whole help text rather than on the
// screen.
struct HelpText {
  int row, col;
  std::string text;
  int attr;  // -1: the window's text attribute
};

// Looks up the plain attribute from the window itself, and keeps going after a mismatch so that
// one run reports all wrong pieces.
void expect_texts(int h, const std::vector<HelpText>& texts) {
  for (const HelpText& t : texts)
    EXPECT_TRUE(AdditionScreenTest::shows(h, t.row, t.col, t.text, t.attr < 0 ? AdditionScreenTest::plain(h) : t.attr));
}

// The example pairs 2x + y = -1 with -3x - 4y = 2. Four times the first is 8x + 4y = -4, the sum
// is 5x = -2, so x = -2/5 and y = -1 + 4/5 = -1/5.
TEST_F(AdditionHelp, LevelOneSolvesWithACoefficientOne) {
  const HelpWindow help = open_help(1);
  expect_texts(help.handle, {
                                {13, 1, "For example:      2x +  y = -1", -1},
                                {18, 8, "8x + 4y = -4", -1},
                                {18, 23, " multiplying by 4 ", kRev},
                                {20, 8, std::string(12, '\xC4'), -1},
                                {21, 23, " adding two equations ", kRev},
                                {27, 23, " dividing by 5 ", kRev},
                                {37, 13, "y = -1 + 4/5 = -1/5", -1},
                                {43, 12, "-3(-2/5) - 4(-1/5) = 2", -1},
                                {45, 31, " right! ", kRev},
                                {51, 18, "(-2/5,-1/5). ", 0x0E},
                                {56, 1, "gives the solution of the system. ", -1},
                            });
}

// Here 2x + 3y = -1 is scaled by 3 and -3x - 4y = 2 by 2, giving 6x + 9y = -3 and -6x - 8y = 4.
// They add up to y = 1, and then x = -2.
TEST_F(AdditionHelp, LevelTwoScalesBothEquations) {
  const HelpWindow help = open_help(2);
  expect_texts(help.handle, {
                                {13, 1, "For example:      2x + 3y = -1", -1},
                                {19, 7, "-6x - 8y =  4", -1},
                                {19, 23, " multiplying by 2 ", kRev},
                                {21, 8, "      y =  1 ", -1},
                                {27, 12, " y = 1 ", kRev},
                                {37, 28, " x = -2 ", kRev},
                                {45, 14, "6 - 4 = 2", -1},
                            });
  EXPECT_EQ(row_text(help.handle, 51), " pair of numbers");  // no pair shown at this level
}

// Both variables cancel in each example. A false remainder such as 0 = -13 means no solution, a
// true one means the two equations describe the same line.
TEST_F(AdditionHelp, LevelThreeShowsTheSpecialSystems) {
  const HelpWindow help = open_help(3);
  expect_texts(help.handle, {
                                {13, 1, "Let us consider two special cases.", -1},
                                {19, 24, " multiplying by -2 ", kRev},
                                {21, 4, std::string(14, '\xC4'), -1},
                                {22, 11, "0 = -13", -1},
                                {22, 24, " false! ", kRev},
                                {27, 18, "inconsistent system.", 0x0F},
                                {43, 4, std::string(13, '\xC4'), -1},
                                {44, 24, " true! ", kRev},
                                {51, 18, "dependent system.", 0x0F},
                                {57, 1, "equations are the same line.", -1},
                            });
}

// The palette is switched before the help opens because cells keep the attribute they were written
// with. Only the level 1 pair changes, from 0x0E to 0x0F; the reverse tags and the level 3
// highlight look as they do in colour.
TEST_F(AdditionHelp, MonochromeHighlightIsBrightWhite) {
  use_monochrome_palette();
  const HelpWindow one = open_help(1);
  EXPECT_TRUE(shows(one.handle, 51, 18, "(-2/5,-1/5). ", 0x0F));
  EXPECT_TRUE(shows(one.handle, 18, 23, " multiplying by 4 ", kRev));
  win_close(one.handle);
  const HelpWindow three = open_help(3);
  EXPECT_TRUE(shows(three.handle, 27, 18, "inconsistent system.", 0x0F));
}

}  // namespace
