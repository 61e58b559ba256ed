// One set played through the shell's round on the in-memory screen: where the topic's texts,
// boxes, choice windows, answers and the solution screen land. Screen positions are the set
// window's plus one: it has a frame.
#include "platform/keycodes.h"
#include "tests/support/round_screens.h"
#include "line_fixture.h"

namespace {

using namespace key;

// The screen shows `expected` from (row, col) on.
#define EXPECT_AT(screen, row, col, expected)                                                \
  do {                                                                                       \
    const std::string expected_text_ = (expected);                                           \
    EXPECT_EQ((screen).text((row), (col), expected_text_.size()), expected_text_)            \
        << "at row " << (row) << ", column " << (col);                                       \
  } while (0)

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

class RoundTest : public RoundScreensTest<WindowTest> {
 protected:
  // The sets of these tests are the third of the session.
  void play(int level, std::time_t clock, const std::vector<int>& keys, const std::vector<int>& looks) {
    RoundScreensTest::play(level, clock, keys, looks, 3);
  }
  // The highlight bar covers the whole text width of the choice window and nothing else.
  static void expect_highlight(const RoundScreen& s, int window_top, int line) {
    for (int n = 1; n <= 4; ++n) {
      const int row = window_top + 1 + n;
      for (int col : {49, 53, 72}) {
        if (n == line) {
          EXPECT_EQ(s.attrs[row][col], 0x70) << "line " << n << " col " << col;
        } else {
          EXPECT_NE(s.attrs[row][col], 0x70) << "line " << n << " col " << col;
        }
      }
    }
  }
};

// Level 1 at 1234567: correct positions 3, 1, 2. Up on the first line selects the last, the
// right one; the second is right, the third wrong, and F10 then solves it.
TEST_F(RoundTest, SlopeInterceptSetStandsDownTheLeftSide) {
  play(1, 1234567, {kEnter, kUp, kEnter, kDown, kEnter, kEnter, kF10, kEsc}, {0, 1, 2, 3, 5, 6, 7});
  EXPECT_EQ(session.outcome, 1);

  const RoundScreen& set = screens.at(0);
  EXPECT_NE(set.rows[0].find(" THE EQUATION OF A LINE "), std::string::npos);
  EXPECT_AT(set, 2, 2, "Find equations of the");
  EXPECT_AT(set, 3, 2, "lines in standard form:");
  EXPECT_AT(set, 2, 33, "Problem Set #3");
  const char* lines[3] = {"m = -3/7, y-intercept -6", "m = -8/5, y-intercept -5", "m = -7/4, y-intercept 4"};
  for (int i = 0; i < 3; ++i) {
    const int top = 6 * i + 5;
    EXPECT_EQ(set.text(top, 2, 1), "\xDA") << i;
    EXPECT_EQ(set.text(top + 4, 33, 1), "\xD9") << i;
    EXPECT_EQ(set.text(top, 12, 11), " Problem " + std::to_string(i + 1) + " ") << i;
    EXPECT_EQ(set.attrs[top][2], 0x70) << "frame attribute";
    EXPECT_AT(set, top + 2, 6, lines[i]);
    EXPECT_EQ(set.attrs[top + 2][6], 0x6F) << "bright white on brown";
    EXPECT_EQ(set.attrs[top + 1][32], 0x60) << "the box is filled brown";
  }

  // The choice window of the first problem, on the right, its first line highlighted.
  const RoundScreen& first = screens.at(1);
  EXPECT_AT(first, 5, 48, "\xD5");
  EXPECT_AT(first, 12, 73, "\xBE");
  EXPECT_NE(first.rows[5].find(" Solutions for Problem 1"), std::string::npos);
  EXPECT_AT(first, 7, 53, "7x + 3y = -42");
  EXPECT_AT(first, 8, 53, "-3x + 7y = -42");
  EXPECT_AT(first, 9, 53, "7x - 3y = -42");
  EXPECT_AT(first, 10, 53, "3x + 7y = -42");
  expect_highlight(first, 5, 1);
  expect_highlight(screens.at(2), 5, 4);

  // The answer echoed beside its box; the second window one problem lower.
  const RoundScreen& second = screens.at(3);
  EXPECT_AT(second, 7, 35, "3x + 7y = -42 ");
  EXPECT_AT(second, 9, 48, "\xD5");
  EXPECT_AT(second, 16, 73, "\xBE");
  EXPECT_AT(second, 11, 53, "5x - 8y = -25");
  EXPECT_AT(screens.at(5), 14, 48, "\xD5");
  EXPECT_AT(screens.at(5), 21, 73, "\xBE");

  const RoundScreen& marked = screens.at(6);
  EXPECT_AT(marked, 13, 35, "8x + 5y = -25");
  EXPECT_AT(marked, 19, 35, "-7x + 4y = 16");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(marked.text(6 * i + 8, 35, 5), i < 2 ? "right" : "wrong") << i;
    EXPECT_EQ(marked.attrs[6 * i + 8][35], 0x1F) << "bright white on blue";
  }
  EXPECT_AT(marked, 3, 53, "Correct answer: ");
  EXPECT_AT(marked, 19, 57, "7x + 4y = 16");
  EXPECT_EQ(marked.text(7, 57, 13), std::string(13, ' ')) << "only the problem left wrong";

  // The solution screen: the box titled without spaces, the texts beside it, one page below.
  const RoundScreen& solution = screens.at(7);
  EXPECT_AT(solution, 2, 3, "\xDA");
  EXPECT_AT(solution, 6, 33, "\xD9");
  EXPECT_AT(solution, 2, 13, "\xC4Problem 3\xC4");
  EXPECT_AT(solution, 4, 6, "m = -7/4, y-intercept 4");
  EXPECT_AT(solution, 3, 36, "This is one of your problems.");
  EXPECT_AT(solution, 4, 36, "You can see the solution in");
  EXPECT_AT(solution, 5, 36, "the window below.");
  EXPECT_AT(solution, 8, 3, "\xC9");
  EXPECT_AT(solution, 21, 76, "\xBC");
  EXPECT_NE(solution.rows[8].find(" Step-by-Step Solution: "), std::string::npos);
  EXPECT_AT(solution, 10, 9, "Substituting -7/4 for m, 4 for b in the slope-intercept form,");
  EXPECT_AT(solution, 14, 24, "4y = -7x + 16");
  EXPECT_AT(solution, 14, 44, " multiplying by 4 ");
  EXPECT_EQ(solution.attrs[14][44], 0x70);
  EXPECT_AT(solution, 16, 9, " Answer:  7x + 4y = 16 ");
  EXPECT_AT(solution, 20, 64, "end...");
}

// Level 3 at 7654321 (correct positions 0, 2, 2): all wrong at first, two corrected. The retry
// clears the old answer and mark, and Down on the last line wraps to the first.
TEST_F(RoundTest, TwoPointSetRetriesAndSolvesOverTwoPages) {
  play(3, 7654321,
       {kEnter, kDown, kEnter, kEnter, kEnter, kEnter, kDown, kDown, kDown, kDown, kEnter, kEnter, kDown, kDown,
        kEnter, kF10, kPgDn, kEsc},
       {0, 5, 6, 10, 15, 16, 17});
  EXPECT_EQ(session.outcome, 5);
  EXPECT_AT(screens.at(0), 7, 5, "through (2,5) and (9,0)");
  EXPECT_AT(screens.at(0), 13, 5, "through (4,8) and (6,-7)");

  const RoundScreen& wrong = screens.at(5);
  EXPECT_AT(wrong, 7, 35, "-5x + 7y = 45");
  EXPECT_AT(wrong, 8, 35, "wrong");
  const RoundScreen& retry = screens.at(6);
  EXPECT_EQ(retry.text(6, 35, 13), std::string(13, ' ')) << "up to the choice window";
  EXPECT_EQ(retry.text(7, 35, 13), std::string(13, ' '));
  EXPECT_AT(retry, 8, 35, "     ");
  EXPECT_AT(retry, 14, 35, "wrong");  // the others wait their turn
  expect_highlight(retry, 5, 1);
  expect_highlight(screens.at(10), 5, 1);

  const RoundScreen& end = screens.at(15);
  EXPECT_AT(end, 3, 53, "Correct answer: ");
  EXPECT_AT(end, 13, 57, "15x + 2y = 76");
  EXPECT_AT(end, 8, 35, "right");
  EXPECT_AT(end, 14, 35, "wrong");
  EXPECT_AT(end, 20, 35, "right");

  const RoundScreen& page1 = screens.at(16);
  EXPECT_AT(page1, 2, 13, "\xC4Problem 2\xC4");
  EXPECT_AT(page1, 4, 5, "through (4,8) and (6,-7)");
  EXPECT_AT(page1, 12, 14, "      (-7) - ( 8)     -15");
  EXPECT_AT(page1, 14, 14, "      ( 6) - ( 4)      2");
  EXPECT_AT(page1, 20, 64, "more...");
  const RoundScreen& page2 = screens.at(17);
  EXPECT_AT(page2, 11, 14, "2y - 16 = -15x + 60");
  EXPECT_AT(page2, 13, 9, " Answer:  15x + 2y = 76 ");
  EXPECT_AT(page2, 20, 64, "end...");
}

// The help viewer of this program has no Home and End: they sound the bell and leave the view.
TEST_F(RoundTest, HelpViewerPagesWithoutHomeAndEnd) {
  const std::vector<int> all_wrong = {kEnter, kEnter, kEnter};
  play(1, 1234567,
       std::vector<int>{kF1, kEnd, kHome, kPgDn, kEsc, kEnter} + all_wrong + std::vector<int>{kEnter} + all_wrong +
           std::vector<int>{kEnter},
       {1, 3, 4});
  EXPECT_EQ(session.outcome, 7);
  EXPECT_EQ(screen.beeps(), 2);
  const RoundScreen& help = screens.at(1);
  EXPECT_AT(help, 24, 1, "Use [PgUp],[PgDn], \x18, and \x19 to move the text. Press [Esc] to exit Help.");
  EXPECT_EQ(help.text(5, 36, 1), "\xC9");
  EXPECT_EQ(help.text(21, 77, 1), "\xBC");
  EXPECT_NE(help.rows[5].find(" Help Screen "), std::string::npos);
  EXPECT_AT(help, 8, 38, "Standard Form:");
  EXPECT_AT(help, 20, 70, "more...");
  EXPECT_EQ(screens.at(3).rows[8], help.rows[8]) << "End and Home left the view at the top";
  EXPECT_AT(screens.at(4), 7, 38, "For example, find the equation of");
  EXPECT_AT(screens.at(4), 20, 70, "end...");
}
