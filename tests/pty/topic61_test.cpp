// The real topic61 program in a pseudo-terminal: four-line radical choices paged one at a
// time, the worked solution with its bar lines, and the files written at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"

#ifdef TOPIC61_PATH

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
// Level 1: t² = 128, r² = 9, x² = 49 with the correct answers at 3, 1, 0.
// Level 2: (t + 4)² = -25, (r - 7)² = 12, (x - 8)² = -4 with the correct answers at 3, 0, 1.
// Level 3: (8t - 5)² = 18, (7r - 6)² = 32, (2x - 9)² = 63 with the correct answers at 3, 0, 3.
constexpr std::time_t kClock = 1234567;

class Topic61Terminal : public StudentFolderTest<> {
 protected:
  std::unique_ptr<pty::PtyTerminal> start(const char* level, const char* set_number) {
    auto term = start_program({TOPIC61_PATH, "Ann", level, set_number}, kClock);
    EXPECT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
    term->wait_idle();
    return term;
  }
};

TEST_F(Topic61Terminal, PagesThroughTheChoicesAndMastersLevelThree) {
  auto term = start("3", "1");
  EXPECT_EQ(term->text(0, 15, 48), " SOLVING QUADRATIC EQUATIONS BY ROOT EXTRACTION ");
  EXPECT_EQ(term->text(3, 9, 16), "Solve equations:");
  EXPECT_EQ(term->text(7, 9, 14), "(8t - 5)² = 18");
  EXPECT_EQ(term->pc_attribute(7, 9), 0x6F);

  // Choice #1 of the first problem, a fraction over the four rows of the window.
  term->press(keys::kEnter);
  EXPECT_EQ(term->text(5, 48, 1), "╒");
  EXPECT_EQ(term->text(7, 50, 2), "#1");
  EXPECT_EQ(term->text(6, 54, 12), "           _");
  EXPECT_EQ(term->text(7, 54, 12), "     5 + 3√2");
  EXPECT_EQ(term->text(8, 54, 12), "t = ────────");
  EXPECT_EQ(term->text(9, 54, 9), "        8");
  EXPECT_EQ(term->pc_attribute(7, 58), 0x6F) << "no highlight bar";
  EXPECT_EQ(term->pc_attribute(5, 48), 0x70);

  term->press(keys::kUp);  // Up on the first choice shows the last
  EXPECT_EQ(term->text(7, 50, 2), "#4");
  EXPECT_EQ(term->text(7, 54, 12), "     5 ± 3√2");
  term->press(keys::kDown);  // and Down on the last the first
  EXPECT_EQ(term->text(7, 50, 2), "#1");
  term->press(keys::kUp);
  term->press(keys::kEnter);
  EXPECT_EQ(term->text(6, 30, 12), "     5 ± 3√2") << "echoed beside its box";
  EXPECT_EQ(term->text(7, 30, 12), "t = ────────");

  term->press(keys::kEnter);  // the second problem's answer is choice #1
  for (int n = 0; n < 4; ++n) term->press(keys::kDown);  // round to #1 again
  EXPECT_EQ(term->text(17, 50, 2), "#1");
  term->press(keys::kUp);
  EXPECT_EQ(term->text(17, 50, 2), "#4");
  term->press(keys::kEnter);
  EXPECT_EQ(term->text(8, 30, 5), "right");
  EXPECT_EQ(term->text(14, 30, 5), "right");
  EXPECT_EQ(term->text(20, 30, 5), "right");
  EXPECT_EQ(term->pc_attribute(20, 30), 0x1F);

  const int bells = term->bells();
  term->press(keys::kF10);  // nothing left wrong to solve
  EXPECT_EQ(term->bells(), bells + 1);
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Excellent work, Ann!")) << term->screen_text();
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), "1 1 0 0");
  EXPECT_EQ(read("record"), "topic 6.1, 3 problems, level 4\n");
}

TEST_F(Topic61Terminal, TheProblemLeftWrongIsSolvedUnderItsBars) {
  auto term = start("2", "1");
  term->press(keys::kEnter);
  for (int n = 0; n < 3; ++n) term->press(keys::kDown);
  term->press(keys::kEnter);
  term->press(keys::kDown);  // the second problem wrong
  term->press(keys::kEnter);
  term->press(keys::kDown);
  term->press(keys::kEnter);
  EXPECT_EQ(term->text(3, 53, 15), "Correct answer:");
  EXPECT_EQ(term->text(12, 57, 15), "              _");
  EXPECT_EQ(term->text(13, 57, 15), "   r =  7 ± 2√3");

  term->press(keys::kF10);
  ASSERT_TRUE(term->wait_for_text("Step-by-Step Solution:")) << term->screen_text();
  EXPECT_EQ(term->text(2, 9, 11), " Problem 2 ");
  EXPECT_EQ(term->text(4, 6, 14), "(r - 7)² = 12 ");
  EXPECT_EQ(term->text(11, 19, 36), "          __     ___     ____      _");
  EXPECT_EQ(term->text(12, 19, 36), "r - 7 = ±√12 = ±√4·3 = ±√2²·3 = ±2√3");
  EXPECT_EQ(term->text(14, 9, 47), "Step 2. Adding 7 to both sides of the equation:");
  EXPECT_EQ(term->text(15, 14, 11), "          _");
  EXPECT_EQ(term->text(16, 14, 11), "r = 7 ± 2√3");
  EXPECT_EQ(term->text(18, 9, 31), "Answer:   { 7 + 2√3 , 7 - 2√3 }");
  EXPECT_EQ(term->text(20, 64, 7), "more...");
  term->press(keys::kPgDn);
  EXPECT_EQ(term->text(12, 9, 35), "See also examples in your textbook.");
  EXPECT_EQ(term->text(20, 64, 6), "end...");
  term->press(keys::kEsc);
  ASSERT_TRUE(term->wait_for_text("Problem Set #2")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec").substr(1), " 2 6 1");
  EXPECT_EQ(read("record").substr(0, 24), "topic 6.1, 3 problems, l");
}

// Three failed attempts at level 1, each followed by the first problem solved together but the
// last, interrupt the session with the topic's advice.
TEST_F(Topic61Terminal, ThreeFailuresAtLevelOneInterruptTheSession) {
  auto term = start("1", "1");
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE(attempt);
    term->press(keys::kEnter);
    for (int round = 0; round < 2; ++round) {  // every answer wrong, twice
      term->press(keys::kEnter);
      term->press(keys::kEnter);
      term->press(keys::kDown);
      term->press(keys::kEnter);
      term->press(keys::kEnter);
    }
    if (attempt == 2) break;
    ASSERT_TRUE(term->wait_for_text("This is one of your problems.")) << term->screen_text();
    EXPECT_EQ(term->text(4, 11, 8), "t² = 128");
    EXPECT_EQ(term->text(11, 9, 55), "Extracting the square root and simplifying the radical:");
    EXPECT_EQ(term->text(13, 19, 34), "      ___     ____     ____      _");
    term->press(keys::kEsc);
  }
  ASSERT_TRUE(term->wait_for_text("Sorry, Ann, but I have to interrupt the session.")) << term->screen_text();
  EXPECT_EQ(term->text(11, 9, 54), "1. Read this material in your textbook. Study examples");
  EXPECT_EQ(term->text(16, 12, 39), "review SIMPLIFYING RADICAL EXPRESSIONS.");
  EXPECT_EQ(term->text(20, 9, 38), "Press [Esc] key to exit to the system.");
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), "1 1 0 0");
  EXPECT_EQ(read("record"), "topic 6.1, 6 problems, level 1\n");
}

}  // namespace

#endif
