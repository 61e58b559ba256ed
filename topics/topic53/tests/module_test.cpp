#include "system_fixture.h"

namespace {

using ModuleTest = WindowTest;

// Generating through the module reads the clock like every set.
TEST_F(ModuleTest, GeneratesThroughTheClock) {
  fixed_clock_value = 20241;
  set_clock(fixed_clock);
  session.level = 1;
  topic53_module().generate_set();
  EXPECT_EQ(problem_set.problems[1].lines[1], "  5x + 4y = -4");
}

// The places that differ per problem and per text: problem i moves down by six rows in the set
// window and its choice window by four; the second text of a choice stands below or beside the
// first.
TEST_F(ModuleTest, PlacesFollowTheProblemIndex) {
  const TopicModule& m = topic53_module();
  auto at = [](Place a, int row, int col) { return a == Place{row, col}; };
  EXPECT_EQ(m.problem_boxes.at(1)[2], (Rect{16, 5, 19, 22}));
  EXPECT_TRUE(at(m.problem_texts.at(1)[1], 11, 6));
  EXPECT_EQ(m.choice_windows[2], (Rect{13, 45, 21, 73}));
  EXPECT_TRUE(at(m.choice_places.at(1).of(4, 1), 5, 14));
  EXPECT_TRUE(at(m.choice_places.at(1).of(0, 0), 1, 0));
  // Text n of an answer stands n rows below its first.
  EXPECT_TRUE(at(m.echoes.at(1)[1], 11, 24));
  EXPECT_TRUE(at(m.marks.at(1)[2], 18, 38));
  EXPECT_EQ(m.cleared_before_retry.at(1)[1], (Rect{11, 25, 12, 45}));
  EXPECT_TRUE(at(m.correct_label, 2, 52));
  EXPECT_TRUE(at(m.correct_answers.at(1)[2], 17, 56));

  const SolutionHeader h = m.solution_header.at(2);
  EXPECT_EQ(h.box, (Rect{1, 8, 4, 25}));
  EXPECT_STREQ(h.box_title, "");
  EXPECT_TRUE(at(h.problem_text, 2, 9));
  ASSERT_EQ(h.texts.size(), 2u);
  EXPECT_EQ(h.texts[1].text, "You can see the solution in the window below.");
  EXPECT_EQ(h.visible_rows, 13);

  ASSERT_EQ(m.heading.at(1).size(), 1u);
  const TextLine& heading = m.heading.at(1)[0];
  EXPECT_TRUE(at({heading.row, heading.col}, 2, 1));
  EXPECT_EQ(heading.text, "Solve the following systems:");
}

}  // namespace
