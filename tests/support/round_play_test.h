// Tests that play one set through the shell's round on the in-memory screen, keeping the
// screens the student saw just before chosen keys.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "shell/program.h"
#include "shell/round.h"
#include "shell/shell.h"
#include "tests/support/session_test_base.h"

struct RoundScreen {
  std::vector<std::string> rows;
  std::vector<std::vector<uint8_t>> attrs;
  std::string text(int row, int col, size_t length) const { return rows[row].substr(col, length); }
  // Every cell of the run has the attribute.
  bool looks(int row, int col, size_t length, uint8_t attr) const {
    for (size_t n = 0; n < length; ++n)
      if (attrs[row][col + n] != attr) return false;
    return true;
  }
};

// Base is a TextAreaTest of the topic: a clean session and the in-memory `screen`.
template <typename Base>
class RoundPlayTest : public Base {
 protected:
  // Runs `body` for the topic at the level and clock second with the keys, keeping the screens
  // seen before the keys numbered in `looks`.
  void run(const TopicModule& module, int level, std::time_t clock, const std::vector<int>& keys,
           std::vector<int> looks, const std::function<void()>& body) {
    reset_shell_state();
    install_topic(&module);
    session.student_name = "Ann";
    session.level = static_cast<int16_t>(level);
    session.set_number = 1;
    fixed_clock_value = clock;
    set_clock(fixed_clock);
    this->screen.push_keys(keys);
    this->screen.set_before_key([this, looks](int keys_read) {
      for (int look : looks)
        if (look == keys_read) screens[look] = capture();
    });
    body();
    this->screen.set_before_key(nullptr);
    EXPECT_EQ(this->screen.keys_left(), 0u);
  }
  void play(const TopicModule& module, int level, std::time_t clock, const std::vector<int>& keys,
            std::vector<int> looks) {
    run(module, level, clock, keys, looks, play_set);
  }
  RoundScreen capture() const {
    RoundScreen s;
    for (int r = 0; r < platform::kScreenRows; ++r) {
      s.rows.push_back(this->screen.row_text(r));
      s.attrs.emplace_back();
      for (int c = 0; c < platform::kScreenCols; ++c) s.attrs.back().push_back(this->screen.attr(r, c));
    }
    return s;
  }
  std::map<int, RoundScreen> screens;
};
