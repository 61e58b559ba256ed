// Plays a whole program in-process on the in-memory screen: a key script in, every screen the
// student saw (text and attributes, taken just before each key is read) out, with the clock
// fixed so the problem sets are known, in a scratch directory for "rec", "record" and "disk.id".
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/program_exit.h"
#include "shell/arith.h"
#include "shell/program.h"
#include "shell/shell.h"
#include "textwin/textwin.h"

struct Screen {
  std::vector<platform::Cell> cells;  // 25 x 80
  std::string text(int row, int col, int length) const {
    std::string s;
    for (int c = col; c < col + length && c < 80; ++c) s.push_back(static_cast<char>(cells[row * 80 + c].ch));
    return s;
  }
  std::string row(int r) const { return text(r, 0, 80); }
  uint8_t attr(int row, int col) const { return cells[row * 80 + col].attr; }
  bool contains(const std::string& s) const {
    for (int r = 0; r < 25; ++r)
      if (row(r).find(s) != std::string::npos) return true;
    return false;
  }
  std::string dump() const {
    std::string s;
    for (int r = 0; r < 25; ++r) s += row(r) + "|\n";
    return s;
  }
};

// The screen shows `expected` from (row, col) on.
#define EXPECT_TEXT(screen, row, col, expected)                                                  \
  do {                                                                                           \
    const std::string expected_text_ = (expected);                                               \
    EXPECT_EQ((screen).text((row), (col), static_cast<int>(expected_text_.size())), expected_text_) \
        << "at row " << (row) << ", column " << (col);                                           \
  } while (0)

class SessionTest : public ::testing::Test {
 protected:
  static constexpr std::time_t kClock = 1234567;  // remainder 4567: seed 4567

  void SetUp() override {
    old_dir_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("session-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    write_file("disk.id", "1\n");
    set_clock([] { return kClock; });
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
    set_clock(nullptr);
  }

  // Starts a fresh library and shell for one program run.
  void prepare(const TopicModule& module, const std::string& name, int level, int set_number,
               int adapter = platform::kAdapterColour) {
    backend_ = std::make_unique<platform::HeadlessBackend>(adapter);
    platform::install_backend(backend_.get());
    textwin_reset();
    reset_shell_state();
    install_topic(&module);
    set_clock([] { return kClock; });
    session.student_name = name;
    session.level = static_cast<int16_t>(level);
    session.set_number = static_cast<int16_t>(set_number);
    screens_.clear();
    backend_->set_before_key([this](int) { screens_.push_back(capture()); });
  }

  // The set the fixed clock gives at a level, generated ahead (the session will generate the same).
  ProblemSet preview_set(const TopicModule& module, int level) {
    int16_t saved = session.level;
    session.level = static_cast<int16_t>(level);
    module.generate_set();
    session.level = saved;
    ProblemSet set = problem_set;
    return set;
  }

  // Runs the session with the keys; returns the exit status. Keys left over fail the test.
  int play(const std::vector<int>& keys) {
    backend_->push_keys(keys);
    int status = -1;
    try {
      run_session();
    } catch (const platform::ProgramExit& e) {
      status = e.status;
    }
    screens_.push_back(capture());
    EXPECT_EQ(backend_->keys_left(), 0u) << "keys left over";
    return status;
  }

  Screen capture() const {
    Screen s;
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) s.cells.push_back(backend_->cell(r, c));
    return s;
  }
  // The screen the student saw when key n (0-based) was read.
  const Screen& at_key(size_t n) const { return screens_.at(n); }
  const Screen& last_screen() const { return screens_.back(); }
  const std::vector<Screen>& screens() const { return screens_; }

  static void write_file(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
  static std::string read_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::unique_ptr<platform::HeadlessBackend> backend_;
  std::vector<Screen> screens_;
  std::filesystem::path old_dir_, dir_;
};

// Keys to pick choice `p` (0-based) in a choice window that opens on the first choice.
inline std::vector<int> pick(int p) {
  std::vector<int> keys(static_cast<size_t>(p), key::kDown);
  keys.push_back(key::kEnter);
  return keys;
}

inline std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
