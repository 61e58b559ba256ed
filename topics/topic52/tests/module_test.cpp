// What topic52's module tells the shell beyond its problems, solutions and help.
#include "topics/topic52/topic52.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Topic52Module, IdentityAndRecords) {
  const TopicModule& m = topic52_module();
  EXPECT_STREQ(m.title, " SOLVING SYSTEMS OF LINEAR EQUATIONS BY ADDITION ");
  EXPECT_EQ(m.choice_count, 5);
  EXPECT_EQ(m.chapter, 5);
  EXPECT_EQ(m.section, 2);
  EXPECT_TRUE(m.name_in_end_line);
  EXPECT_EQ(m.help_status, HelpStatus::keys_highlighted);
  EXPECT_EQ(m.exit_prompt_row, 19);
}

// The substitution drill's header, with a solution window of 12 rows from row 8.
TEST(Topic52Module, SolutionHeader) {
  const SolutionHeader h = topic52_module().solution_header(1, 2);
  EXPECT_EQ(h.window_top, 8);
  EXPECT_EQ(h.visible_rows, 12);
  EXPECT_EQ(h.window_top + h.visible_rows + 1, 21);
  EXPECT_EQ(h.window_left, 3);
  EXPECT_EQ(h.window_right, 76);
  EXPECT_EQ(h.text_cols, 70);
  EXPECT_EQ(h.box.top, 1);
  EXPECT_EQ(h.box.left, 8);
  EXPECT_EQ(h.problem_text.row, 2);
  EXPECT_EQ(h.problem_text.col, 9);
  ASSERT_FALSE(h.texts.empty());
  EXPECT_EQ(h.texts[0].text, "This is one of your problems.");
}

TEST(Topic52Module, ClosingAdviceByLevel) {
  const TopicModule& m = topic52_module();
  for (int level : {1, 2}) {
    auto advice = m.closing_advice(level);
    ASSERT_TRUE(advice.has_value());
    EXPECT_TRUE(advice->interrupted);
    ASSERT_FALSE(advice->recommendations.empty());
    EXPECT_EQ(advice->recommendations[0].text, "1. Study linear equations in one variable, especially,");
  }
  auto finished = m.closing_advice(3);
  ASSERT_TRUE(finished.has_value());
  EXPECT_FALSE(finished->interrupted);
  EXPECT_EQ(finished->recommendations[0].text, "1. Dependent equations and inconsistent systems are");
  EXPECT_FALSE(m.closing_advice(4).has_value());
}

}  // namespace
