// The real topic53 program in a pseudo-terminal, the way a student runs it: key presses in,
// the emulated screen (glyphs and colours) and the saved files out, with the clock fixed.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "shell/arith.h"
#include "shell/shell.h"
#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"
#include "topics/topic53/topic.h"

#ifdef TOPIC53_PATH

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
constexpr std::time_t kClock = 1234567;

class Topic53Terminal : public StudentFolderTest<> {
 protected:
  std::unique_ptr<pty::PtyTerminal> start(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), TOPIC53_PATH);
    return start_program(std::move(args), kClock, std::move(env));
  }
  // The set the fixed clock gives at a level: the program generates the same one.
  static ProblemSet preview(int level) {
    set_clock([] { return kClock; });
    session.level = static_cast<int16_t>(level);
    topic53_module().generate_set();
    set_clock(nullptr);
    return problem_set;
  }
  static void pick(pty::PtyTerminal& term, int choice) {
    for (int n = 0; n < choice; ++n) term.press(keys::kDown);
    term.press(keys::kEnter);
  }
};

TEST_F(Topic53Terminal, PlaysASetToTheEndOfTheSession) {
  ProblemSet s = preview(3);
  auto term = start({"Ann", "3", "1"});
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  term->wait_idle();
  // The set screen: frame glyphs and the PC colours of scheme 1, the boxes and the problems.
  EXPECT_EQ(term->text(0, 0, 3), "┌──");
  EXPECT_EQ(term->text(0, 13, 53), " SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION ");
  EXPECT_EQ(term->pc_attribute(0, 0), 0x70);
  EXPECT_EQ(term->pc_attribute(3, 2), 0x1E);
  EXPECT_EQ(term->text(5, 6, 3), "┌──");
  EXPECT_EQ(term->pc_attribute(6, 7), 0x6F);
  EXPECT_EQ(term->text(6, 7, static_cast<int>(s.problems[0].lines[0].size())), s.problems[0].lines[0]);
  EXPECT_FALSE(term->cursor_visible());

  term->press(keys::kEnter);
  EXPECT_EQ(term->text(24, 18, 1), "↑");
  EXPECT_EQ(term->pc_attribute(24, 18), 0x0F);
  EXPECT_EQ(term->pc_attribute(7, 46), 0x70);  // the highlight bar on the first choice
  for (int i = 0; i < 3; ++i) pick(*term, s.problems[i].correct_choice);
  EXPECT_EQ(term->text(7, 39, 5), "right");
  EXPECT_EQ(term->pc_attribute(7, 39), 0x1F);
  int bells = term->bells();
  term->press(keys::kF10);  // nothing to solve: the bell
  EXPECT_EQ(term->bells(), bells + 1);
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Excellent work, Ann!")) << term->screen_text();
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  expect_terminal_given_back(*term);
  EXPECT_EQ(read("rec"), "Ann 1 1 0 0");
  EXPECT_EQ(read("record"), "topic 5.3, 3 problems, level 4\n");
}

TEST_F(Topic53Terminal, ClosingTheTerminalSavesTheStudentsPlace) {
  for (int sig : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(sig);
    fs::remove(dir_ / "rec");
    fs::remove(dir_ / "record");
    write("disk.id", "2\n");  // no disk prompt on the way out when the terminal is gone
    auto term = start({"Ann", "2", "5"});
    ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit."));
    term->press(keys::kEnter);
    term->send_signal(sig);
    EXPECT_EQ(term->wait_exit(), 0);
    EXPECT_EQ(read("rec"), "2 5 5 3");
    EXPECT_EQ(read("record"), "topic 5.3, 12 problems, level 2\n");
  }
}

TEST_F(Topic53Terminal, AFailedSaveIsReportedAndNotASuccess) {
  fs::create_directory(dir_ / "record");  // cannot be appended to
  auto term = start({"Ann", "2", "5"});
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit."));
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 2);
  EXPECT_TRUE(term->contains("topic53: could not save record: is a folder, not a plain file")) << term->screen_text();
  EXPECT_EQ(read("rec"), "2 5 5 3");  // what could be saved was saved
  expect_terminal_given_back(*term);
}

TEST_F(Topic53Terminal, RefusesABadCommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Case& c : {Case{{"Ann", "1"}, "expected 3 arguments"}, Case{{"Ann Lee", "1", "1"}, "one word"},
                        Case{{"Ann", "0", "1"}, "level"}}) {
    auto term = start(c.args);
    EXPECT_EQ(term->wait_exit(), 2);
    EXPECT_TRUE(term->contains(c.says)) << term->screen_text();
    EXPECT_TRUE(term->contains("usage: topic53 NAME LEVEL SET-NUMBER"));
  }
}

TEST_F(Topic53Terminal, MonochromeWhenAskedOrWithoutColours) {
  for (auto env : {std::vector<std::string>{"NO_COLOR=1"}, std::vector<std::string>{"TERM=vt100"}}) {
    SCOPED_TRACE(env[0]);
    auto term = start({"Ann", "1", "1"}, env);
    ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
    term->wait_idle();
    // Every background is black on a monochrome adapter: no cell has a colour behind it.
    pty::CellInfo problem = term->cell(6, 7);
    EXPECT_TRUE(problem.bg == -1 || problem.bg == 0) << problem.bg;
    term->press(keys::kEsc);
    term->press(keys::kEsc);
    EXPECT_EQ(term->wait_exit(), 0);
  }
}

}  // namespace

#endif
