// topic51 played whole on the headless graphics presenter: the set screen on the graphics grid,
// the round, the graphed solution, the paged help, the session end and the files.
#include <gtest/gtest.h>

#include "tests/support/graphing_session.h"

namespace {

using key::kEnter, key::kEsc, key::kF1, key::kF10, key::kDown, key::kUp, key::kPgDn, key::kPgUp;

class Topic51Session : public GraphingSessionTest {
 protected:
  std::vector<int> right(const ProblemSet& s, int i) const { return choose(s.problems[i].correct_choice); }
  std::vector<int> wrong(const ProblemSet& s, int i) const { return choose((s.problems[i].correct_choice + 1) % 4); }
};

TEST_F(Topic51Session, MasteringEveryLevelEndsWithTheEvaluation) {
  std::vector<int> keys;
  for (int level = 1; level <= 3; ++level) {
    prepare("Ann", level, 1);
    ProblemSet s = preview_set(level);
    keys = keys + std::vector<int>{kEnter} + right(s, 0) + right(s, 1) + right(s, 2) + std::vector<int>{kEnter};
  }
  prepare("Ann", 1, 1);
  EXPECT_EQ(play(keys + std::vector<int>{kEsc}), 0);
  const GraphSnapshot& first = at_key(0);
  EXPECT_TRUE(first.shows(" SOLVING SYSTEMS OF LINEAR EQUATIONS BY GRAPHING ")) << first.dump();
  EXPECT_TRUE(first.shows("Problem Set #1"));
  EXPECT_TRUE(first.shows("Solve systems:"));
  EXPECT_TRUE(first.shows("When ready, press Enter. Need help? Try key F1. Press Esc to quit.")) << first.dump();
  EXPECT_TRUE(any_shot_shows("Excellent work, Ann!"));
  EXPECT_TRUE(any_shot_shows("The session is over."));
  EXPECT_EQ(read_file("rec"), "1 1 0 0");
  EXPECT_EQ(read_file("record"), "topic 5.1, 9 problems, level 4\n");
}

}  // namespace
