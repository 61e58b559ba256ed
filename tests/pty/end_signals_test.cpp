// SIGQUIT and SIGABRT (the signal a failed check dies of) under every program: the terminal is
// given back and the student's place saved, as for SIGTERM. SIGQUIT then ends the program
// normally; SIGABRT still ends it by the signal, so that whoever started it sees the failure.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "shell/arith.h"
#include "tests/pty/program_paths.h"
#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"
#include "topics/programs.h"

namespace {

namespace fs = std::filesystem;

class EndSignals : public StudentFolderTest<::testing::TestWithParam<TopicProgram>> {};

TEST_P(EndSignals, QuitAndAbortSaveThePlaceAndGiveTheTerminalBack) {
  const TopicModule& module = GetParam().module();
  const char* path = program_path(GetParam().name());
  ASSERT_NE(path, nullptr) << GetParam().name() << " is not built";
  for (int sig : {SIGQUIT, SIGABRT}) {
    SCOPED_TRACE(sig == SIGQUIT ? "SIGQUIT" : "SIGABRT");
    fs::remove(dir_ / "rec");
    fs::remove(dir_ / "record");
    auto term = start_program({path, "Ann", "2", "5"}, 1234567);
    ASSERT_TRUE(term->wait_for_text("to quit.")) << term->screen_text();
    ASSERT_TRUE(term->wait_idle());
    ASSERT_TRUE(term->alternate_screen());
    term->send_signal(sig);
    EXPECT_EQ(term->wait_exit(), sig == SIGQUIT ? 0 : 128 + SIGABRT);
    EXPECT_EQ(read("rec"), format("2 5 %d %d", module.chapter(), module.section()));
    EXPECT_EQ(read("record"), format("topic %d.%d, 12 problems, level 2\n", module.chapter(), module.section()));
    expect_terminal_given_back(*term);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, EndSignals, ::testing::ValuesIn(topic_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

}  // namespace
