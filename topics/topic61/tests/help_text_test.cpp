// The help screen: the boxed square root property for every level, then the level's example,
// in a 30-row text area paged by 15.
#include "topics/topic61/parts.h"
#include "root_fixture.h"

namespace {

const std::string kSq = "\xFD", kPm = "\xF1", kRt = "\xFB", kDt = "\xFA";

std::vector<Item> with_property(std::vector<Item> example) {
  std::vector<Item> items = {
      {1, 1, "For any nonnegative number a,"},
      {3, 1, "                      _          _ ", true},
      {4, 1, " if x" + kSq + " = a, then x = " + kRt + "a or x = -" + kRt + "a ", true},
      {5, 1, std::string(35, ' '), true},
      {7, 1, "or"},
      {7, 13, "       _ ", true},
      {8, 13, " x = " + kPm + kRt + "a ", true},
      {9, 13, "         ", true},
      {11, 1, "An equation x" + kSq + " = a has no solution,"},
      {12, 1, "if a is a negative number."},
      {14, 28, "more..."},
  };
  items.insert(items.end(), example.begin(), example.end());
  return items;
}

}  // namespace

class HelpTest : public WindowTest {
 protected:
  void open(int level) {
    const HelpWindow help = open_help(level);
    EXPECT_EQ(help.page, 15);
    EXPECT_EQ(help.height, 30);
    EXPECT_EQ(window().rows, 30);
    EXPECT_EQ(window().view_row, 0) << "shown from the top";
    EXPECT_EQ(window().top, 5);
    EXPECT_EQ(window().left, 38);
    EXPECT_EQ(window().bottom, 21);
    EXPECT_EQ(window().right, 76);
    EXPECT_STREQ(window().title, " Help Screen ");
  }
};

TEST_F(HelpTest, LevelOneSimplifiesARadicalAndNamesANegativeRightSide) {
  open(1);
  expect_rows(with_property({
      {16, 1, "For example:"},
      {16, 16, "x" + kSq + " = 75"},
      {17, 5, "      __     ____      _"},
      {18, 5, "x = " + kPm + kRt + "75 = " + kPm + kRt + "25" + kDt + "3 = " + kPm + "5" + kRt + "3"},
      {20, 1, "Answer:   { 5" + kRt + "3 , -5" + kRt + "3 }"},
      {22, 0, " Do not forget to simplify radicals. ", true},
      {24, 1, "Equation  x" + kSq + " = -12  has no solution"},
      {26, 1, "since -12 is a negative number."},
      {29, 30, "end..."},
  }));
}

TEST_F(HelpTest, LevelTwoMovesTheShift) {
  open(2);
  expect_rows(with_property({
      {16, 1, "For example:"},
      {16, 16, "(x - 3)" + kSq + " = 80"},
      {17, 13, "__     ____      _ "},
      {18, 3, "x - 3 = " + kPm + kRt + "80 = " + kPm + kRt + "16" + kDt + "5 = " + kPm + "4" + kRt + "5"},
      {19, 21, "_"},
      {20, 11, "x = 3 " + kPm + " 4" + kRt + "5"},
      {23, 1, "Equation  (x + 2)" + kSq + " = -15  has no"},
      {25, 1, "solution since -15 < 0."},
      {29, 31, "end..."},
  }));
}

TEST_F(HelpTest, LevelThreeEndsWithAFraction) {
  open(3);
  expect_rows(with_property({
      {16, 1, "For example:  (2x + 5)" + kSq + " = 12"},
      {17, 17, "__      _"},
      {18, 6, "2x + 5 = " + kPm + kRt + "12 = " + kPm + "2" + kRt + "3"},
      {19, 22, "_"},
      {20, 10, "2x = -5 " + kPm + " 2" + kRt + "3"},
      {21, 22, "_"},
      {22, 15, "-5 " + kPm + " 2" + kRt + "3"},
      {23, 11, "x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"},
      {24, 18, "2"},
      {29, 30, "end..."},
  }));
}

// The bars placed by hand stand over the radicands, as the bar rule would put them. The
// answer line of the level 1 example is the one radical written without a bar.
TEST_F(HelpTest, HandPlacedBarsStandOverTheRadicands) {
  for (int level = 1; level <= 3; ++level) {
    fresh_screen();
    open(level);
    for (int row = 1; row < 30; ++row) {
      if (level == 1 && row == 20) continue;
      const std::string below = row_text(row);
      const std::string above = row_text(row - 1);
      for (size_t col = 0; col < below.size(); ++col)
        if (below[col] == '\xFB') {
          // Every character after a root sign up to the next space has an underscore above it.
          for (size_t n = col + 1; n < below.size() && below[n] != ' '; ++n)
            EXPECT_EQ(above.size() > n ? above[n] : ' ', '_') << "level " << level << " row " << row << " col " << n;
        }
    }
  }
}
