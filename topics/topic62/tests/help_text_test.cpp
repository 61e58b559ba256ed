/*
 * Opens the help window at levels 1 to 3 and checks its frame, page size and text. The shared
 * method lines take rows 1 to 10 and the end mark row 21, while a level's example takes rows 12 to
 * 20, so the expected text is the two lists joined. The literal holding \xFA is split before its b
 * because b is a hex digit and would otherwise be read into the escape.
 */
#include "factoring_fixture.h"

namespace {

// The method and the Zero Product Property, the same at every level.
const std::vector<Item> method = {
    {1, 2, "Step 1. Factor the left side completely."},
    {3, 2, "Step 2. Use the Zero Product Property,"},
    {4, 10, "and set each factor equal to 0."},
    {6, 11, "Zero Product Property:"},
    {8, 6, " If a\xFA" "b = 0, then a = 0 or b = 0. ", true},
    {10, 38, "more..."},
    {21, 38, "end..."},
};

}  // namespace

class HelpTest : public WindowTest {
 protected:
  // Clears the screen first so one test can open several levels in turn. The base class is named
  // because an unqualified call would recurse into this method.
  HelpWindow open_help(int level) {
    fresh_screen();
    return WindowTest::open_help(level);
  }
};

TEST_F(HelpTest, WindowHoldsTwoPagesOfElevenRows) {
  const HelpWindow help = open_help(1);
  EXPECT_EQ(help.page, 11);
  EXPECT_EQ(help.height, 22);
  const Window& w = window();
  // The frame takes one row at each end: 17 - 5 - 1 leaves the 11 rows of one page.
  EXPECT_EQ((std::vector<int>{w.top, w.left, w.bottom, w.right}), (std::vector<int>{5, 31, 17, 77}));
  EXPECT_STREQ(w.title, " Help Screen ");
  EXPECT_EQ(w.rows, 22);
  EXPECT_EQ(w.view_row, 0);
  EXPECT_EQ(w.flags & kWinShown, 0) << "the viewer shows it";
  EXPECT_EQ(topic62_module().help_status, HelpStatus::keys_highlighted);
}

TEST_F(HelpTest, EachLevelWorksItsOwnExample) {
  struct Case {
    int level;
    std::vector<Item> example;
  };
  const Case cases[] = {
      {1,
       {{12, 1, "For example:     12x\xFD + 30x = 0"},
        {14, 1, "Step 1.     12x\xFD + 30x = 6x(2x + 5)"},
        {16, 1, "Step 2.     6x = 0        2x + 5 = 0"},
        {18, 14, "x = 0         x = -5/2"},
        {20, 7, "Answer:"},
        {20, 19, " x = 0, x = -5/2 ", true}}},
      {2,
       {{12, 2, "For example:    x\xFD + 5x + 6 = 0"},
        {14, 2, "Step 1.   x\xFD + 5x + 6 = (x + 2)\xFA(x + 3)"},
        {16, 2, "Step 2.     x + 2 = 0       x + 3 = 0"},
        {18, 16, "x = -2          x = -3"},
        {20, 4, "Answer:"},
        {20, 15, " x = -2, x = -3 ", true}}},
      {3,
       {{12, 1, "For example:   6x\xFD + x - 15 = 0"},
        {14, 1, "Step 1.   6x\xFD + x - 15 = (2x - 3)\xFA(3x + 5)"},
        {16, 1, "Step 2.     2x - 3 = 0       3x + 5 = 0"},
        {18, 14, "x = 3/2          x = -5/3"},
        {20, 3, "Answer:"},
        {20, 13, " x = 3/2, x = -5/3 ", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    open_help(c.level);
    expect_rows(with(method, c.example));
  }
}
