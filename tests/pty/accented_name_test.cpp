// A name with an accented letter, as a UTF-8 terminal types it: the program shows it as itself
// (its code page 437 letter) and writes it into "rec" as it was given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/pty/pty_terminal.h"
#include "tests/support/fixed_clock_set.h"
#include "topics/topic53/topic.h"

#ifdef TOPIC53_PATH

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
constexpr std::time_t kClock = 7654321;

TEST(AccentedName, IsShownAsItselfAndKeptAsGivenInRec) {
  fs::path dir = fs::temp_directory_path() / ("accented-name-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "disk.id") << "1\n";
  const ProblemSet s = fixed_clock_set(topic53_module(), 3, kClock);

  pty::Options options;
  options.argv = {TOPIC53_PATH, "Ren\u00e9e", "3", "1"};
  options.env.push_back("ALGEBRA_TUTOR_CLOCK=" + std::to_string(kClock));
  options.working_dir = dir.string();
  pty::PtyTerminal term(options);
  ASSERT_TRUE(term.wait_for_text("Press [Esc] to quit.")) << term.screen_text();
  term.press(keys::kEnter);
  for (int i = 0; i < 3; ++i) {
    for (int n = 0; n < s.problems[i].correct_choice; ++n) term.press(keys::kDown);
    term.press(keys::kEnter);
  }
  term.press(keys::kEnter);
  ASSERT_TRUE(term.wait_for_text("Excellent work, Ren\u00e9e!")) << term.screen_text();
  term.press(keys::kEsc);
  EXPECT_EQ(term.wait_exit(), 0);
  std::ifstream in(dir / "rec", std::ios::binary);
  std::stringstream rec;
  rec << in.rdbuf();
  EXPECT_EQ(rec.str(), "Ren\u00e9e 1 1 0 0");
  fs::remove_all(dir);
}

}  // namespace

#endif
