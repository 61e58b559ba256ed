// Every text-mode program from its command line to "rec" and "record", in a pseudo-terminal:
// a set answered right at level 3 ends the session, Esc twice hands the place back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "shell/arith.h"
#include "shell/shell.h"
#include "tests/pty/program_paths.h"
#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"
#include "topics/programs.h"

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
// The same fixed second goes to the test's own set generation and to start_program, so both sides
// build the same problems.
constexpr std::time_t kClock = 7654321;

class ProgramInTerminal : public StudentFolderTest<::testing::TestWithParam<TopicProgram>> {
 protected:
  const TopicModule& module() const { return GetParam().module(); }
  std::unique_ptr<pty::PtyTerminal> start(const char* level, const char* set_number) {
    const char* path = program_path(GetParam().name());
    EXPECT_NE(path, nullptr) << GetParam().name() << " is not built";
    // EXPECT_NE only records the failure and goes on, so a program that was not built still gets
    // here; the empty string keeps a null pointer out of the arguments.
    return start_program({path ? path : "", "Ann", level, set_number}, kClock);
  }
  // A finished session leaves zeros where quit_rec has the chapter and section, and some modules
  // put the student's name in front.
  std::string end_rec() const { return module().name_in_end_line ? "Ann 1 1 0 0" : "1 1 0 0"; }
  std::string quit_rec() const { return format("2 5 %d %d", module().chapter(), module().section()); }
  std::string record_topic() const { return format("%d.%d", module().chapter(), module().section()); }
};

TEST_P(ProgramInTerminal, MasteringLevelThreeEndsTheSession) {
  // The expected set is generated in the test's process with the level and clock the program will
  // get. It is copied out of the global problem_set before the program starts.
  set_clock([] { return kClock; });
  session.level = 3;
  module().generate_set();
  set_clock(nullptr);
  const ProblemSet s = problem_set;

  auto term = start("3", "1");
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  EXPECT_TRUE(term->contains(module().title()));
  term->press(keys::kEnter);
  for (int i = 0; i < 3; ++i) {
    // correct_choice counts from 0 at the top of the list: 0 needs no Down at all, 2 needs two
    // before Enter.
    for (int n = 0; n < s.problems[i].correct_choice; ++n) term->press(keys::kDown);
    term->press(keys::kEnter);
  }
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Excellent work, Ann!")) << term->screen_text();
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), end_rec());
  // Mastering level 3 is recorded as level 4, one past the level the program was started with.
  EXPECT_EQ(read("record"), std::string("topic ") + record_topic() + ", 3 problems, level 4\n");
}

TEST_P(ProgramInTerminal, EscTwiceHandsThePlaceBack) {
  auto term = start("2", "5");
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), quit_rec());
  // Nothing is answered here: starting at set 5 counts the four sets before it, 4 * 3 = 12
  // problems.
  EXPECT_EQ(read("record"), std::string("topic ") + record_topic() + ", 12 problems, level 2\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramInTerminal, ::testing::ValuesIn(text_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

}  // namespace
