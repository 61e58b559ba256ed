// What topic52's module tells the shell beyond its problems, solutions and help.
#include "topics/topic52/topic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace topic52;

// The substitution drill's header, with a solution window of 12 rows from row 8.
TEST(Topic52Module, SolutionHeader) {
  const SolutionHeader h = topic52_module().solution_header.at(2);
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

}  // namespace
