// A scratch folder for one test's student (disk.id holding 1, removed afterwards), the real
// program started in it from its command line with the clock fixed, and its files read back.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pty/pty_terminal.h"

// Base is ::testing::Test or a ::testing::TestWithParam<...>.
template <typename Base = ::testing::Test>
class StudentFolderTest : public Base {
 protected:
  void SetUp() override {
    // One folder a test (parameterised names hold a '/'), so tests may run side by side.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    name = name + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = std::filesystem::temp_directory_path() / ("pty-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    write("disk.id", "1\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // `argv` from the program's path on, run in the folder at the fixed clock; `env` is added.
  std::unique_ptr<pty::PtyTerminal> start_program(std::vector<std::string> argv, std::time_t clock,
                                                  std::vector<std::string> env = {}) {
    pty::Options options;
    options.argv = std::move(argv);
    options.env.push_back("ALGEBRA_TUTOR_CLOCK=" + std::to_string(clock));
    options.env.insert(options.env.end(), env.begin(), env.end());
    options.working_dir = dir_.string();
    return std::make_unique<pty::PtyTerminal>(options);
  }

  void write(const char* name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  std::string read(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The terminal's modes and screen as they were before the program took it.
  static void expect_terminal_given_back(pty::PtyTerminal& term) {
    termios modes = term.modes();
    EXPECT_TRUE(modes.c_lflag & ICANON);
    EXPECT_TRUE(modes.c_lflag & ECHO);
    EXPECT_FALSE(term.alternate_screen());
    EXPECT_TRUE(term.cursor_visible());
  }

  std::filesystem::path dir_;
};
