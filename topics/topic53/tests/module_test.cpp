#include "window_fixture.h"

namespace {

using ModuleTest = WindowTest;

TEST_F(ModuleTest, DescribesTheProgram) {
  const TopicModule& m = topic53_module();
  EXPECT_STREQ(m.title, " SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION ");
  EXPECT_EQ(m.choice_count, 5);
  EXPECT_EQ(m.chapter, 5);
  EXPECT_EQ(m.section, 3);
  EXPECT_TRUE(m.name_in_end_line);
  EXPECT_EQ(m.help_status, HelpStatus::keys_highlighted);
  EXPECT_EQ(m.exit_prompt_row, 19);

  // Generating through the module reads the clock like every set.
  fixed_clock_value = 20241;
  set_clock(fixed_clock);
  session.level = 1;
  m.generate_set();
  EXPECT_EQ(problem_set.problems[1].lines[1], "  5x + 4y = -4");
}

// The places that differ per problem and per text: problem i moves down by six rows in the set
// window and its choice window by four; the second text of a choice stands below or beside the
// first.
TEST_F(ModuleTest, PlacesFollowTheProblemIndex) {
  const TopicModule& m = topic53_module();
  auto same = [](Rect a, Rect b) { return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right; };
  auto at = [](Place a, int row, int col) { return a.row == row && a.col == col; };
  EXPECT_TRUE(same(m.problem_box(2, 1), {16, 5, 19, 22}));
  EXPECT_TRUE(at(m.problem_text(1, 1), 11, 6));
  EXPECT_TRUE(same(m.choice_window(2, 1), {13, 45, 21, 73}));
  EXPECT_TRUE(at(m.choice_text(4, 1, 1), 5, 14));
  EXPECT_TRUE(at(m.choice_text(0, 0, 1), 1, 0));
  EXPECT_TRUE(at(m.echo_text(1, 1, 1), 12, 24));
  EXPECT_TRUE(at(m.mark(2, 1), 18, 38));
  EXPECT_TRUE(same(m.clear_before_retry(1, 1), {11, 25, 12, 45}));
  EXPECT_TRUE(at(m.correct_label(1), 2, 52));
  EXPECT_TRUE(at(m.correct_text(2, 1, 1), 18, 56));

  const SolutionHeader h = m.solution_header(0, 2);
  EXPECT_TRUE(same(h.box, {1, 8, 4, 25}));
  EXPECT_EQ(h.box_title, "");
  EXPECT_TRUE(at(h.problem_text, 2, 9));
  ASSERT_EQ(h.texts.size(), 2u);
  EXPECT_EQ(h.texts[1].text, "You can see the solution in the window below.");
  EXPECT_EQ(h.visible_rows, 13);

  handle = win_open(0, 0, 23, 79, "", 0x2022, 0, 0, 1, ' ');
  m.write_heading(1);
  EXPECT_EQ(row_text(2), " Solve the following systems:");
}

TEST_F(ModuleTest, ClosingAdviceByLevel) {
  const TopicModule& m = topic53_module();
  for (int level : {1, 2}) {
    const auto advice = m.closing_advice(level);
    ASSERT_TRUE(advice);
    EXPECT_TRUE(advice->interrupted);
    ASSERT_EQ(advice->recommendations.size(), 5u);
    EXPECT_EQ(advice->recommendations[0].text, "1. Study linear equations in one variable, especially,");
    EXPECT_EQ(advice->recommendations[4].row, 15);
  }
  const auto finished = m.closing_advice(3);
  ASSERT_TRUE(finished);
  EXPECT_FALSE(finished->interrupted);
  EXPECT_EQ(finished->recommendations[0].row, 9);
  EXPECT_EQ(finished->recommendations[4].text, "Simple arithmetic mistakes could be a source of wrong answers.");
  EXPECT_FALSE(m.closing_advice(4));
  EXPECT_FALSE(m.closing_advice(0));
}

}  // namespace
