// Sets played through the shell's round on the in-memory screen: where the topic's texts,
// boxes, choice windows, answers and the solution screen land. Screen positions are the set
// window's plus one, for its frame.
#include <utility>

#include "platform/keycodes.h"
#include "tests/support/round_screens.h"
#include "square_fixture.h"

namespace {

using namespace key;

}  // namespace

using RoundTest = RoundScreensTest<WindowTest>;

// Level 3 at 1234567: correct positions 3, 2, 1. The first two are answered right, the third
// wrong (its first choice); F10 then works it.
TEST_F(RoundTest, FractionSetWithOneLeftWrong) {
  play(3, 1234567, {kEnter, kDown, kDown, kDown, kEnter, kDown, kDown, kEnter, kEnter, kF10, kPgDn, kEsc},
       {0, 1, 4, 5, 8, 9, 10, 11});
  EXPECT_EQ(session.outcome, 1);

  const RoundScreen& set = screens.at(0);
  EXPECT_NE(set.rows[0].find(" COMPLETING THE SQUARE "), std::string::npos);
  EXPECT_EQ(set.text(2, 5, 22), "Complete the square in");
  EXPECT_EQ(set.text(3, 5, 22), "each of the following:");
  // The set counter as a reverse-video bar with a blank either side.
  EXPECT_EQ(set.text(2, 31, 16), " Problem Set #1 ");
  for (int c = 31; c < 47; ++c) EXPECT_EQ(set.attrs[2][c], 0x70) << c;
  EXPECT_NE(set.attrs[2][30], 0x70);
  EXPECT_NE(set.attrs[2][47], 0x70);
  EXPECT_EQ(set.text(2, 47, 10), std::string(10, ' '));
  const char* equations[3] = {"2t\xFD + 5t - 3 = 0", "3r\xFD - 5r - 5 = 0", "5x\xFD + 8x - 4 = 0"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(set.text(6 * i + 5, 5, 1), "\xDA") << i;
    EXPECT_EQ(set.text(6 * i + 9, 27, 1), "\xD9") << i;
    EXPECT_EQ(set.text(6 * i + 5, 11, 11), " Problem " + std::to_string(i + 1) + " ") << i;
    EXPECT_EQ(set.text(6 * i + 7, 9, std::string(equations[i]).size()), equations[i]) << i;
    EXPECT_EQ(set.attrs[6 * i + 7][9], 0x6F) << i;
  }

  // The first choice window, its first line highlighted; the second lower down.
  const RoundScreen& first = screens.at(1);
  EXPECT_EQ(first.text(5, 48, 1), "\xD5");
  EXPECT_EQ(first.text(12, 76, 1), "\xBE");
  EXPECT_NE(first.rows[5].find(" Solutions for Problem 1 "), std::string::npos);
  EXPECT_EQ(first.text(7, 49, 26), "   (t + 5/2)\xFD =  31/4     ");
  EXPECT_EQ(first.text(10, 52, 19), "(t + 5/4)\xFD =  49/16");
  EXPECT_EQ(first.attrs[7][49], 0x70);
  EXPECT_EQ(first.attrs[7][75], 0x70);
  EXPECT_NE(first.attrs[8][49], 0x70);
  EXPECT_EQ(screens.at(4).attrs[10][49], 0x70) << "Down three times: the fourth line";
  const RoundScreen& second = screens.at(5);
  EXPECT_EQ(second.text(10, 48, 1), "\xD5");
  EXPECT_EQ(second.text(17, 76, 1), "\xBE");
  EXPECT_EQ(second.text(7, 29, 19), "(t + 5/4)\xFD =  49/16") << "the answer echoed beside its box";
  EXPECT_EQ(screens.at(8).text(14, 48, 1), "\xD5") << "the third window";

  const RoundScreen& answered = screens.at(9);
  EXPECT_EQ(answered.text(8, 29, 5), "right");
  EXPECT_EQ(answered.text(13, 29, 19), "(r - 5/6)\xFD =  85/36");
  EXPECT_EQ(answered.text(14, 29, 5), "right");
  EXPECT_EQ(answered.text(19, 29, 19), "(x + 8/5)\xFD =  44/25");
  EXPECT_EQ(answered.text(20, 29, 5), "wrong");
  EXPECT_EQ(answered.attrs[20][29], 0x1F);
  EXPECT_EQ(answered.text(3, 56, 16), "Correct answer: ");
  EXPECT_EQ(answered.text(19, 55, 20), "(x + 4/5)\xFD =  36/25 ");

  // The solution screen: the box titled without blanks, the texts beside it, the 12-row window.
  const RoundScreen& solution = screens.at(10);
  EXPECT_EQ(solution.text(2, 3, 1), "\xDA");
  EXPECT_EQ(solution.text(6, 25, 1), "\xD9");
  EXPECT_EQ(solution.text(2, 9, 11), "\xC4Problem 3\xC4");
  EXPECT_EQ(solution.text(4, 7, 16), "5x\xFD + 8x - 4 = 0");
  EXPECT_EQ(solution.text(3, 29, 29), "This is one of your problems.");
  EXPECT_EQ(solution.text(4, 29, 27), "You can see the solution in");
  EXPECT_EQ(solution.text(5, 29, 17), "the window below.");
  EXPECT_EQ(solution.text(8, 3, 1), "\xC9");
  EXPECT_EQ(solution.text(21, 76, 1), "\xBC");
  EXPECT_EQ(solution.text(10, 9, 44), "Step 1. Add 4 to both sides of the equation:");
  const std::string divided = "Step 2. Divide both sides by 5:      x\xFD + (8/5)x =  4/5";
  EXPECT_EQ(solution.text(14, 9, divided.size()), divided);
  const std::string added = "x\xFD + (8/5)x + 16/25 =  4/5 + 16/25 = 36/25";
  EXPECT_EQ(solution.text(18, 14, added.size()), added);
  EXPECT_EQ(solution.text(20, 64, 7), "more...");
  // PgDn: the second page, with the perfect square.
  const RoundScreen& second_page = screens.at(11);
  EXPECT_EQ(second_page.text(10, 9, 48), "Step 4. Write the left side as a perfect square:");
  EXPECT_EQ(second_page.text(12, 14, 20), "(x + 4/5)\xFD =  36/25 ");
  EXPECT_EQ(second_page.text(20, 64, 6), "end...");
}

// Level 2 at 1234567 (correct positions 3, 0, 1), every answer wrong twice: the second try
// clears the old answer and mark first, and all three correct choices are shown at the end.
TEST_F(RoundTest, SetShowsEveryCorrectChoice) {
  play(2, 1234567, {kEnter, kEnter, kDown, kEnter, kEnter, kEnter, kEnter, kDown, kEnter, kEnter, kEnter},
       {0, 5, 6, 10});
  EXPECT_EQ(session.outcome, 7);
  EXPECT_EQ(screens.at(0).text(2, 31, 16), " Problem Set #1 ");

  const RoundScreen& marked = screens.at(5);
  EXPECT_EQ(marked.text(7, 29, 15), "(t + 4)\xFD =  17 ");
  EXPECT_EQ(marked.text(8, 29, 5), "wrong");
  const RoundScreen& retry = screens.at(6);
  // Cleared up to the choice window, which stands over the rest of the area.
  for (int row = 6; row <= 8; ++row) EXPECT_EQ(retry.text(row, 29, 19), std::string(19, ' ')) << row;
  EXPECT_EQ(retry.text(5, 48, 1), "\xD5");
  EXPECT_EQ(retry.text(14, 29, 5), "wrong");

  const RoundScreen& end = screens.at(10);
  EXPECT_EQ(end.text(3, 56, 16), "Correct answers:");
  EXPECT_EQ(end.text(7, 55, 14), "(t + 2)\xFD =  5 ");
  EXPECT_EQ(end.text(13, 55, 19), "(r - 7/2)\xFD =  65/4 ");
  EXPECT_EQ(end.text(19, 55, 15), "(x - 4)\xFD =  18 ");
}

