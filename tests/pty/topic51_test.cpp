// topic51 from its command line to "rec" and "record" in a pseudo-terminal without sixel
// graphics: the character-cell presenter shows the graphics screen, and the equations, the
// choices and the marks are read off the emulator's text grid.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "shell/arith.h"
#include "shell/shell.h"
#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"
#include "topics/topic51/topic.h"

#ifdef TOPIC51_PATH

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
// The clock both sides share: the program under test runs on it and set_at generates on it, so
// both must use this value for the expected problems to match the screen.
constexpr std::time_t kClock = 7654321;

class GraphingInTerminal : public StudentFolderTest<> {
 protected:
  std::unique_ptr<pty::PtyTerminal> start(const char* level, const char* set_number) {
    return start_program({TOPIC51_PATH, "Ann", level, set_number}, kClock, {"ALGEBRA_TUTOR_GRAPHICS=cells"});
  }
  // Generates in the test process the set the program will show. This works only when the level
  // equals the one given to start and the clock is the same. The result is returned by value, so
  // it doesn't change when the global problem_set is filled again.
  static ProblemSet set_at(int level) {
    set_clock([] { return kClock; });
    session.level = static_cast<int16_t>(level);
    topic51_module().generate_set();
    // Drops the fixed clock once the set exists, so it doesn't stay in force for later code in
    // this process.
    set_clock(nullptr);
    return problem_set;
  }
};

// Takes a zero-based choice and counts from the top, so the highlight must be on the first choice
// when it is called: choice 2 is Down, Down, Enter.
void pick(pty::PtyTerminal& term, int choice) {
  for (int n = 0; n < choice; ++n) term.press(keys::kDown);
  term.press(keys::kEnter);
}

TEST_F(GraphingInTerminal, MasteringLevelThreeEndsTheSession) {
  const ProblemSet s = set_at(3);
  auto term = start("3", "1");
  ASSERT_TRUE(term->wait_for_text("Press Esc to quit.")) << term->screen_text();
  // The awaited text can arrive before the rest of the screen, so the cells are read only after
  // output has stopped.
  ASSERT_TRUE(term->wait_idle());
  EXPECT_TRUE(term->contains("SOLVING SYSTEMS OF LINEAR EQUATIONS BY GRAPHING"));
  EXPECT_EQ(term->text(2, 33, 14), "Problem Set #1");
  // The boxes are six rows apart: the second problem (i = 1) has its equations on rows 12 and 13.
  for (int i = 0; i < 3; ++i) {
    // Level 3 equations stand at column 2 of their box, which begins at cell 3.
    EXPECT_EQ(term->text(6 * i + 6, 6, static_cast<int>(s.problems[i].lines[0].size())), s.problems[i].lines[0]);
    EXPECT_EQ(term->text(6 * i + 7, 6, static_cast<int>(s.problems[i].lines[1].size())), s.problems[i].lines[1]);
  }
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Solutions for Problem 1")) << term->screen_text();
  // The choices stand on every other row: 7, 9, 11 and 13.
  for (int k = 0; k < 4; ++k) {
    const std::string& choice = s.problems[0].choices[k][0];
    EXPECT_EQ(term->text(5 + 2 * k + 2, 59, static_cast<int>(choice.size())), choice) << term->screen_text();
  }
  for (int i = 0; i < 3; ++i) pick(*term, s.problems[i].correct_choice);
  ASSERT_TRUE(term->wait_for_text("Press Enter to continue...")) << term->screen_text();
  for (int i = 0; i < 3; ++i) {
    const std::string& chosen = s.problems[i].choices[s.problems[i].correct_choice][0];
    EXPECT_EQ(term->text(6 * i + 6, 24, static_cast<int>(chosen.size())), chosen) << term->screen_text();
    EXPECT_EQ(term->text(6 * i + 7, 24, 5), "right");
  }
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Excellent work, Ann!")) << term->screen_text();
  EXPECT_TRUE(term->contains("Press [Esc] key to exit to the system."));
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), "1 1 0 0");
  // The session began at level 3, and mastering it is recorded as level 4.
  EXPECT_EQ(read("record"), "topic 5.1, 3 problems, level 4\n");
  expect_terminal_given_back(*term);
}

TEST_F(GraphingInTerminal, AWrongAnswerIsMarkedAndTheCorrectOneShown) {
  const ProblemSet s = set_at(1);
  auto term = start("1", "1");
  ASSERT_TRUE(term->wait_for_text("Press Esc to quit.")) << term->screen_text();
  term->press(keys::kEnter);
  pick(*term, s.problems[0].correct_choice);
  pick(*term, s.problems[1].correct_choice);
  // The next choice, wrapping from 3 to 0, is in range and never the correct one.
  pick(*term, (s.problems[2].correct_choice + 1) % 4);
  ASSERT_TRUE(term->wait_for_text("press Enter to continue.")) << term->screen_text();
  EXPECT_EQ(term->text(7, 24, 5), "right");
  // Row 19 is the third problem's mark, 6 * 2 + 7.
  EXPECT_EQ(term->text(19, 24, 5), "wrong");
  EXPECT_EQ(term->text(3, 53, 15), "Correct answer:");
  const std::string& correct = s.problems[2].choices[s.problems[2].correct_choice][0];
  EXPECT_EQ(term->text(18, 57, static_cast<int>(correct.size())), correct);
  term->press(keys::kF10);
  ASSERT_TRUE(term->wait_for_text("Enter - next step.")) << term->screen_text();
  EXPECT_TRUE(term->contains("Step 1. Graph the"));
  EXPECT_TRUE(term->contains("Step-by-Step Solution"));
  // Two Enters lead from step 1 to step 3.
  term->press(keys::kEnter);
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Step 3. Find the")) << term->screen_text();
  term->press(keys::kEsc);
  ASSERT_TRUE(term->wait_for_text("Problem Set #2")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  // The place is level, set number, chapter and section: level 1, now at set 2, of topic 5.1.
  EXPECT_EQ(read("rec"), "1 2 5 1");
  EXPECT_EQ(read("record"), "topic 5.1, 3 problems, level 1\n");
  expect_terminal_given_back(*term);
}

TEST_F(GraphingInTerminal, EscTwiceHandsThePlaceBack) {
  auto term = start("2", "5");
  ASSERT_TRUE(term->wait_for_text("Press Esc to quit.")) << term->screen_text();
  term->press(keys::kEsc);
  ASSERT_TRUE(term->wait_for_text("To quit press Esc again.")) << term->screen_text();
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), "2 5 5 1");
  // Four earlier sets of three problems make 12; set 5, left unanswered, adds nothing.
  EXPECT_EQ(read("record"), "topic 5.1, 12 problems, level 2\n");
  expect_terminal_given_back(*term);
}

TEST_F(GraphingInTerminal, ClosingTheTerminalSavesTheStudentsPlace) {
  for (int sig : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(sig);
    // Both signals run in one folder, so the files of the first pass must go, or they could
    // satisfy the checks of the second.
    fs::remove(dir_ / "rec");
    fs::remove(dir_ / "record");
    std::ofstream(dir_ / "disk.id") << "2\n";  // no disk prompt once the terminal is gone
    auto term = start("2", "5");
    ASSERT_TRUE(term->wait_for_text("Press Esc to quit.")) << term->screen_text();
    term->press(keys::kEnter);
    // Makes sure the signal arrives while a choice is pending, not on the opening screen.
    ASSERT_TRUE(term->wait_for_text("Solutions for Problem 1")) << term->screen_text();
    term->send_signal(sig);
    EXPECT_EQ(term->wait_exit(), 0);
    EXPECT_EQ(read("rec"), "2 5 5 1");
    EXPECT_EQ(read("record"), "topic 5.1, 12 problems, level 2\n");
    // SIGHUP stands for a terminal that is gone, so its restoration is checked only after SIGTERM.
    if (sig == SIGTERM) expect_terminal_given_back(*term);
  }
}

}  // namespace

#endif
