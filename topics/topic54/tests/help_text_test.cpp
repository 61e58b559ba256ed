/*
 * Opens the help at each of the three levels and compares what is drawn with expected texts at
 * given rows and columns. The text is laid out in pages of 15 rows: "more..." stands on the last
 * row of a page that has a successor, "end..." on the last row of all. Level 3's first page is
 * compared with the one level 2 draws, so the shared rule is spelled out once.
 */
#include "cramer_fixture.h"

namespace {

const std::string bar = "\xB3";
// Kept apart from the letters around it: in one literal, a following b or d would be read as more
// digits of the hex escape.
const std::string dot = "\xFA";
std::string rule(int n) { return std::string(n, '\xC4'); }

}  // namespace

class HelpTest : public WindowTest {
 protected:
  // The range is half open, so rows(0, 15) is the first page; the texts are copies and stay valid
  // when the screen is cleared.
  std::vector<std::string> rows(int from, int to) const {
    std::vector<std::string> r;
    for (int row = from; row < to; ++row) r.push_back(row_text(row));
    return r;
  }
};

// One page: the definition and an example, closed by "end...".
TEST_F(HelpTest, LevelOneExplainsTheDefinitionOnOnePage) {
  const HelpWindow help = open_help(1);
  EXPECT_EQ(help.page, 15);
  EXPECT_EQ(help.height, 15);
  const Window& w = window();
  // The frame takes one row at each end: 5 to 21 is 17 rows, leaving the 15 text rows of one page.
  EXPECT_EQ((std::vector<int>{w.top, w.left, w.bottom, w.right}), (std::vector<int>{5, 38, 21, 76}));
  EXPECT_STREQ(w.title, " Help Screen ");
  EXPECT_EQ(w.rows, 15);
  EXPECT_EQ(w.view_row, 0);
  EXPECT_EQ(w.flags & kWinShown, 0) << "the viewer shows it";
  expect_text_area({
      {1, 1, "The value of the 2 x 2 determinant"},
      {2, 1, "is given by"},
      {4, 6, bar + " a   b " + bar},
      {5, 6, bar + "       " + bar + "  =  a" + dot + "d - c" + dot + "b"},
      {6, 6, bar + " c   d " + bar},
      {8, 1, "For example,"},
      {10, 3, bar + " -3   2 " + bar},
      {11, 3, bar + "        " + bar + " = (-3)" + dot + "(-5) - 4" + dot + "2 = 7"},
      {12, 3, bar + "  4  -5 " + bar},
      {14, 30, "end..."},
  });
}

TEST_F(HelpTest, LevelTwoStatesCramersRuleAndWorksAnExample) {
  const HelpWindow help = open_help(2);
  EXPECT_EQ(help.height, 30);
  EXPECT_EQ(window().rows, 30);
  // The example's determinants are D = 2 - 12 = -10, Dx = 5 - 3 = 2 and Dy = -2 + 20 = 18, hence
  // -1/5 and -9/5 with the minus sign before the line.
  expect_text_area({
      {1, 11, "CRAMER'S RULE"},
      {3, 1, "Given the system"},
      {3, 21, "ax + by = m"},
      {4, 21, "cx + dy = n"},
      {6, 1, "with  a" + dot + "d - c" + dot + "b  not equal to zero,"},
      {7, 1, "then"},
      {8, 7, bar + " m b " + bar},
      {9, 7, bar + " n d " + bar},
      {8, 28, bar + " a m " + bar},
      {9, 28, bar + " c n " + bar},
      {10, 1, "x  =  " + rule(7)},
      {10, 17, "and"},
      {10, 22, "y  =  " + rule(7)},
      {11, 7, bar + " a b " + bar},
      {12, 7, bar + " c d " + bar},
      {11, 28, bar + " a b " + bar},
      {12, 28, bar + " c d " + bar},
      {14, 30, "more..."},
      {16, 5, "For example,  -2x + 3y = -5"},
      {17, 20, "4x -  y = 1"},
      {18, 7, bar + "-5  3" + bar},
      {19, 7, bar + " 1 -1" + bar},
      {19, 19, "5 - 3"},
      {19, 32, "1"},
      {20, 1, "x  =  " + rule(7) + "  =  " + rule(6) + "  =  - " + rule(1)},
      {21, 7, bar + "-2  3" + bar},
      {21, 19, "2 - 12"},
      {21, 32, "5"},
      {22, 7, bar + " 4 -1" + bar},
      {24, 7, bar + "-2 -5" + bar},
      {25, 7, bar + " 4  1" + bar},
      {25, 18, "-2 + 20"},
      {25, 32, "9"},
      {26, 1, "y  =  " + rule(7) + "  =  " + rule(6) + "  =  - " + rule(1)},
      {27, 7, bar + "-2  3" + bar},
      {27, 19, "2 - 12"},
      {27, 32, "5"},
      {28, 7, bar + " 4 -1" + bar},
      {29, 30, "end..."},
  });
}

// Three pages: the rule of level 2, then the special cases with a dependent example.
TEST_F(HelpTest, LevelThreeAddsTheSpecialCases) {
  open_help(2);
  const std::vector<std::string> rule_page = rows(0, 15);
  // Window and screen are cleared so that the rows read next come from level 3 and not from the
  // level 2 help drawn before.
  textwin_reset();
  screen_init(0);
  const HelpWindow help = open_help(3);
  EXPECT_EQ(help.page, 15);
  EXPECT_EQ(help.height, 45);
  EXPECT_EQ(rows(0, 15), rule_page);
  const std::vector<Item> special = {
      {16, 1, "Special case:"},
      {16, 17, " a" + dot + "d - c" + dot + "b = 0 ", true},
      {18, 1, "If the determinant   " + bar + " m b " + bar},
      {19, 22, bar + " n d " + bar},
      {21, 1, "is a nonzero number, then the"},
      {23, 1, "given system is"},
      {23, 17, " inconsistent ", true},
      {23, 31, "."},
      {25, 1, "If this determinant is zero, then"},
      {27, 1, "given equations are"},
      {27, 21, " dependent ", true},
      {27, 32, "."},
      {29, 30, "more..."},
      {31, 1, "For example, equations of the"},
      {33, 1, "system"},
      {34, 13, "-x + 3y = -2"},
      {35, 13, "2x - 6y = 4"},
      {37, 1, "are dependent since"},
      {39, 3, bar + " -1  3 " + bar + "     " + bar + " -2  3 " + bar},
      {40, 3, bar + "       " + bar + "  =  " + bar + "       " + bar + "  =  0"},
      {41, 3, bar + "  2 -6 " + bar + "     " + bar + "  4 -6 " + bar},
      {44, 30, "end..."},
  };
  for (const Item& item : special) {
    std::string line = row_text(item.row);
    // row_text drops trailing blanks, so the line is padded: substr would throw beyond the end,
    // and a text ending in a blank would come out short.
    line.resize(window().cols, ' ');
    EXPECT_EQ(line.substr(item.col, item.text.size()), item.text) << "row " << item.row;
    for (size_t n = 0; n < item.text.size(); ++n) {
      if (item.reverse) {
        EXPECT_EQ(attr(item.row, item.col + static_cast<int>(n)), 0x70) << "row " << item.row;
      }
    }
  }
  // Together with the 17 rows in the list these 13 make up rows 15 to 44, the whole of pages two
  // and three.
  for (int row : {15, 17, 20, 22, 24, 26, 28, 30, 32, 36, 38, 42, 43}) EXPECT_EQ(row_text(row), "") << "row " << row;
}
