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
#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"
#include "topics/topic41/topic41.h"
#include "topics/topic44/topic44.h"
#include "topics/topic52/topic52.h"
#include "topics/topic53/topic53.h"
#include "topics/topic54/topic54.h"
#include "topics/topic61/topic61.h"
#include "topics/topic62/topic62.h"
#include "topics/topic63/topic63.h"

#if defined(TOPIC41_PATH) && defined(TOPIC44_PATH) && defined(TOPIC52_PATH) && defined(TOPIC53_PATH) && \
    defined(TOPIC54_PATH) && defined(TOPIC61_PATH) && defined(TOPIC62_PATH) && defined(TOPIC63_PATH)

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
constexpr std::time_t kClock = 7654321;

struct Program {
  const char* name;
  const char* path;
  const TopicModule& (*module)();
  const char* end_rec;
  const char* quit_rec;
  const char* topic;
};

class ProgramInTerminal : public StudentFolderTest<::testing::TestWithParam<Program>> {
 protected:
  std::unique_ptr<pty::PtyTerminal> start(const char* level, const char* set_number) {
    return start_program({GetParam().path, "Ann", level, set_number}, kClock);
  }
};

TEST_P(ProgramInTerminal, MasteringLevelThreeEndsTheSession) {
  set_clock([] { return kClock; });
  session.level = 3;
  GetParam().module().generate_set();
  set_clock(nullptr);
  const ProblemSet s = problem_set;

  auto term = start("3", "1");
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  EXPECT_TRUE(term->contains(GetParam().module().title));
  term->press(keys::kEnter);
  for (int i = 0; i < 3; ++i) {
    for (int n = 0; n < s.problems[i].correct_choice; ++n) term->press(keys::kDown);
    term->press(keys::kEnter);
  }
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Excellent work, Ann!")) << term->screen_text();
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), GetParam().end_rec);
  EXPECT_EQ(read("record"), std::string("topic ") + GetParam().topic + ", 3 problems, level 4\n");
}

TEST_P(ProgramInTerminal, EscTwiceHandsThePlaceBack) {
  auto term = start("2", "5");
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), GetParam().quit_rec);
  EXPECT_EQ(read("record"), std::string("topic ") + GetParam().topic + ", 12 problems, level 2\n");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramInTerminal,
    ::testing::Values(Program{"topic41", TOPIC41_PATH, topic41_module, "1 1 0 0", "2 5 4 1", "4.1"},
                      Program{"topic44", TOPIC44_PATH, topic44_module, "1 1 0 0", "2 5 4 4", "4.4"},
                      Program{"topic52", TOPIC52_PATH, topic52_module, "Ann 1 1 0 0", "2 5 5 2", "5.2"},
                      Program{"topic53", TOPIC53_PATH, topic53_module, "Ann 1 1 0 0", "2 5 5 3", "5.3"},
                      Program{"topic54", TOPIC54_PATH, topic54_module, "1 1 0 0", "2 5 5 4", "5.4"},
                      Program{"topic61", TOPIC61_PATH, topic61_module, "1 1 0 0", "2 5 6 1", "6.1"},
                      Program{"topic62", TOPIC62_PATH, topic62_module, "1 1 0 0", "2 5 6 2", "6.2"},
                      Program{"topic63", TOPIC63_PATH, topic63_module, "1 1 0 0", "2 5 6 3", "6.3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif
