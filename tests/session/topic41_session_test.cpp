// topic41 played whole: the evaluation of a session interrupted at level 3, and the help and
// problem texts on a monochrome adapter.
#include <gtest/gtest.h>

#include "tests/session/session_fixture.h"
#include "topics/topic41/topic.h"

namespace {

using key::kEnter, key::kEsc, key::kF1, key::kPgDn;

class Topic41Session : public SessionTest {
 protected:
  const TopicModule& module = topic41_module();
  std::vector<int> wrong(const ProblemSet& s, int i) const { return pick((s.problems[i].correct_choice + 1) % 4); }
};

// Three failed attempts at level 3: the finished-without-mastery screen with the advice on
// equations in one variable, and the exit line one row higher than in the other programs.
TEST_F(Topic41Session, InterruptionAtLevelThreeAdvisesOnEquationsInOneVariable) {
  prepare(module, "Ann", 3, 1);
  const ProblemSet s = preview_set(module, 3);
  const auto failed = std::vector<int>{kEnter} + wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter} +
                      wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter};
  EXPECT_EQ(play(failed + std::vector<int>{kEsc} + failed + std::vector<int>{kEsc} + failed + std::vector<int>{kEsc}),
            0);
  const Screen& end = at_key(screens().size() - 2);
  // The evaluation window covers the screen with a frame: text row r is screen row r + 1.
  EXPECT_TEXT(end, 0, 15, " SOLUTIONS OF A LINEAR EQUATION IN TWO VARIABLES ");
  EXPECT_TEXT(end, 3, 9, "Well, Ann, the session is over.");
  EXPECT_TEXT(end, 5, 9, "Looks like you could use some additional help.");
  EXPECT_TEXT(end, 8, 25, "My recommendations:");
  EXPECT_TEXT(end, 11, 9, "1. Be sure you understand the concept of a solution.");
  EXPECT_TEXT(end, 13, 9, "2. Practice in solving linear equations in one variable.");
  EXPECT_TEXT(end, 14, 12, "You can use Section 1.4 of this program for this purpose.");
  EXPECT_TEXT(end, 19, 9, "Press [Esc] key to exit to the system.");
  EXPECT_EQ(read_file("rec"), "1 1 0 0");
  EXPECT_EQ(read_file("record"), "topic 4.1, 6 problems, level 3\n");
}

// Backgrounds turn black on a monochrome adapter; the reverse-video labels of the help text
// stay black on grey.
TEST_F(Topic41Session, MonochromeHelpKeepsItsLabels) {
  prepare(module, "Ann", 3, 1, platform::kAdapterMonochrome);
  const ProblemSet s = preview_set(module, 3);
  EXPECT_EQ(play({kF1, kPgDn, kEsc, kEsc, kEsc}), 0);
  const Screen& set = at_key(0);
  EXPECT_TEXT(set, 8, 8, s.problems[0].lines[0]);
  EXPECT_EQ(set.attr(8, 8), 0x0F);
  EXPECT_TEXT(set, 10, 9, s.problems[0].lines[1]);
  EXPECT_EQ(set.attr(10, 9), 0x0F);

  // The second page of the help: text rows 8 to 15 in screen rows 13 to 20.
  const Screen& help = at_key(2);
  EXPECT_TEXT(help, 12, 45, " Help Screen ");
  EXPECT_TEXT(help, 18, 30, "-3(-2/3) + 2y = 1");
  EXPECT_TEXT(help, 18, 51, " substituting x = -2/3 ");
  for (int c = 51; c < 51 + 23; ++c) EXPECT_EQ(help.attr(18, c), 0x70) << c;
  for (int r = 12; r <= 21; ++r) {
    for (int c = 27; c <= 76; ++c) {
      if (help.attr(r, c) != 0x70) {
        EXPECT_EQ(help.attr(r, c) & 0x70, 0) << r << "," << c;
      }
    }
  }
  EXPECT_TEXT(help, 20, 68, "more...");
  palette::BROWN = 6;
  palette::BACKGROUND = 16;
}

}  // namespace
