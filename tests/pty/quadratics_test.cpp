// The real topic62 and topic63 programs in a pseudo-terminal: the equations with their glyphs,
// a worked solution after one wrong answer, topic63's reverse-video set counter and its help
// line, and the place handed back on quitting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"

#if defined(TOPIC62_PATH) && defined(TOPIC63_PATH)

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
// topic62 level 2: t² + t - 6, r² - 13r + 42, x² - 11x + 24 with the correct pairs at 3, 0, 1.
// topic63 level 1: t² + 8t, r² - 2r, x² + 2x with the correct squares at 3, 1, 0.
constexpr std::time_t kClock = 1234567;

class QuadraticsTerminal : public StudentFolderTest<> {
 protected:
  std::unique_ptr<pty::PtyTerminal> start(const char* path, const char* level) {
    auto term = start_program({path, "Ann", level, "3"}, kClock);
    EXPECT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
    term->wait_idle();
    return term;
  }
  // Picks choice p (0-based) in a choice window that opens on the first.
  static void pick(pty::PtyTerminal& term, int p) {
    for (int n = 0; n < p; ++n) term.press(keys::kDown);
    term.press(keys::kEnter);
  }
};

TEST_F(QuadraticsTerminal, FactoringSolvesTheProblemLeftWrong) {
  auto term = start(TOPIC62_PATH, "2");
  EXPECT_EQ(term->text(7, 9, 14), "t² + t - 6 = 0");
  EXPECT_EQ(term->text(13, 9, 17), "r² - 13r + 42 = 0");
  EXPECT_EQ(term->pc_attribute(7, 9), 0x6F);
  term->press(keys::kEnter);
  EXPECT_EQ(term->text(7, 50, 18), "t = -3      t = -2");
  pick(*term, 3);
  pick(*term, 0);
  pick(*term, 0);  // the third problem wrong
  EXPECT_EQ(term->text(3, 53, 15), "Correct answer:");
  EXPECT_EQ(term->text(18, 57, 6), "x = 8 ");
  EXPECT_EQ(term->text(19, 57, 6), "x = 3 ");

  term->press(keys::kF10);
  ASSERT_TRUE(term->wait_for_text("Step-by-Step Solution:")) << term->screen_text();
  EXPECT_EQ(term->text(2, 9, 11), " Problem 3 ");
  const std::string split = "x² - 11x + 24 = x² + (-8 - 3)x + (-8)·(-3) = (x - 8)·(x - 3)";
  EXPECT_EQ(term->text(12, 11, 60), split);
  term->press(keys::kPgDn);
  EXPECT_EQ(term->text(11, 18, 14), " x = 8, x = 3 ");
  EXPECT_EQ(term->pc_attribute(11, 18), 0x70);
  term->press(keys::kEsc);
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), "2 4 6 2");
  EXPECT_EQ(read("record"), "topic 6.2, 9 problems, level 2\n");
}

TEST_F(QuadraticsTerminal, CompletingTheSquareShowsItsCounterAndHelpLine) {
  auto term = start(TOPIC63_PATH, "1");
  EXPECT_EQ(term->text(2, 31, 16), " Problem Set #3 ");
  EXPECT_EQ(term->pc_attribute(2, 31), 0x70);
  EXPECT_EQ(term->pc_attribute(2, 46), 0x70);
  EXPECT_EQ(term->text(2, 5, 22), "Complete the square in");
  EXPECT_EQ(term->text(7, 11, 11), "t² + 8t = 0");
  term->press(keys::kF1);
  EXPECT_EQ(term->text(24, 1, 68), "Use [PgUp], [PgDn], ↑, ↓ to move the text. Press [Esc] to exit Help.");
  EXPECT_EQ(term->text(7, 36, 36), "Step 1. Isolate the constant term on");
  term->press(keys::kEsc);
  term->press(keys::kEnter);
  EXPECT_EQ(term->text(7, 52, 13), "(t + 8)² = 64");
  pick(*term, 3);
  pick(*term, 0);  // the second problem wrong
  pick(*term, 0);
  EXPECT_EQ(term->text(13, 29, 13), "(r + 2)² = 4 ");
  EXPECT_EQ(term->text(13, 55, 13), "(r - 1)² = 1 ");

  term->press(keys::kF10);
  ASSERT_TRUE(term->wait_for_text("Step-by-Step Solution:")) << term->screen_text();
  EXPECT_EQ(term->text(2, 9, 11), "─Problem 2─");
  EXPECT_EQ(term->text(4, 9, 11), "r² - 2r = 0");
  EXPECT_EQ(term->text(10, 9, 36), "Add 1 to both sides of the equation:");
  EXPECT_EQ(term->text(12, 14, 17), "r² - 2r + 1 = 1  ");
  EXPECT_EQ(term->text(16, 14, 12), "(r - 1)² = 1");
  EXPECT_EQ(term->text(20, 64, 6), "end...");
  term->press(keys::kEsc);
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), "1 4 6 3");
  EXPECT_EQ(read("record"), "topic 6.3, 9 problems, level 1\n");
}

}  // namespace

#endif
