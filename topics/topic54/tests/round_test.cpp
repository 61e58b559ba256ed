// One set played through the shell's round on the in-memory screen: where the topic's texts,
// boxes, choice windows, answers and the solution screen land.
#include <utility>

#include "platform/keycodes.h"
#include "tests/support/round_screens.h"
#include "cramer_fixture.h"

namespace {

using namespace key;

}  // namespace

using RoundTest = RoundScreensTest<WindowTest>;

// Level 1 at 20241: correct positions 3, 2, 1. The first two are answered right, the third
// wrong; F10 then solves it.
TEST_F(RoundTest, DeterminantSetStandsSideBySide) {
  play(1, 20241, {kEnter, kDown, kDown, kDown, kEnter, kDown, kDown, kEnter, kEnter, kF10, kEsc}, {0, 4, 8, 9, 10});
  EXPECT_EQ(session.outcome, 1);

  // Screen positions are the set window's plus one: it has a frame.
  const RoundScreen& set = screens.at(0);
  EXPECT_EQ(set.text(2, 33, 14), "Problem Set #1");
  EXPECT_EQ(set.text(4, 23, 32), "Find the following determinants:");
  for (int i = 0; i < 3; ++i) {
    const int left = 26 * i + 4;
    EXPECT_EQ(set.text(6, left, 1), "\xDA") << i;
    EXPECT_EQ(set.text(11, left + 18, 1), "\xD9") << i;
    EXPECT_EQ(set.text(6, left + 4, 11), " Problem " + std::to_string(i + 1) + " ") << i;
    EXPECT_EQ(set.attrs[8][left + 2], 0x6F) << i;
  }
  EXPECT_EQ(set.text(8, 6, 9), "\xB3 -7  1 \xB3");
  EXPECT_EQ(set.text(9, 6, 9), "\xB3 -8  7 \xB3");
  EXPECT_EQ(set.text(8, 58, 9), "\xB3  8 -1 \xB3");

  // The first choice window under the first box, its last choice highlighted.
  const RoundScreen& first = screens.at(4);
  EXPECT_EQ(first.text(14, 2, 1), "\xD5");
  EXPECT_EQ(first.text(21, 30, 1), "\xBE");
  EXPECT_NE(first.rows[14].find(" Solutions for Problem 1 "), std::string::npos);
  EXPECT_EQ(first.text(16, 13, 2), "57");
  EXPECT_EQ(first.text(19, 13, 3), "-41");
  EXPECT_EQ(first.attrs[19][3], 0x70);
  EXPECT_EQ(first.attrs[19][29], 0x70);
  EXPECT_NE(first.attrs[18][3], 0x70);
  // The third one moved along with its problem.
  const RoundScreen& third = screens.at(8);
  EXPECT_EQ(third.text(14, 48, 1), "\xD5");
  EXPECT_EQ(third.text(16, 59, 3), "-49");

  const RoundScreen& answered = screens.at(9);
  EXPECT_EQ(answered.text(12, 4, 4), "-41 ");
  EXPECT_EQ(answered.text(12, 30, 2), "-6");
  EXPECT_EQ(answered.text(12, 56, 3), "-49");
  EXPECT_EQ(answered.text(13, 4, 5), "right");
  EXPECT_EQ(answered.text(13, 30, 5), "right");
  EXPECT_EQ(answered.text(13, 56, 5), "wrong");
  EXPECT_EQ(answered.text(15, 30, 16), "Correct answer: ");
  EXPECT_EQ(answered.text(18, 61, 3), "49 ");

  // The solution screen: the box and its texts beside it, the 11-row window below.
  const RoundScreen& solution = screens.at(10);
  EXPECT_EQ(solution.text(2, 13, 1), "\xDA");
  EXPECT_EQ(solution.text(7, 31, 1), "\xD9");
  EXPECT_EQ(solution.text(4, 15, 9), "\xB3  8 -1 \xB3");
  EXPECT_EQ(solution.text(5, 15, 9), "\xB3  1  6 \xB3");
  EXPECT_EQ(solution.text(4, 35, 29), "This is one of your problems.");
  EXPECT_EQ(solution.text(5, 35, 27), "You can see the solution in");
  EXPECT_EQ(solution.text(6, 35, 17), "the window below.");
  EXPECT_EQ(solution.text(9, 3, 1), "\xC9");
  EXPECT_EQ(solution.text(21, 76, 1), "\xBC");
  EXPECT_EQ(solution.text(11, 9, 32), "By the definition of determinant");
  const std::string evaluation = "\xB3        \xB3  =  (8)\xFA(6) - (1)\xFA(-1) =  48 + 1  =  49";
  EXPECT_EQ(solution.text(14, 14, evaluation.size()), evaluation);
  EXPECT_EQ(solution.text(20, 64, 6), "end...");
}

// Level 2 at 20241 (correct positions 3, 2, 2), every answer wrong twice: the second try
// clears the old answer first, and all three correct pairs are shown at the end.
TEST_F(RoundTest, SystemsSetShowsPairsUnderTheirBoxes) {
  play(2, 20241, {kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter}, {0, 1, 4, 5, 8});
  EXPECT_EQ(session.outcome, 7);
  EXPECT_EQ(screens.at(0).text(4, 25, 28), "Solve the following systems:");
  EXPECT_EQ(screens.at(0).text(8, 6, 13), " -5u +  v = 6");
  EXPECT_EQ(screens.at(1).text(16, 6, 22), "u = -11/24, v = -31/24");

  const RoundScreen& marked = screens.at(4);
  EXPECT_EQ(marked.text(12, 4, 22), "u = -11/24, v = -31/24");
  EXPECT_EQ(marked.text(13, 4, 5), "wrong");
  const RoundScreen& retry = screens.at(5);
  EXPECT_EQ(retry.text(12, 4, 24), std::string(24, ' '));
  EXPECT_EQ(retry.text(13, 4, 5), "     ");
  EXPECT_EQ(retry.text(13, 30, 5), "wrong");

  const RoundScreen& end = screens.at(8);
  EXPECT_EQ(end.text(15, 30, 16), "Correct answers:");
  EXPECT_EQ(end.text(18, 4, 23), "u = -31/24, v = -11/24 ");
  EXPECT_EQ(end.text(18, 30, 18), "v = 13/9, w = 5/6 ");
  EXPECT_EQ(end.text(18, 56, 21), "r = -1/16, s = 25/16 ");
}

