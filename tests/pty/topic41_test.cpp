// The real topic41 program in a pseudo-terminal: a level-3 set with its incomplete pairs, the
// worked solution of the one problem left wrong, and quitting in the next set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"

#ifdef TOPIC41_PATH

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;

// Adds nothing of its own: the base gives each test a fresh folder whose disk.id holds 1, so
// quitting meets no disk prompt.
class Topic41Terminal : public StudentFolderTest<> {
 protected:
};

// At 1234567 level 3 gives -3w + 2s = 1 with (-1,   ), -3s + 5t = -6 with (   ,2/5) and
// 4t - 2r = 7 with (   ,-2); the correct values stand at positions 3, 1 and 1.
TEST_F(Topic41Terminal, LevelThreeSetWithItsWorkedSolution) {
  pty::Options options;
  options.argv = {TOPIC41_PATH, "Ann", "3", "1"};
  options.env.push_back("ALGEBRA_TUTOR_CLOCK=1234567");
  // The program leaves rec and record in its working directory, so this must be the folder that
  // read() looks in.
  options.working_dir = dir_.string();
  pty::PtyTerminal term(options);
  ASSERT_TRUE(term.wait_for_text("Press [Esc] to quit.")) << term.screen_text();
  term.wait_idle();
  // The arguments are row, column and a width in screen cells, not bytes: the substituted equation
  // further down, with its middle dot, is 15 cells but 16 bytes.
  EXPECT_EQ(term.text(4, 13, 51), "Complete the ordered pairs for the given equations:");
  EXPECT_EQ(term.text(8, 8, 12), "-3w + 2s = 1");
  EXPECT_EQ(term.pc_attribute(8, 8), 0x6F);
  EXPECT_EQ(term.text(10, 9, 8), "(-1,   )");
  EXPECT_EQ(term.pc_attribute(10, 9), 0x6F);
  EXPECT_EQ(term.text(10, 33, 9), "(   ,2/5)");
  EXPECT_EQ(term.text(10, 57, 8), "(   ,-2)");

  // Enter opens the choices with the bar at position 0, where it starts again for each problem:
  // three Downs reach 3, one reaches 1, and the last Enter takes 0 where 1 is correct.
  term.press(keys::kEnter);
  for (int n = 0; n < 3; ++n) term.press(keys::kDown);
  term.press(keys::kEnter);
  term.press(keys::kDown);
  term.press(keys::kEnter);
  term.press(keys::kEnter);  // -11/4: wrong
  ASSERT_TRUE(term.wait_for_text("Correct answer:")) << term.screen_text();
  term.wait_idle();
  EXPECT_TRUE(term.contains("To see the solution press key F10; press [Enter] to continue."));
  EXPECT_EQ(term.text(13, 6, 2), "-1");
  EXPECT_EQ(term.text(13, 19, 5), "right");
  EXPECT_EQ(term.pc_attribute(13, 19), 0x1F);
  EXPECT_EQ(term.text(13, 54, 5), "-11/4");
  EXPECT_EQ(term.text(13, 67, 5), "wrong");
  EXPECT_EQ(term.text(15, 30, 15), "Correct answer:");
  // With r = -2 the equation becomes 4t + 4 = 7, so t = 3/4.
  EXPECT_EQ(term.text(18, 59, 3), "3/4");

  term.press(keys::kF10);
  ASSERT_TRUE(term.wait_for_text("Step-by-Step Solution")) << term.screen_text();
  term.wait_idle();
  EXPECT_EQ(term.text(4, 16, 11), "4t - 2r = 7");
  EXPECT_EQ(term.text(6, 17, 8), "(   ,-2)");
  EXPECT_EQ(term.text(12, 6, 45), "Let us substitute  r = -2  into the equation:");
  EXPECT_EQ(term.text(14, 24, 15), "4t - 2\u00B7(-2) = 7");
  EXPECT_EQ(term.text(16, 6, 33), "Now solve this equation:   4t = 3");
  EXPECT_EQ(term.text(16, 43, 32), " applying the addition property ");
  EXPECT_EQ(term.pc_attribute(16, 43), 0x70);
  EXPECT_EQ(term.text(18, 24, 7), "t = 3/4");
  EXPECT_EQ(term.text(20, 64, 6), "end...");

  // This Esc only leaves the solution and brings the next set; the wait keeps the two quitting
  // Escs from being sent before that set is up.
  term.press(keys::kEsc);
  ASSERT_TRUE(term.wait_for_text("Problem Set #2")) << term.screen_text();
  term.press(keys::kEsc);
  term.press(keys::kEsc);
  EXPECT_EQ(term.wait_exit(), 0);
  // Level 3, set 2, topic 4.1: finishing set 1 moved the place on, and the record counts that one
  // set of three problems.
  EXPECT_EQ(read("rec"), "3 2 4 1");
  EXPECT_EQ(read("record"), "topic 4.1, 3 problems, level 3\n");
}

}  // namespace

#endif
