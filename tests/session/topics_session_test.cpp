// Every text-mode program played through the shared round to its files: the same paths, each
// program's own title, records and evaluation texts.
#include <gtest/gtest.h>

#include "tests/session/session_fixture.h"
#include "topics/programs.h"

namespace {

using key::kEnter, key::kEsc, key::kF10;

// Each test runs once for every entry of text_programs(). It calls start before play, and the keys
// that answer problems are built from the set start returns, because the right choices vary
// between problems.
class EveryProgram : public SessionTest, public ::testing::WithParamInterface<TopicProgram> {
 protected:
  const TopicModule& module() const { return GetParam().module(); }
  // What the files hold: Ann quitting at level 2, set 5; the end of a session; the record's topic.
  std::string quit_rec() const { return format("2 5 %d %d", module().chapter(), module().section()); }
  // Only modules with name_in_end_line put the student's name in front; the four numbers are the
  // same either way.
  std::string end_rec() const { return module().name_in_end_line ? "Ann 1 1 0 0" : "1 1 0 0"; }
  std::string record_topic() const { return format("%d.%d", module().chapter(), module().section()); }
  ProblemSet start(int level, int set_number) {
    prepare(module(), "Ann", level, set_number);
    return preview_set(module(), level);
  }
  std::vector<int> right(const ProblemSet& s, int i) const { return pick(s.problems[i].correct_choice); }
  // The choice after the right one, wrapping round: with four choices and the right one at 3, (3 +
  // 1) % 4 picks 0. This is wrong only while the topic has at least two choices.
  std::vector<int> wrong(const ProblemSet& s, int i) const {
    return pick((s.problems[i].correct_choice + 1) % module().choice_count);
  }
  bool any_screen_shows(const std::string& text) const {
    for (const Screen& screen : screens())
      if (screen.contains(text)) return true;
    return false;
  }
};

// The keys that pick the answers in OneWrongOffersTheWorkedSolution.
size_t picks_keys(const ProblemSet& s, int choices) {
  // Picking choice c counts as c + 1 keys. With four choices and right answers 1, 0 and 3 the sum
  // is 2 + 1 + 1 = 4, the last pick having wrapped to choice 0.
  size_t n = 0;
  for (int i = 0; i < 2; ++i) n += static_cast<size_t>(s.problems[i].correct_choice) + 1;
  n += static_cast<size_t>((s.problems[2].correct_choice + 1) % choices) + 1;
  return n;
}

TEST_P(EveryProgram, MasteringLevelThreeEndsTheSession) {
  ProblemSet s = start(3, 1);
  EXPECT_EQ(play(std::vector<int>{kEnter} + right(s, 0) + right(s, 1) + right(s, 2) + std::vector<int>{kEnter, kEsc}),
            0);
  EXPECT_TRUE(at_key(0).row(0).find(module().title()) != std::string::npos) << at_key(0).row(0);
  EXPECT_TRUE(any_screen_shows("Excellent work, Ann!"));
  EXPECT_EQ(read_file("rec"), end_rec());
  EXPECT_EQ(read_file("record"), std::string("topic ") + record_topic() + ", 3 problems, level 4\n");
}

TEST_P(EveryProgram, QuittingHandsTheLevelAndSetBack) {
  start(2, 5);
  EXPECT_EQ(play({kEsc, kEsc}), 0);
  EXPECT_EQ(read_file("rec"), quit_rec());
  // Twelve matches the four sets before set 5 at three problems each; the set left unanswered adds
  // nothing.
  EXPECT_EQ(read_file("record"), std::string("topic ") + record_topic() + ", 12 problems, level 2\n");
}

TEST_P(EveryProgram, OneWrongOffersTheWorkedSolution) {
  ProblemSet s = start(2, 1);
  EXPECT_EQ(play(std::vector<int>{kEnter} + right(s, 0) + right(s, 1) + wrong(s, 2) +
                 std::vector<int>{kF10, key::kPgDn, key::kF1, kEsc, kEsc, kEsc, kEsc}),
            0);
  // Key 0 is the opening Enter and the picks follow, so F10 comes at 1 plus their count. The
  // screen at f10 + 1 is the one F10 brought up; f10 + 3 lies past PgDn and F1.
  const size_t f10 = 1 + picks_keys(s, module().choice_count);
  const Screen& solution = at_key(f10 + 1);
  EXPECT_TRUE(solution.contains(" Step-by-Step Solution: ")) << solution.dump();
  EXPECT_TRUE(solution.contains("This is one of your"));  // some topics break the line here
  EXPECT_TRUE(solution.contains(s.problems[2].lines[0])) << "the problem left wrong";
  EXPECT_TRUE(at_key(f10 + 3).contains(" Help Screen "));
  EXPECT_EQ(backend_->beeps(), 0);
}

TEST_P(EveryProgram, ThreeFailuresInterruptWithTheTopicsAdvice) {
  ProblemSet s = start(1, 1);
  // One failure is two passes of three wrong picks. The picks come from a single preview and are
  // replayed for all three failures, so they must stay wrong each time.
  auto failed = std::vector<int>{kEnter} + wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter} +
                wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter};
  EXPECT_EQ(play(failed + std::vector<int>{kEsc} + failed + std::vector<int>{kEsc} + failed + std::vector<int>{kEsc}),
            0);
  EXPECT_TRUE(any_screen_shows("Sorry, Ann, but I have to interrupt the session."));
  EXPECT_TRUE(any_screen_shows(module().closing_advice.at(1)->recommendations.at(0).text));
  // The same line as after mastery, so only record tells the two endings apart.
  EXPECT_EQ(read_file("rec"), end_rec());
  EXPECT_EQ(read_file("record"), std::string("topic ") + record_topic() + ", 6 problems, level 1\n");
}

// GoogleTest builds test names from these, so program names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram, ::testing::ValuesIn(text_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

}  // namespace
