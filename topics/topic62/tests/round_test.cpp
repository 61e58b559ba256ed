// Sets played through the shell's round on the in-memory screen: where the topic's texts,
// boxes, choice windows, answers and the solution screen land. Screen positions are the set
// window's plus one, for its frame.
#include <utility>

#include "platform/keycodes.h"
#include "tests/support/round_screens.h"
#include "factoring_fixture.h"

namespace {

using namespace key;

}  // namespace

using RoundTest = RoundScreensTest<WindowTest>;

// Level 3 at 1234567: correct positions 3, 2, 0. The first two are answered right, the third
// wrong (its second choice); F10 then solves it.
TEST_F(RoundTest, GroupingSetWithOneLeftWrong) {
  play(3, 1234567, {kEnter, kDown, kDown, kDown, kEnter, kDown, kDown, kEnter, kDown, kEnter, kF10, kPgDn, kEsc},
       {0, 1, 4, 5, 8, 10, 11, 12});
  EXPECT_EQ(session.outcome, 1);

  const RoundScreen& set = screens.at(0);
  EXPECT_NE(set.rows[0].find(" SOLVING QUADRATIC EQUATIONS BY FACTORING "), std::string::npos);
  EXPECT_EQ(set.text(2, 33, 14), "Problem Set #1");
  EXPECT_EQ(set.text(3, 9, 16), "Solve equations:");
  const char* equations[3] = {"15t\xFD - 16t + 4 = 0", "8r\xFD - 2r - 1 = 0", "25x\xFD + 10x - 3 = 0"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(set.text(6 * i + 5, 6, 1), "\xDA") << i;
    EXPECT_EQ(set.text(6 * i + 9, 28, 1), "\xD9") << i;
    EXPECT_EQ(set.text(6 * i + 5, 12, 11), " Problem " + std::to_string(i + 1) + " ") << i;
    EXPECT_EQ(set.text(6 * i + 7, 9, std::string(equations[i]).size()), equations[i]) << i;
    EXPECT_EQ(set.attrs[6 * i + 7][9], 0x6F) << i;
    EXPECT_EQ(set.attrs[6 * i + 8][27], 0x60) << i;
  }

  // The first choice window, its first line highlighted; the second lower down.
  const RoundScreen& first = screens.at(1);
  EXPECT_EQ(first.text(5, 48, 1), "\xD5");
  EXPECT_EQ(first.text(12, 73, 1), "\xBE");
  EXPECT_NE(first.rows[5].find(" Solutions for Problem 1"), std::string::npos);
  EXPECT_EQ(first.text(7, 50, 23), "t = 2/5     t = -2/3   ");
  EXPECT_EQ(first.text(10, 50, 10), "t = 2/5   ");
  EXPECT_EQ(first.text(10, 62, 7), "t = 2/3");
  EXPECT_EQ(first.attrs[7][49], 0x70);
  EXPECT_EQ(first.attrs[7][72], 0x70);
  EXPECT_NE(first.attrs[8][49], 0x70);
  EXPECT_EQ(screens.at(4).attrs[10][49], 0x70) << "Down three times: the fourth line";
  const RoundScreen& second = screens.at(5);
  EXPECT_EQ(second.text(9, 48, 1), "\xD5");
  EXPECT_EQ(second.text(16, 73, 1), "\xBE");
  EXPECT_EQ(second.text(6, 30, 7), "t = 2/5") << "the first answer echoed beside its box";
  EXPECT_EQ(second.text(7, 30, 7), "t = 2/3");
  EXPECT_EQ(screens.at(8).text(14, 48, 1), "\xD5") << "the third window";

  const RoundScreen& answered = screens.at(10);
  EXPECT_EQ(answered.text(8, 30, 5), "right");
  EXPECT_EQ(answered.text(12, 30, 7), "r = 1/2");
  EXPECT_EQ(answered.text(13, 30, 8), "r = -1/4");
  EXPECT_EQ(answered.text(14, 30, 5), "right");
  EXPECT_EQ(answered.text(18, 30, 8), "x = -3/5");
  EXPECT_EQ(answered.text(19, 30, 8), "x = -1/5");
  EXPECT_EQ(answered.text(20, 30, 5), "wrong");
  EXPECT_EQ(answered.attrs[20][30], 0x1F);
  EXPECT_EQ(answered.text(3, 53, 16), "Correct answer: ");
  EXPECT_EQ(answered.text(18, 57, 9), "x = -3/5 ");
  EXPECT_EQ(answered.text(19, 57, 8), "x = 1/5 ");

  // The solution screen: the titled box, the texts beside it, the 12-row window below.
  const RoundScreen& solution = screens.at(11);
  EXPECT_EQ(solution.text(2, 3, 1), "\xDA");
  EXPECT_EQ(solution.text(6, 25, 1), "\xD9");
  EXPECT_EQ(solution.text(2, 9, 11), " Problem 3 ");
  EXPECT_EQ(solution.text(4, 6, 18), "25x\xFD + 10x - 3 = 0");
  EXPECT_EQ(solution.text(3, 28, 29), "This is one of your problems.");
  EXPECT_EQ(solution.text(4, 28, 27), "You can see the solution in");
  EXPECT_EQ(solution.text(5, 28, 17), "the window below.");
  EXPECT_EQ(solution.text(8, 3, 1), "\xC9");
  EXPECT_EQ(solution.text(21, 76, 1), "\xBC");
  EXPECT_EQ(solution.text(10, 9, 44), "Step 1. Factoring the left side by grouping:");
  const std::string split = "25x\xFD + 10x - 3 = (25x\xFD - 5x) + (15x - 3) =";
  EXPECT_EQ(solution.text(12, 14, split.size()), split);
  const std::string groups = "= 5x(5x - 1) + 3(5x - 1) = (5x + 3)\xFA(5x - 1)";
  EXPECT_EQ(solution.text(14, 12, groups.size()), groups);
  EXPECT_EQ(solution.text(20, 20, 8), "x = -3/5");
  EXPECT_EQ(solution.text(20, 64, 7), "more...");
  // PgDn: the second page, with the answer in reverse video.
  const RoundScreen& second_page = screens.at(12);
  EXPECT_EQ(second_page.text(11, 9, 7), "Answer:");
  EXPECT_EQ(second_page.text(11, 18, 19), " x = -3/5, x = 1/5 ");
  EXPECT_EQ(second_page.attrs[11][18], 0x70);
  EXPECT_EQ(second_page.text(20, 64, 6), "end...");
}

// Level 1 at 1234567 (correct positions 3, 1, 0), every answer wrong twice: the second try
// clears the old roots and mark first, and all three correct pairs are shown at the end.
TEST_F(RoundTest, CommonFactorSetShowsEveryCorrectPair) {
  play(1, 1234567, {kEnter, kEnter, kEnter, kDown, kEnter, kEnter, kEnter, kEnter, kDown, kEnter, kEnter},
       {0, 5, 6, 10});
  EXPECT_EQ(session.outcome, 7);
  EXPECT_EQ(screens.at(0).text(7, 11, 14), "40t\xFD - 20t = 0") << "level 1 stands further in";

  const RoundScreen& marked = screens.at(5);
  EXPECT_EQ(marked.text(6, 30, 8), "t = 1/20");
  EXPECT_EQ(marked.text(7, 30, 8), "t = 1/2 ");
  EXPECT_EQ(marked.text(8, 30, 5), "wrong");
  const RoundScreen& retry = screens.at(6);
  EXPECT_EQ(retry.text(6, 30, 17), std::string(17, ' '));
  EXPECT_EQ(retry.text(7, 30, 17), std::string(17, ' '));
  EXPECT_EQ(retry.text(8, 30, 17), std::string(17, ' '));
  EXPECT_EQ(retry.text(14, 30, 5), "wrong");

  const RoundScreen& end = screens.at(10);
  EXPECT_EQ(end.text(3, 53, 16), "Correct answers:");
  EXPECT_EQ(end.text(6, 57, 6), "t = 0 ");
  EXPECT_EQ(end.text(7, 57, 8), "t = 1/2 ");
  EXPECT_EQ(end.text(12, 57, 6), "r = 0 ");
  EXPECT_EQ(end.text(13, 57, 9), "r = 15/7 ");
  EXPECT_EQ(end.text(18, 57, 6), "x = 0 ");
  EXPECT_EQ(end.text(19, 57, 10), "x = -7/10 ");
}

// Level 1 at 1234567, the third problem left wrong: its solution screen stands the shorter
// equation further in, and works the common factor.
TEST_F(RoundTest, CommonFactorSolutionScreen) {
  play(1, 1234567, {kEnter, kDown, kDown, kDown, kEnter, kDown, kEnter, kDown, kEnter, kF10, kEsc}, {10});
  EXPECT_EQ(session.outcome, 1);
  const RoundScreen& solution = screens.at(10);
  EXPECT_EQ(solution.text(4, 7, 16), " 30x\xFD + 21x = 0 ");
  EXPECT_EQ(solution.attrs[4][8], 0x6F);
  EXPECT_EQ(solution.text(12, 24, 24), "30x\xFD + 21x = 3x(10x + 7)");
  EXPECT_EQ(solution.text(18, 22, 5), "x = 0");
  EXPECT_EQ(solution.text(18, 39, 9), "x = -7/10");
}

