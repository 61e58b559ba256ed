// The adaptive level loop fed with chosen outcomes: levels, set numbers, scores, the result of
// the level and the failure path, checked against the consequences of the two tables.
#include "shell/level_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "shell/shell.h"

namespace {

struct SessionEnded {};

// Plays the given outcomes and records what the loop did, one letter a call:
// p play, w frank warning, s solved together, e end of session.
struct LoopRun {
  LoopRun(std::initializer_list<int> scripted) : outcomes(scripted) {}
  std::deque<int> outcomes;
  std::string calls;
  std::vector<float> scores_before;  // level_score seen by each set

  void run(int level, int set_number) {
    session = SessionState{};
    session.level = static_cast<int16_t>(level);
    session.set_number = static_cast<int16_t>(set_number);
    LevelLoopSteps steps{
        [this] {
          calls += 'p';
          scores_before.push_back(session.level_score);
          ASSERT_FALSE(outcomes.empty()) << "the loop asked for more sets than scripted";
          session.outcome = static_cast<int16_t>(outcomes.front());
          outcomes.pop_front();
        },
        [this] { calls += 'w'; },
        [this] { calls += 's'; },
        [this] {
          calls += 'e';
          throw SessionEnded{};
        },
    };
    try {
      run_level_loop(steps);
    } catch (const SessionEnded&) {
    }
    EXPECT_TRUE(outcomes.empty()) << "scripted outcomes left over";
  }
};

TEST(LevelLoop, OutcomeZeroMastersTheLevelAtOnce) {
  LoopRun r{0};
  r.run(3, 7);
  EXPECT_EQ(r.calls, "pe");
  EXPECT_EQ(session.level, 4);
  EXPECT_EQ(session.set_number, 8);
  EXPECT_FLOAT_EQ(session.level_result, 1.0f);
}

TEST(LevelLoop, TwoSetsWithTwoRightMasterTheLevel) {
  LoopRun r{1, 1};
  r.run(3, 1);
  EXPECT_EQ(r.calls, "ppe");
  EXPECT_EQ(r.scores_before, (std::vector<float>{0, 3}));
  EXPECT_FLOAT_EQ(session.level_result, 1.0f);
  EXPECT_EQ(session.set_number, 3);
}

TEST(LevelLoop, ThreeSetsOfOutcomeFourFailWithWarning) {
  // Scores 0, 1.5, 3.0; 3.0 is not above pass_table[4][2] = 3.5.
  LoopRun r{4, 4, 4, 0};
  r.run(3, 1);
  EXPECT_EQ(r.calls.substr(0, 5), "pppws");
  EXPECT_EQ(r.scores_before, (std::vector<float>{0, 1.5f, 3.0f, 0}));
  EXPECT_EQ(session.fail_count, 1);
}

TEST(LevelLoop, TiesGoToTheLowerBranchInTheThirdAndFourthSet) {
  // Outcome 4 twice scores 3.0; outcome 0 at 3.0 is not above advance 3 but above pass 2, so a
  // fourth set follows at 6.0: outcomes 0 and 1 master the level, 2..5 fail (6.0 is not above
  // 6, 6.25 or 6.5), and the new attempt is then mastered by a set of outcome 0.
  for (int fourth = 0; fourth <= 5; ++fourth) {
    SCOPED_TRACE(fourth);
    const bool mastered = fourth <= 1;
    LoopRun r{4, 4, 0, fourth};
    if (!mastered) r.outcomes.push_back(0);
    r.run(3, 1);
    EXPECT_EQ(r.scores_before[3], 6.0f);
    EXPECT_EQ(r.calls, mastered ? "ppppe" : "ppppwspe");
    if (mastered) {
      EXPECT_FLOAT_EQ(session.level_result, (6.0f + 4 - 1) / 12);
    }
  }
}

TEST(LevelLoop, OutcomesSixAndSevenFailWithoutWarning) {
  for (int e : {6, 7}) {
    LoopRun r{e, 0};
    r.run(3, 2);
    EXPECT_EQ(r.calls, "pspe");
    EXPECT_EQ(session.fail_count, 1);
    EXPECT_EQ(session.set_number, 4);
  }
}

TEST(LevelLoop, ThirdFailureInALevelInterruptsTheSession) {
  LoopRun r{7, 7, 7};
  r.run(2, 5);
  EXPECT_EQ(r.calls, "pspspe");
  EXPECT_EQ(session.level, 2);
  EXPECT_EQ(session.fail_count, 2);
  EXPECT_EQ(session.set_number, 7);  // the set that interrupted is not counted
}

TEST(LevelLoop, FailuresOfEarlierLevelsDoNotCount) {
  LoopRun r{7, 7, 0, 7, 7, 7};
  r.run(2, 1);
  EXPECT_EQ(r.calls, "psps" "p" "pspspe");
  EXPECT_EQ(session.level, 3);
}

TEST(LevelLoop, FrankWarningOnlyBeforeTheThirdFailure) {
  // Two failures judged on the score (warning each), the third ends the session silently.
  LoopRun r{4, 4, 4, 4, 4, 4, 4, 4, 4};
  r.run(1, 1);
  EXPECT_EQ(r.calls, "pppws" "pppws" "pppe");
}

TEST(LevelLoop, LevelFourOrMoreGoesStraightToTheEnd) {
  for (int level : {4, 9}) {
    LoopRun r{};
    r.run(level, 3);
    EXPECT_EQ(r.calls, "e");
    EXPECT_EQ(session.level_result, 0.0f);
  }
}

// Every judged set counts, by every path (mastered, on within the level, failed), up to the
// largest set number, which then stays.
TEST(LevelLoop, TheSetNumberStopsAtTheLargestOne) {
  struct Case {
    std::initializer_list<int> outcomes;
    int start;
    int after;
  };
  const Case cases[] = {
      {{0}, 32766, 32767},           // mastered: level 2 at 32767
      {{0, 0}, 32766, 32767},        // and again: level 3, still 32767
      {{1, 0}, 32767, 32767},        // on within the level, then mastered
      {{7, 0}, 32767, 32767},        // failed, solved together, then mastered
      {{1, 1, 0, 0}, 32765, 32767},  // past the edge
  };
  for (const Case& c : cases) {
    LoopRun r{c.outcomes};
    r.outcomes.push_back(-1);  // the set the test stops at
    session = SessionState{};
    LevelLoopSteps steps{
        [&] {
          if (r.outcomes.front() == -1) throw SessionEnded{};
          session.outcome = static_cast<int16_t>(r.outcomes.front());
          r.outcomes.pop_front();
        },
        [] {}, [] {}, [] { throw SessionEnded{}; },
    };
    session.level = 1;
    session.set_number = static_cast<int16_t>(c.start);
    try {
      run_level_loop(steps);
    } catch (const SessionEnded&) {
    }
    EXPECT_EQ(session.set_number, c.after) << "from " << c.start;
  }
}

}  // namespace

