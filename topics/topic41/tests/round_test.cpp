// One set played through the shell's round on the in-memory screen: where the topic's texts,
// boxes, choice windows, answers and the solution screen land. Screen positions are the set
// window's plus one: it has a frame.
#include <string>
#include <tuple>
#include <utility>

#include "platform/keycodes.h"
#include "shell/viewers.h"
#include "tests/support/round_screens.h"
#include "pair_fixture.h"

namespace {

using namespace key;
using Screen = RoundScreen;

constexpr uint8_t kProblemLook = 0x6F;  // bright white on brown
constexpr uint8_t kMarkLook = 0x1F;     // bright white on blue
constexpr uint8_t kRev = 0x70;

}  // namespace

class RoundTest : public RoundScreensTest<WindowTest> {
 protected:
  void expect_boxes(const Screen& set, int bottom) {
    for (int i = 0; i < 3; ++i) {
      const int left = 24 * i + 6;
      EXPECT_EQ(set.text(6, left, 1), "\xDA") << i;
      EXPECT_EQ(set.text(bottom, left + 17, 1), "\xD9") << i;
      EXPECT_EQ(set.text(6, left + 3, 11), " Problem " + std::to_string(i + 1) + " ") << i;
      EXPECT_EQ(set.attrs[bottom - 1][left + 1], 0x60) << i;
    }
  }
};

// Level 1 at 20241: correct positions 3, 1, 2. The first two are answered right, the third
// wrong; F10 then solves it.
TEST_F(RoundTest, IntegerPairsSetAndItsSolution) {
  play(1, 20241, {kEnter, kDown, kDown, kDown, kEnter, kDown, kEnter, kEnter, kF10, kEsc}, {0, 1, 5, 8, 9});
  EXPECT_EQ(session.outcome, 1);

  const Screen& set = screens.at(0);
  EXPECT_EQ(set.text(2, 33, 14), "Problem Set #1");
  EXPECT_EQ(set.text(4, 13, 51), "Determine which of the ordered pairs is a solution:");
  expect_boxes(set, 10);
  EXPECT_EQ(set.text(8, 8, 14), "6z - 7u = -32 ");
  EXPECT_TRUE(set.looks(8, 8, 13, kProblemLook));
  EXPECT_EQ(set.text(8, 32, 14), "-8u - 4v = -36");
  EXPECT_EQ(set.text(8, 56, 12), "5v - 2w = 3 ");

  // The untitled choice window under the first box, its first choice highlighted.
  const Screen& first = screens.at(1);
  EXPECT_EQ(first.text(14, 7, 16), "\xD5" + std::string(14, '\xCD') + "\xB8");
  EXPECT_EQ(first.text(21, 22, 1), "\xBE");
  EXPECT_EQ(first.text(16, 11, 7), "(-4,8) ");
  EXPECT_EQ(first.text(19, 11, 6), "(4,8) ");
  EXPECT_TRUE(first.looks(16, 8, 14, kRev));
  EXPECT_FALSE(first.looks(17, 8, 1, kRev));
  // The second one moved along with its problem.
  const Screen& second = screens.at(5);
  EXPECT_EQ(second.text(14, 31, 1), "\xD5");
  EXPECT_EQ(second.text(16, 35, 7), "(-2,-5)");

  const Screen& answered = screens.at(8);
  EXPECT_EQ(answered.text(11, 6, 6), "(4,8) ");
  EXPECT_EQ(answered.text(11, 19, 5), "right");
  EXPECT_EQ(answered.text(11, 30, 6), "(2,5) ");
  EXPECT_EQ(answered.text(11, 43, 5), "right");
  EXPECT_EQ(answered.text(11, 54, 7), "(-1,4) ");
  EXPECT_EQ(answered.text(11, 67, 5), "wrong");
  EXPECT_TRUE(answered.looks(11, 67, 5, kMarkLook));
  EXPECT_EQ(answered.text(15, 30, 16), "Correct answer: ");
  EXPECT_EQ(answered.text(18, 59, 8), "(-1,-4) ");

  // The solution screen: the equation and the four pairs in the box, the one-page window below.
  const Screen& solution = screens.at(9);
  EXPECT_EQ(solution.text(2, 3, 1), "\xDA");
  EXPECT_EQ(solution.text(8, 33, 1), "\xD9");
  EXPECT_EQ(solution.text(4, 12, 11), "5v - 2w = 3");
  EXPECT_TRUE(solution.looks(4, 12, 11, kProblemLook));
  EXPECT_EQ(solution.text(6, 5, 28), "(-1,4) (1,4) (-1,-4) (1,-4) ");
  EXPECT_TRUE(solution.looks(6, 5, 27, kProblemLook));
  EXPECT_EQ(solution.text(4, 36, 29), "This is one of your problems.");
  EXPECT_EQ(solution.text(5, 36, 27), "You can see the solution in");
  EXPECT_EQ(solution.text(6, 36, 17), "the window below.");
  EXPECT_EQ(solution.text(10, 3, 1), "\xC9");
  EXPECT_EQ(solution.text(21, 76, 1), "\xBC");
  EXPECT_EQ(solution.text(16, 41, 28), " 5\xFA(-1) - 2\xFA(-4) = 3  true! ");
  EXPECT_TRUE(solution.looks(16, 41, 28, kRev));
  EXPECT_EQ(solution.text(18, 9, 8), "Answer: ");
  EXPECT_EQ(solution.text(18, 18, 7), "(-1,-4)");
  EXPECT_EQ(solution.text(20, 64, 6), "end...");
}

// Level 2 at 20241 (correct positions 3, 2, 1), every answer wrong twice: the fraction pairs
// stand one column further left in the choice window, and all three correct pairs are shown.
TEST_F(RoundTest, FractionPairsSetShowsEveryCorrectPair) {
  play(2, 20241, {kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter}, {0, 1, 4, 5, 8});
  EXPECT_EQ(session.outcome, 7);
  EXPECT_EQ(screens.at(0).text(8, 8, 13), "2z + 8u = -15");
  EXPECT_EQ(screens.at(1).text(16, 9, 9), "(7/2,-1) ");
  EXPECT_EQ(screens.at(1).text(19, 9, 9), "(-7/2,-1)");

  const Screen& marked = screens.at(4);
  EXPECT_EQ(marked.text(11, 30, 11), "(4/3,-3/4) ");
  EXPECT_EQ(marked.text(11, 43, 5), "wrong");
  // The second try clears a wrong answer just before it asks the problem again.
  const Screen& retry = screens.at(5);
  EXPECT_EQ(retry.text(11, 6, 18), std::string(18, ' '));
  EXPECT_EQ(retry.text(11, 30, 18), "(4/3,-3/4)   wrong");

  const Screen& end = screens.at(8);
  EXPECT_EQ(end.text(15, 30, 16), "Correct answers:");
  EXPECT_EQ(end.text(18, 11, 10), "(-7/2,-1) ");
  EXPECT_EQ(end.text(18, 35, 10), "(4/3,3/4) ");
  EXPECT_EQ(end.text(18, 59, 9), "(-4,1/6) ");
}

TEST_F(RoundTest, FractionPairsSolutionHeader) {
  run_round(topic41_module(), 2, 20241, {kEsc}, {0}, [] {
    topic41::generate_set();
    show_solution_screen(1);
  });
  const Screen& solution = screens.at(0);
  EXPECT_EQ(solution.text(2, 3, 1), "\xDA");
  EXPECT_EQ(solution.text(8, 50, 1), "\xD9");
  EXPECT_EQ(solution.text(4, 19, 11), "6u - 4v = 5");
  EXPECT_EQ(solution.text(6, 5, 43), "(4/3,-3/4) (-4/3,-3/4) (4/3,3/4) (-4/3,3/4)");
  EXPECT_TRUE(solution.looks(6, 5, 43, kProblemLook));
  EXPECT_EQ(solution.text(4, 53, 19), "This is one of your");
  EXPECT_EQ(solution.text(5, 53, 21), "problems. You can see");
  EXPECT_EQ(solution.text(6, 53, 19), "the solution in the");
  EXPECT_EQ(solution.text(7, 53, 13), "window below.");
  EXPECT_EQ(solution.text(16, 41, 31), " 6\xFA(4/3) - 4\xFA(3/4) = 5  true!  ");
  EXPECT_TRUE(solution.looks(16, 41, 30, kRev));
}

// Level 3 at 7654321 (correct positions 1, 2, 3): all wrong at first, then two corrected; the
// incomplete pairs stand under the equations, and F10 solves the third.
TEST_F(RoundTest, MissingCoordinateSetAndItsSolution) {
  play(3, 7654321, {kEnter, kEnter, kEnter, kEnter, kEnter, kDown, kEnter, kDown, kDown, kEnter, kEnter, kF10, kEsc},
       {0, 4, 5, 11, 12});
  EXPECT_EQ(session.outcome, 5);

  const Screen& set = screens.at(0);
  EXPECT_EQ(set.text(4, 13, 51), "Complete the ordered pairs for the given equations:");
  expect_boxes(set, 12);
  EXPECT_EQ(set.text(8, 8, 13), "5y - 9z = -18");
  EXPECT_EQ(set.text(10, 9, 10), "(-9/5,   )");
  EXPECT_TRUE(set.looks(10, 9, 10, kProblemLook));
  EXPECT_EQ(set.text(10, 57, 10), "(   ,-5/8)");

  const Screen& marked = screens.at(4);
  EXPECT_EQ(marked.text(13, 6, 3), "-3 ");
  EXPECT_EQ(marked.text(13, 19, 5), "wrong");
  EXPECT_EQ(marked.text(13, 54, 5), "-1/3 ");
  EXPECT_EQ(marked.text(13, 67, 5), "wrong");
  const Screen& retry = screens.at(5);
  EXPECT_EQ(retry.text(13, 6, 18), std::string(18, ' '));
  EXPECT_EQ(retry.text(13, 30, 18), "10/7         wrong");
  EXPECT_EQ(retry.text(16, 11, 2), "-3");

  const Screen& end = screens.at(11);
  EXPECT_EQ(end.text(13, 6, 2), "1 ");
  EXPECT_EQ(end.text(13, 19, 5), "right");
  EXPECT_EQ(end.text(13, 30, 4), "2/7 ");
  EXPECT_EQ(end.text(13, 67, 5), "wrong");
  EXPECT_EQ(end.text(15, 30, 16), "Correct answer: ");
  EXPECT_EQ(end.text(18, 59, 4), "1/3 ");

  const Screen& solution = screens.at(12);
  EXPECT_EQ(solution.text(2, 13, 1), "\xDA");
  EXPECT_EQ(solution.text(8, 31, 1), "\xD9");
  EXPECT_EQ(solution.text(4, 16, 12), "9u + 8v = -2");
  EXPECT_EQ(solution.text(6, 17, 10), "(   ,-5/8)");
  EXPECT_TRUE(solution.looks(6, 17, 10, kProblemLook));
  EXPECT_EQ(solution.text(4, 35, 29), "This is one of your problems.");
  EXPECT_EQ(solution.text(5, 35, 27), "You can see the solution in");
  EXPECT_EQ(solution.text(6, 35, 17), "the window below.");
  EXPECT_EQ(solution.text(12, 6, 47), "Let us substitute  v = -5/8  into the equation:");
  EXPECT_EQ(solution.text(14, 24, 18), "9u + 8\xFA(-5/8) = -2");
  EXPECT_EQ(solution.text(16, 6, 33), "Now solve this equation:   9u = 3");
  EXPECT_TRUE(solution.looks(16, 43, 32, kRev));
  EXPECT_EQ(solution.text(18, 24, 7), "u = 1/3");
  EXPECT_EQ(solution.text(18, 34, 38), " applying the multiplication property ");
  EXPECT_EQ(solution.text(20, 64, 6), "end...");
}

