// How one run of a program moves a student's place: every kind of "rec" a run can leave, and
// the arguments of the next start.
#include "menu/progress.h"
#include "menu/report.h"
#include "menu/screens.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The lookup runs at the call, and its result is dereferenced at once, so the catalogue must hold
// this program.
const TopicEntry& topic53() { return *find_topic("topic53"); }
const TopicEntry& topic54() { return *find_topic("topic54"); }

// A place one session old. The problem count assumes three a set, so level 2, set 5 gives (5 - 1)
// * 3 = 12, and last_session is 1000; a run that saves nothing must leave those very numbers.
TopicProgress in_progress(int level, int set) {
  TopicProgress p;
  p.status = TopicStatus::in_progress;
  p.level = level;
  p.set_number = set;
  p.best_level = level;
  p.problems = (set - 1) * 3;
  p.sessions = 1;
  p.last_session = 1000;
  return p;
}

// One run and what must come of it. A missing rec means no file was left, while an empty string
// means a file with nothing in it. When saved is false, the expected place has to repeat the one
// before the run.
struct Case {
  const char* what;
  const TopicEntry& (*topic)();
  std::optional<std::string> rec;
  std::vector<std::string> record;
  bool exited_normally;
  bool saved;
  TopicStatus status;
  int shown_level;
  NextArguments next;
  int problems;
};

TEST(JudgeRun, EveryKindOfRecGivesTheRightPlaceAndNextArguments) {
  const TopicProgress before = in_progress(2, 5);  // next start: 2 5
  // The count in a record line is the running total of the place resumed from: 18 replaces the 12
  // held before and does not make 30. Without such a line, set 6 gives 15. An end line needs a
  // record line of its own topic, the last one counting (21, not 9), and its level decides: 4
  // means level 3 was mastered, so finished and shown as 3, while 2 means interrupted. Both begin
  // again at 1 1.
  const std::vector<Case> cases = {
      {"quit line", topic53, "3 7 5 3", {"topic 5.3, 18 problems, level 3"}, true, true, TopicStatus::in_progress, 3,
       {3, 7}, 18},
      {"quit line without its record line", topic54, "2 6 5 4", {}, true, true, TopicStatus::in_progress, 2, {2, 6}, 15},
      {"quit line with a line end", topic53, "2 6 5 3\n", {"topic 5.3, 15 problems, level 2"}, true, true,
       TopicStatus::in_progress, 2, {2, 6}, 15},
      {"end line, level 3 mastered", topic54, "1 1 0 0", {"topic 5.4, 27 problems, level 4"}, true, true,
       TopicStatus::finished, 3, {1, 1}, 27},
      {"end line with the name, interrupted", topic53, "Zo\u00e9 1 1 0 0",
       {"topic 5.3, 9 problems, level 1", "topic 5.3, 21 problems, level 2"}, true, true, TopicStatus::interrupted, 2,
       {1, 1}, 21},
      {"end line of another topic's record only", topic53, "1 1 0 0", {"topic 5.4, 27 problems, level 4"}, true, false,
       TopicStatus::in_progress, 2, {2, 5}, 12},
      {"end line with another name", topic53, "Bob 1 1 0 0", {"topic 5.3, 27 problems, level 4"}, true, false,
       TopicStatus::in_progress, 2, {2, 5}, 12},
      {"no rec: killed before writing", topic53, std::nullopt, {}, false, false, TopicStatus::in_progress, 2, {2, 5}, 12},
      {"no rec, normal exit", topic53, std::nullopt, {}, true, false, TopicStatus::in_progress, 2, {2, 5}, 12},
      {"garbage", topic53, "hello world", {"topic 5.3, 27 problems, level 4"}, true, false, TopicStatus::in_progress, 2,
       {2, 5}, 12},
      {"empty rec", topic53, "", {}, true, false, TopicStatus::in_progress, 2, {2, 5}, 12},
      {"another topic's quit line", topic53, "2 9 5 4", {}, true, false, TopicStatus::in_progress, 2, {2, 5}, 12},
      {"level 0", topic53, "0 9 5 3", {}, true, false, TopicStatus::in_progress, 2, {2, 5}, 12},
      {"level 4 in a quit line", topic53, "4 9 5 3", {}, true, false, TopicStatus::in_progress, 2, {2, 5}, 12},
      {"set number out of range", topic53, "2 99999 5 3", {}, true, false, TopicStatus::in_progress, 2, {2, 5}, 12},
      {"trailing words", topic53, "2 6 5 3 x", {}, true, false, TopicStatus::in_progress, 2, {2, 5}, 12},
      {"saved despite a failure after it", topic53, "2 6 5 3", {"topic 5.3, 15 problems, level 2"}, false, true,
       TopicStatus::in_progress, 2, {2, 6}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult run{c.rec, c.record, c.exited_normally ? "exit status 0" : "stopped by signal 9, Killed",
                  c.exited_normally};
    // The time 2000 differs from the 1000 held before, so last_session shows whether the run was
    // taken. The name must match the one in the interrupted row's end line, or that row would be
    // refused like Bob's.
    RunVerdict v = judge_run(c.topic(), "Zo\u00e9", before, run, 2000);
    EXPECT_EQ(v.saved, c.saved);
    EXPECT_EQ(v.progress.status, c.status);
    EXPECT_EQ(v.progress.level, c.shown_level);
    EXPECT_EQ(next_arguments(v.progress), c.next);
    EXPECT_EQ(v.progress.problems, c.problems);
    EXPECT_EQ(v.progress.sessions, c.saved ? 2 : 1);
    EXPECT_EQ(v.progress.last_session, c.saved ? 2000 : 1000);
    if (!c.saved) {
      EXPECT_NE(v.message.find("Your place is kept: level 2, problem set 5."), std::string::npos) << v.message;
    }
  }
}

// With no rec the message quotes how the program ended; with one that cannot be parsed it blames
// the file. Either way it ends with the kept place.
TEST(JudgeRun, TheMessageSaysWhyNothingWasSaved) {
  RunResult killed{std::nullopt, {}, "stopped by signal 9, Killed", false};
  EXPECT_EQ(judge_run(topic53(), "Ann", in_progress(3, 8), killed, 0).message,
            "topic53 stopped without saving (stopped by signal 9, Killed). Your place is kept: level 3, problem set 8.");
  RunResult garbage{"x", {}, "exit status 0", true};
  EXPECT_EQ(judge_run(topic53(), "Ann", TopicProgress{}, garbage, 0).message,
            "topic53 left an unreadable \"rec\". Your place is kept: level 1, problem set 1.");
}

TEST(JudgeRun, TheBestLevelNeverFalls) {
  TopicProgress before = in_progress(3, 9);
  before.best_level = 4;  // finished once, started over
  // Level 1 is below the best of 4, so the run may move the place but not the best level.
  RunResult quit{"1 3 5 3", {"topic 5.3, 6 problems, level 1"}, "exit status 0", true};
  EXPECT_EQ(judge_run(topic53(), "Ann", before, quit, 0).progress.best_level, 4);
}

TEST(Describe, EveryState) {
  TopicProgress p;
  EXPECT_EQ(describe(p), "not started");
  EXPECT_EQ(describe(in_progress(2, 5)), "in progress at level 2 (set 5)");
  p.status = TopicStatus::finished;
  p.level = 3;
  EXPECT_EQ(describe(p), "finished at level 3");
  p.status = TopicStatus::interrupted;
  p.level = 2;
  EXPECT_EQ(describe(p), "interrupted at level 2");
}

}  // namespace

namespace {

// A finished topic practised again: every problem still counts, and it still shows as mastered.
TEST(JudgeRun, PractisingAFinishedTopicAgainKeepsItsProblemsAndItsMastery) {
  TopicProgress finished;
  finished.status = TopicStatus::finished;
  finished.best_level = 4;
  finished.problems = 27;
  finished.sessions = 3;
  RunResult run;
  // A finished topic starts again at 1 1, so the record line counts this new pass alone: 27 + 3 =
  // 30.
  run.rec = "1 2 5 3";
  run.record = {"topic 5.3, 3 problems, level 1"};
  RunVerdict v = judge_run(*find_topic("topic53"), "Ann", finished, run, 2000);
  ASSERT_TRUE(v.saved);
  EXPECT_EQ(v.progress.problems, 30);
  EXPECT_EQ(v.progress.best_level, 4);
  // The status is back to in progress, so the earlier finish shows through the best level of 4: as
  // "done", as the star and as "finished before".
  EXPECT_EQ(short_place(v.progress), "done; level 1, set 2");
  EXPECT_EQ(topic_cell(v.progress, true), "L1 s2*");
  EXPECT_EQ(topic_detail(*find_topic("topic53"), v.progress),
            "Topic 5.3: in progress at level 1 (set 2) (finished before). Press [Enter] to go on.");
  // Started over from 1 1 and ended there: 9 problems more, never fewer than before.
  run.rec = "1 1 0 0";
  run.record = {"topic 5.3, 9 problems, level 1"};
  // Copied from the finished state and not from the last verdict, so the sum is 27 + 9 = 36, not
  // 30 + 9.
  TopicProgress again = finished;
  v = judge_run(*find_topic("topic53"), "Ann", again, run, 3000);
  EXPECT_EQ(v.progress.problems, 36);
}

}  // namespace

namespace {

// A hand-edited state file may hold counts near the largest int: they stay there, never wrap.
TEST(JudgeRun, CountsNearTheLargestIntAreHeldThere) {
  // One below the limit for problems and at the limit for sessions: adding one session or two
  // problems would overflow a signed int, which is undefined behaviour in C++.
  TopicProgress before = in_progress(1, 1);
  before.problems = INT_MAX - 1;
  before.sessions = INT_MAX;
  RunResult run;
  // A quit line and an end line, since both add to the counts.
  for (const char* rec : {"1 3 5 3", "1 1 0 0"}) {
    SCOPED_TRACE(rec);
    run.rec = rec;
    run.record = {"topic 5.3, 2147483647 problems, level 2"};
    RunVerdict v = judge_run(*find_topic("topic53"), "Ann", before, run, 2000);
    ASSERT_TRUE(v.saved);
    EXPECT_EQ(v.progress.problems, INT_MAX);
    EXPECT_EQ(v.progress.sessions, INT_MAX);
  }
}

}  // namespace

// The menu lists every topic at once, above the chosen one's detail: a course that outgrows the
// list needs a list that scrolls.
TEST(Course, FitsTheMenusList) { EXPECT_LE(course_topics().size(), kMenuListRows); }
