// topic51 asks the terminal whether it draws sixel pictures before its first screen. Under a
// terminal that never answers, the session is as safe during that wait as at any other moment:
// a hang-up or an end signal saves the place, and keys typed meanwhile (Ctrl-C among them, a
// key like any other) reach the program in order once its screen is up.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"

#ifdef TOPIC51_PATH

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// What topic51 writes first: the cell-size and device-attributes questions.
constexpr std::string_view kQuestions = "\x1b[16t\x1b[c";

class ProbeUnanswered : public StudentFolderTest<> {
 protected:
  // The program started under a terminal that never answers and stopped (SIGSTOP) while it
  // waits for the answer: it has asked and drawn nothing else. The wait is short, so a start
  // that got past it before the stop (a very busy machine) is tried again.
  std::unique_ptr<pty::PtyTerminal> start_stopped_in_probe() {
    for (int attempt = 0; attempt < 10; ++attempt) {
      pty::Options options;
      options.argv = {TOPIC51_PATH, "Ann", "2", "5"};
      options.env.push_back("ALGEBRA_TUTOR_CLOCK=1234567");
      options.working_dir = dir_.string();
      options.answer_queries = false;
      auto term = std::make_unique<pty::PtyTerminal>(options);
      if (!term->wait_until([&] { return term->bytes_received() >= kQuestions.size(); })) continue;
      term->send_signal(SIGSTOP);
      term->wait_quiet(milliseconds(50));
      if (term->bytes_received() == kQuestions.size()) return term;
    }
    ADD_FAILURE() << "the program never waited for the terminal's answer";
    return nullptr;
  }
};

TEST_F(ProbeUnanswered, AHangUpOrAnEndSignalDuringTheWaitSavesThePlace) {
  for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    fs::remove(dir_ / "rec");
    fs::remove(dir_ / "record");
    auto term = start_stopped_in_probe();
    ASSERT_TRUE(term);
    if (sig == SIGHUP) {
      term->hang_up();  // the connection drops: SIGHUP, and the terminal gone
    } else {
      term->send_signal(sig);
    }
    term->send_signal(SIGCONT);
    EXPECT_EQ(term->wait_exit(), 0);
    EXPECT_EQ(read("rec"), "2 5 5 1");
    EXPECT_EQ(read("record"), "topic 5.1, 12 problems, level 2\n");
    if (sig != SIGHUP) expect_terminal_given_back(*term);
  }
}

TEST_F(ProbeUnanswered, KeysTypedDuringTheWaitArriveInOrder) {
  auto term = start_stopped_in_probe();
  ASSERT_TRUE(term);
  // Ctrl-C (a key: the bell at the set screen), then Esc twice: quit.
  term->send("\x03");
  term->send("\x1b\x1b");
  term->send_signal(SIGCONT);
  EXPECT_EQ(term->wait_exit(), 0) << term->screen_text();
  EXPECT_EQ(read("rec"), "2 5 5 1");
  EXPECT_EQ(term->bells(), 1);
  expect_terminal_given_back(*term);
}

TEST_F(ProbeUnanswered, AnAnswerAfterTheWaitIsTakenForNoKey) {
  auto term = start_stopped_in_probe();
  ASSERT_TRUE(term);
  term->send_signal(SIGCONT);
  ASSERT_TRUE(term->wait_for_text("Press Esc to quit.")) << term->screen_text();
  ASSERT_TRUE(term->wait_idle());
  // The device attributes and the cell size, late: no quit prompt, no bell.
  term->press("\x1b[?62;4;22c");
  term->press("\x1b[6;20;10t");
  EXPECT_EQ(term->bells(), 0);
  term->press("x");  // a key after them still counts
  EXPECT_EQ(term->bells(), 1);
  EXPECT_FALSE(term->contains("To quit press Esc again.")) << term->screen_text();
  term->send("\x1b");
  ASSERT_TRUE(term->wait_for_text("To quit press Esc again.")) << term->screen_text();
  term->press("\x1b");
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), "2 5 5 1");
}

}  // namespace

#endif
