// The set number at the edge of its 16 bits: a student who passes set 32767 stays at 32767, and
// every file the program leaves is one the program and the menu take again.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "menu/catalogue.h"
#include "menu/progress.h"
#include "menu/student_files.h"
#include "platform/files/folder.h"
#include "shell/arith.h"
#include "shell/shell.h"
#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"
#include "topics/topic53/topic.h"

#ifdef TOPIC53_PATH

namespace {

namespace keys = pty::keys;
constexpr std::time_t kClock = 7654321;

class SetNumberEdge : public StudentFolderTest<> {};

ProblemSet set_at(int level) {
  set_clock([] { return kClock; });
  session.level = static_cast<int16_t>(level);
  topic53_module().generate_set();
  set_clock(nullptr);
  return problem_set;
}

void answer_all_right(pty::PtyTerminal& term, const ProblemSet& s) {
  term.press(keys::kEnter);
  for (const Problem& p : s.problems) {
    for (int n = 0; n < p.correct_choice; ++n) term.press(keys::kDown);
    term.press(keys::kEnter);
  }
  term.press(keys::kEnter);
}

TEST_F(SetNumberEdge, PassingSet32767StaysAt32767AndEveryFileIsTakenAgain) {
  auto term = start_program({TOPIC53_PATH, "Ann", "1", "32766"}, kClock);
  ASSERT_TRUE(term->wait_for_text("Problem Set #32766")) << term->screen_text();
  answer_all_right(*term, set_at(1));  // level 1 mastered: level 2, set 32767
  ASSERT_TRUE(term->wait_for_text("Problem Set #32767")) << term->screen_text();
  answer_all_right(*term, set_at(2));  // level 2 mastered: level 3, still set 32767
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  EXPECT_TRUE(term->contains("Problem Set #32767")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  const std::string rec = read("rec");
  const std::string record = read("record");
  EXPECT_EQ(rec, "3 32767 5 3");
  EXPECT_EQ(record, "topic 5.3, 98298 problems, level 3\n");

  // The menu takes the place over and keeps it in its own file.
  TopicProgress before;
  before.status = TopicStatus::in_progress;
  before.set_number = 32766;
  RunResult run{rec, {record.substr(0, record.size() - 1)}, "exit status 0", true};
  RunVerdict verdict = judge_run(*find_topic("topic53"), "Ann", before, run, kClock);
  ASSERT_TRUE(verdict.saved) << verdict.message;
  EXPECT_EQ(next_arguments(verdict.progress), (NextArguments{3, 32767}));
  StudentState state;
  state.topics["topic53"] = verdict.progress;
  std::string error;
  std::optional<platform::Folder> folder = platform::Folder::open(dir_.string(), &error);
  ASSERT_TRUE(folder) << error;
  ASSERT_FALSE(write_state(*folder, state));
  StateRead back = read_state(*folder);
  EXPECT_TRUE(back.damage.empty() && !back.refused) << back.damage << back.error;
  EXPECT_EQ(next_arguments(back.state.of("topic53")), (NextArguments{3, 32767}));

  // And the next start goes on there.
  term = start_program({TOPIC53_PATH, "Ann", "3", "32767"}, kClock);
  ASSERT_TRUE(term->wait_for_text("Problem Set #32767")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), "3 32767 5 3");
}

}  // namespace

#endif
