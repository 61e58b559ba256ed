// Alt-1 and Alt-0 stand for F1 and F10 in a real program on the terminal back end: a terminal
// sends Alt-digit as Esc and the digit at once. An Esc pressed by hand and a digit after it stay
// two keys: the Esc asks to quit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"
#include "tests/support/fixed_clock_set.h"
#include "topics/topic53/topic.h"

#ifdef TOPIC53_PATH

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
constexpr std::time_t kClock = 1234567;
constexpr const char* kReady = "When ready, press [Enter].";
constexpr const char* kHelpOpen = "to exit Help.";

class AltKeys : public StudentFolderTest<> {
 protected:
  void SetUp() override {
    StudentFolderTest::SetUp();
    term_ = start_program({TOPIC53_PATH, "Ann", "1", "1"}, kClock);
    ASSERT_TRUE(term_->wait_for_text(kReady)) << term_->screen_text();
  }
  void TearDown() override {
    term_.reset();
    StudentFolderTest::TearDown();
  }
  std::unique_ptr<pty::PtyTerminal> term_;
};

TEST_F(AltKeys, AltOneOpensHelpAndAltZeroTheWorkedSolution) {
  term_->send("\x1b" "1");
  ASSERT_TRUE(term_->wait_for_text(kHelpOpen)) << term_->screen_text();
  term_->press(keys::kEsc);
  ASSERT_TRUE(term_->wait_for_text(kReady)) << term_->screen_text();

  // Two right at the first try: the worked solution is offered.
  const ProblemSet set = fixed_clock_set(topic53_module(), 1, kClock);
  term_->press(keys::kEnter);
  for (int i = 0; i < 3; ++i) {
    const Problem& p = set.problems[i];
    int choice = i < 2 ? p.correct_choice : (p.correct_choice + 1) % static_cast<int>(p.choices.size());
    for (int n = 0; n < choice; ++n) term_->press(keys::kDown);
    term_->press(keys::kEnter);
  }
  ASSERT_TRUE(term_->wait_for_text("To see the solution press key F10")) << term_->screen_text();
  term_->send("\x1b" "0");
  EXPECT_TRUE(term_->wait_for_text("[Esc] - return to the problem session")) << term_->screen_text();
}

TEST_F(AltKeys, ASlowEscThenOneStillAsksToQuitAndTheOneDoesNotOpenHelp) {
  term_->press(keys::kEsc);  // waits until the screen settles, well past the Esc delay
  ASSERT_TRUE(term_->wait_for_text("To quit press [Esc] again.")) << term_->screen_text();
  term_->press("1");  // any other key goes on with the session
  ASSERT_TRUE(term_->wait_for_text(kReady)) << term_->screen_text();
  EXPECT_FALSE(term_->contains(kHelpOpen));
  EXPECT_TRUE(term_->running());
  // Esc twice, pressed by hand, still quits.
  term_->press(keys::kEsc);
  term_->press(keys::kEsc);
  EXPECT_EQ(term_->wait_exit(), 0);
}

}  // namespace

#endif
