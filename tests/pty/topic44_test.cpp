// The real topic44 program in a pseudo-terminal: a level-3 set with one problem left wrong, its
// two-page worked solution and the help over it, then quitting; glyphs and colours as the
// terminal shows them, with the clock fixed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "shell/arith.h"
#include "shell/shell.h"
#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"
#include "topics/topic44/topic.h"

#ifdef TOPIC44_PATH

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
// Used both for the program's environment and for the generator called in the test; with two
// different values the expected positions would not fit the set on the screen.
constexpr std::time_t kClock = 7654321;

class Topic44Terminal : public StudentFolderTest<> {
 protected:
  std::unique_ptr<pty::PtyTerminal> start(const char* level, const char* set_number) {
    return start_program({TOPIC44_PATH, "Ann", level, set_number}, kClock);
  }
  // Needs the choice window open with its bar on the first choice; choice counts from 0, so 0 is
  // Enter alone.
  static void pick(pty::PtyTerminal& term, int choice) {
    for (int n = 0; n < choice; ++n) term.press(keys::kDown);
    term.press(keys::kEnter);
  }
};

// The set the clock gives at level 3: correct positions 0, 2 and 2.
TEST_F(Topic44Terminal, OneWrongAtLevelThreeShowsTheTwoPointSolution) {
  // The generator is run inside the test as well, to learn the correct positions. Clock and level
  // must be set before generate_set, and the result is then taken from the global problem_set.
  set_clock([] { return kClock; });
  session.level = 3;
  topic44_module().generate_set();
  set_clock(nullptr);
  const ProblemSet s = problem_set;
  // Stops before the program starts if the set is not the one the literal texts below belong to.
  ASSERT_EQ(s.problems[2].lines[0], "through (6,-6) and (9,8)");

  auto term = start("3", "2");
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  term->wait_idle();
  EXPECT_EQ(term->text(0, 27, 24), " THE EQUATION OF A LINE ");
  EXPECT_EQ(term->text(2, 2, 21), "Find equations of the");
  EXPECT_EQ(term->text(2, 33, 14), "Problem Set #2");
  EXPECT_EQ(term->text(5, 2, 3), "┌──");
  EXPECT_EQ(term->pc_attribute(5, 2), 0x70);
  EXPECT_EQ(term->text(7, 5, 23), "through (2,5) and (9,0)");
  EXPECT_EQ(term->pc_attribute(7, 5), 0x6F);

  term->press(keys::kEnter);
  EXPECT_EQ(term->text(5, 48, 1), "╒");
  // The correct choice, as position 0 says: 5*2 + 7*5 = 45 and 5*9 + 7*0 = 45.
  EXPECT_EQ(term->text(7, 53, 12), "5x + 7y = 45");
  EXPECT_EQ(term->pc_attribute(7, 50), 0x70);  // the highlight bar on the first choice
  pick(*term, s.problems[0].correct_choice);
  pick(*term, s.problems[1].correct_choice);
  // One past the correct choice, wrapping within the four: 2 gives 3, and 3 would give 0, so the
  // answer is wrong whatever the position.
  pick(*term, (s.problems[2].correct_choice + 1) % 4);
  EXPECT_EQ(term->text(8, 35, 5), "right");
  EXPECT_EQ(term->text(20, 35, 5), "wrong");
  EXPECT_EQ(term->pc_attribute(20, 35), 0x1F);
  EXPECT_EQ(term->text(3, 53, 15), "Correct answer:");
  EXPECT_EQ(term->text(19, 57, 16), "-14x + 3y = -102");

  term->press(keys::kF10);
  ASSERT_TRUE(term->wait_for_text("Step-by-Step Solution:")) << term->screen_text();
  EXPECT_EQ(term->text(2, 13, 11), "─Problem 3─");
  EXPECT_EQ(term->text(4, 5, 24), "through (6,-6) and (9,8)");
  EXPECT_EQ(term->text(12, 14, 24), "      ( 8) - (-6)     14");
  EXPECT_EQ(term->text(13, 14, 25), "m  =  ───────────  =  ───");
  EXPECT_EQ(term->text(14, 14, 24), "      ( 9) - ( 6)      3");
  EXPECT_EQ(term->text(20, 64, 7), "more...");
  term->press(keys::kPgDn);
  // Slope 14/3 through (6,-6) is y + 6 = 14/3 (x - 6), and times 3 it gives this row; the two
  // trailing blanks belong to the 20 cells read.
  EXPECT_EQ(term->text(11, 14, 20), "3y + 18 = 14x - 84  ");
  EXPECT_EQ(term->text(11, 47, 18), " multiplying by 3 ");
  EXPECT_EQ(term->pc_attribute(11, 47), 0x70);
  EXPECT_EQ(term->text(13, 9, 26), " Answer:  -14x + 3y = -102");
  EXPECT_EQ(term->text(20, 64, 6), "end...");

  term->press(keys::kF1);
  EXPECT_EQ(term->text(24, 1, 71), "Use [PgUp],[PgDn], ↑, and ↓ to move the text. Press [Esc] to exit Help.");
  EXPECT_EQ(term->text(7, 38, 14), "Standard Form:");
  // Compared as a difference, so bells rung by earlier keys do not matter.
  const int bells = term->bells();
  term->press(keys::kEnd);  // no Home and End in this help
  EXPECT_EQ(term->bells(), bells + 1);
  // The first Esc closes the help and the second the solution, which brings the next set; the two
  // after the wait quit.
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  // The session began at set 2 and finished it, so the place is set 3 and the record counts two
  // sets of three problems, 6.
  EXPECT_EQ(read("rec"), "3 3 4 4");
  EXPECT_EQ(read("record"), "topic 4.4, 6 problems, level 3\n");
  EXPECT_FALSE(term->alternate_screen());
  EXPECT_TRUE(term->cursor_visible());
}

}  // namespace

#endif
