// topic44 played whole through the real round, viewers and session end on the in-memory screen.
#include <gtest/gtest.h>

#include "platform/keycodes.h"
#include "tests/session/session_fixture.h"
#include "topics/topic44/topic.h"

namespace {

using key::kEnter, key::kEsc, key::kPgDn;

class Topic44Session : public SessionTest {
 protected:
  const TopicModule& module = topic44_module();

  ProblemSet start(int level, int set_number, int adapter = platform::kAdapterColour) {
    prepare(module, "Ann", level, set_number, adapter);
    return preview_set(module, level);
  }
  static std::vector<int> wrong(const ProblemSet& s, int i) { return pick((s.problems[i].correct_choice + 1) % 4); }
  // A set answered wrong twice over: a failed attempt.
  static std::vector<int> failed(const ProblemSet& s) {
    auto round = wrong(s, 0) + wrong(s, 1) + wrong(s, 2);
    return std::vector<int>{kEnter} + round + std::vector<int>{kEnter} + round + std::vector<int>{kEnter};
  }
};

// Three failed attempts at level 3: the first two end in a problem solved together (two pages
// of a two-point solution), the third in the evaluation of a session that did not master it.
TEST_F(Topic44Session, InterruptedAtLevelThreeRecommendsThePointSlopeForm) {
  ProblemSet s = start(3, 4);
  const auto attempt = failed(s);
  const auto keys = attempt + std::vector<int>{kPgDn, kEsc} + attempt + std::vector<int>{kEsc} + attempt +
                    std::vector<int>{kEsc};
  EXPECT_EQ(play(keys), 0);

  const Screen& together = at_key(attempt.size());
  EXPECT_TEXT(together, 2, 13, "\xC4Problem 1\xC4");
  EXPECT_TEXT(together, 4, 5, s.problems[0].lines[0]);
  EXPECT_TEXT(together, 10, 9, "Since two points are known, the slope can be found");
  EXPECT_TEXT(together, 20, 64, "more...");
  const Screen& second_page = at_key(attempt.size() + 1);
  EXPECT_TEXT(second_page, 13, 9, " Answer:  " + s.problems[0].choices[s.problems[0].correct_choice][0] + " ");
  EXPECT_EQ(second_page.attr(13, 9), 0x70);
  EXPECT_TEXT(second_page, 20, 64, "end...");

  const Screen& end = at_key(keys.size() - 1);  // the evaluation, before Esc
  EXPECT_TEXT(end, 0, 27, " THE EQUATION OF A LINE ");
  EXPECT_TEXT(end, 3, 9, "Well, Ann, the session is over.");
  EXPECT_TEXT(end, 5, 9, "Looks like you could use some additional help.");
  EXPECT_TEXT(end, 8, 25, "My recommendations:");
  EXPECT_TEXT(end, 13, 9, "1. Study the point-slope form of a linear equation");
  EXPECT_TEXT(end, 14, 12, "in your textbook.");
  EXPECT_TEXT(end, 16, 9, "2. Make sure you do the calculations correctly and watch");
  EXPECT_TEXT(end, 17, 12, "the signs.");
  EXPECT_TEXT(end, 20, 9, "Press [Esc] key to exit to the system.");
  EXPECT_EQ(read_file("rec"), "1 1 0 0");
  EXPECT_EQ(read_file("record"), "topic 4.4, 15 problems, level 3\n");
}

TEST_F(Topic44Session, InterruptedAtLevelTwoSaysSorry) {
  ProblemSet s = start(2, 1);
  const auto attempt = failed(s);
  const auto keys =
      attempt + std::vector<int>{kEsc} + attempt + std::vector<int>{kEsc} + attempt + std::vector<int>{kEsc};
  EXPECT_EQ(play(keys), 0);
  EXPECT_TEXT(at_key(attempt.size()), 10, 9, "Substituting the slope and coordinates of the point in");
  const Screen& end = at_key(keys.size() - 1);  // the evaluation, before Esc
  EXPECT_TEXT(end, 3, 9, "Sorry, Ann, but I have to interrupt the session.");
  EXPECT_TEXT(end, 9, 25, "My recommendations:");
  EXPECT_TEXT(end, 13, 9, "1. Study the point-slope form of a linear equation");
  EXPECT_TEXT(end, 16, 9, "2. Make sure you do the calculations correctly and watch");
}

// On a monochrome adapter the boxes of the help text follow the frames: bright white on black.
TEST_F(Topic44Session, MonochromeHelpBoxesFollowTheFrames) {
  start(1, 1, platform::kAdapterMonochrome);
  EXPECT_EQ(play({key::kF1, kEsc, kEsc, kEsc}), 0);
  const Screen& help = at_key(1);
  EXPECT_TEXT(help, 9, 55, " ax + by = c ");
  EXPECT_EQ(help.attr(9, 55), 0x0F);
  EXPECT_EQ(help.attr(8, 38), 0x07) << "plain text";
  EXPECT_EQ(at_key(0).attr(5, 2), 0x0F) << "the box frames";
}

}  // namespace
