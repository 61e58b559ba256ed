// Sets played through the shell's round on the in-memory screen: the boxes down the left, the
// choice window paging through four-line choices, the echoes, marks and correct answers in
// their four rows, and the solution screen.
#include <utility>

#include "platform/keycodes.h"
#include "tests/support/round_screens.h"
#include "root_fixture.h"

namespace {

using namespace key;

const std::string kPm = "\xF1", kRt = "\xFB", kBar8 = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";

}  // namespace

using RoundTest = RoundScreensTest<WindowTest>;

// Level 1 at 1234567: t² = 128, r² = 9, x² = 49 with the correct answers at 3, 1, 0. Up on
// the first choice shows the last, Down on the last the first; the third problem is answered
// wrong and F10 solves it.
TEST_F(RoundTest, ChoicesPageOneAtATime) {
  play(1, 1234567, {kEnter, kUp, kDown, kUp, kEnter, kDown, kEnter, kDown, kEnter, kF10, kEsc}, {0, 1, 2, 3, 4, 5, 9, 10});
  EXPECT_EQ(session.outcome, 1);

  // Screen positions are the set window's plus one: it has a frame.
  const RoundScreen& set = screens.at(0);
  EXPECT_EQ(set.text(2, 33, 14), "Problem Set #1");
  EXPECT_EQ(set.text(3, 9, 16), "Solve equations:");
  for (int i = 0; i < 3; ++i) {
    const int top = 6 * i + 5;
    EXPECT_EQ(set.text(top, 6, 1), "\xDA") << i;
    EXPECT_EQ(set.text(top + 4, 28, 1), "\xD9") << i;
    EXPECT_EQ(set.text(top, 12, 11), " Problem " + std::to_string(i + 1) + " ") << i;
  }
  EXPECT_EQ(set.text(7, 13, 9), "t\xFD = 128 ");
  EXPECT_EQ(set.attrs[7][13], 0x6F);
  EXPECT_EQ(set.text(13, 13, 7), "r\xFD = 9 ");
  EXPECT_EQ(set.text(19, 13, 8), "x\xFD = 49 ");

  // The choice window beside the first box: four rows of one choice, its label, no highlight.
  const RoundScreen& first = screens.at(1);
  EXPECT_EQ(first.text(5, 48, 1), "\xD5");
  EXPECT_EQ(first.text(10, 73, 1), "\xBE");
  EXPECT_NE(first.rows[5].find(" Solutions for Problem 1"), std::string::npos);
  EXPECT_EQ(first.text(7, 50, 2), "#1");
  EXPECT_EQ(first.text(7, 54, 12), "          _ ");
  EXPECT_EQ(first.text(8, 54, 12), "   t =  8" + kRt + "2 ");
  for (int col = 49; col < 73; ++col) EXPECT_NE(first.attrs[8][col], 0x70) << col;
  EXPECT_EQ(screens.at(2).text(7, 50, 2), "#4") << "Up on the first choice";
  EXPECT_EQ(screens.at(2).text(8, 54, 12), "   t = " + kPm + "8" + kRt + "2 ");
  EXPECT_EQ(screens.at(3).text(7, 50, 2), "#1") << "Down on the last choice";
  EXPECT_EQ(screens.at(4).text(7, 50, 2), "#4");

  // The second problem's window opens beside its own box; the first answer is echoed in four rows.
  const RoundScreen& second = screens.at(5);
  EXPECT_EQ(second.text(10, 48, 1), "\xD5");
  EXPECT_EQ(second.text(15, 73, 1), "\xBE");
  EXPECT_EQ(second.text(12, 50, 2), "#1");
  EXPECT_EQ(second.text(13, 54, 14), "   no solution");
  EXPECT_EQ(second.text(6, 30, 12), "          _ ");
  EXPECT_EQ(second.text(7, 30, 12), "   t = " + kPm + "8" + kRt + "2 ");

  const RoundScreen& answered = screens.at(9);
  EXPECT_EQ(answered.text(8, 30, 5), "right");
  EXPECT_EQ(answered.text(13, 30, 10), "   r = " + kPm + "3 ");
  EXPECT_EQ(answered.text(14, 30, 5), "right");
  EXPECT_EQ(answered.text(19, 30, 10), "   x =  7 ");
  EXPECT_EQ(answered.text(20, 30, 5), "wrong");
  EXPECT_EQ(answered.attrs[20][30], 0x1F);
  EXPECT_EQ(answered.text(3, 53, 16), "Correct answer: ");
  EXPECT_EQ(answered.text(19, 57, 10), "   x = " + kPm + "7 ");

  // The solution screen: the titled box and its texts beside it, the 12-row window below.
  const RoundScreen& solution = screens.at(10);
  EXPECT_EQ(solution.text(2, 3, 1), "\xDA");
  EXPECT_EQ(solution.text(6, 25, 1), "\xD9");
  EXPECT_EQ(solution.text(2, 9, 11), " Problem 3 ");
  EXPECT_EQ(solution.text(4, 11, 8), "x\xFD = 49 ");
  EXPECT_EQ(solution.text(3, 28, 29), "This is one of your problems.");
  EXPECT_EQ(solution.text(4, 28, 27), "You can see the solution in");
  EXPECT_EQ(solution.text(5, 28, 17), "the window below.");
  EXPECT_EQ(solution.text(8, 3, 1), "\xC9");
  EXPECT_EQ(solution.text(21, 76, 1), "\xBC");
  EXPECT_EQ(solution.text(11, 9, 27), "Extracting the square root:");
  EXPECT_EQ(solution.text(13, 19, 15), "      __     __");
  EXPECT_EQ(solution.text(14, 19, 20), "x = " + kPm + kRt + "49 = " + kPm + kRt + "7\xFD = " + kPm + "7");
  EXPECT_EQ(solution.text(20, 64, 7), "more...");
}

// Level 3 at 5 (correct answers at 1, 0, 0), the first try all wrong and one corrected: the
// old fractions are cleared before a problem is asked again, and the correct answers of the
// two left wrong are drawn over four rows.
TEST_F(RoundTest, FractionAnswersTakeFourRows) {
  play(3, 5, {kEnter, kEnter, kDown, kEnter, kDown, kEnter, kEnter, kEnter, kDown, kEnter, kEnter, kEnter}, {6, 7, 11});
  EXPECT_EQ(session.outcome, 6);

  const RoundScreen& marked = screens.at(6);
  EXPECT_EQ(marked.text(5, 30, 12), "           _");
  EXPECT_EQ(marked.text(6, 30, 13), "    -5 " + kPm + " 8" + kRt + "2 ");
  EXPECT_EQ(marked.text(7, 30, 13), "y = " + kBar8 + " ");
  EXPECT_EQ(marked.text(8, 30, 10), "wrong   7 ") << "the mark stands left of the denominator";
  EXPECT_EQ(marked.text(12, 30, 13), "    -7 + 9" + kRt + "2 ");

  const RoundScreen& retry = screens.at(7);
  for (int row = 5; row <= 8; ++row) EXPECT_EQ(retry.text(row, 30, 17), std::string(17, ' ')) << row;
  EXPECT_EQ(retry.text(12, 30, 13), "    -7 + 9" + kRt + "2 ") << "the next problem waits its turn";
  EXPECT_EQ(retry.text(7, 50, 2), "#1");

  const RoundScreen& end = screens.at(11);
  EXPECT_EQ(end.text(3, 53, 16), "Correct answers:");
  EXPECT_EQ(end.text(7, 57, 14), "  no solution ");
  EXPECT_EQ(end.text(11, 57, 12), "           _");
  EXPECT_EQ(end.text(12, 57, 13), "    -7 " + kPm + " 9" + kRt + "2 ");
  EXPECT_EQ(end.text(13, 57, 13), "z = " + kBar8 + " ");
  EXPECT_EQ(end.text(14, 57, 10), "        2 ");
  EXPECT_EQ(end.text(20, 30, 5), "right");
}

