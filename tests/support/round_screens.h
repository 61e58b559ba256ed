// One set played through the shell's round on the in-memory screen, keeping the screens the
// student saw before chosen keys: where a topic's texts, boxes, choice windows and answers land.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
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

// Base is the TopicWindowTest of the topic (an in-memory screen, a clean session, its module).
template <typename Base>
class RoundScreensTest : public Base {
 protected:
  // One set of the topic's module; see play_round.
  void play(int level, std::time_t clock, const std::vector<int>& keys, std::vector<int> looks, int set_number = 1) {
    play_round(Base::module(), level, clock, keys, std::move(looks), set_number);
  }
  // Plays one set of the level at the clock second with the keys, keeping the screens seen
  // before the keys numbered in `looks`. Every key must be read.
  void play_round(const TopicModule& module, int level, std::time_t clock, const std::vector<int>& keys,
                  std::vector<int> looks, int set_number = 1) {
    run_round(module, level, clock, keys, std::move(looks), play_set, set_number);
  }
  // The same with `body` in place of the round (a viewer opened by itself, say).
  void run_round(const TopicModule& module, int level, std::time_t clock, const std::vector<int>& keys,
                 std::vector<int> looks, const std::function<void()>& body, int set_number = 1) {
    reset_shell_state();
    install_topic(&module);
    session.student_name = "Ann";
    session.level = static_cast<int16_t>(level);
    session.set_number = static_cast<int16_t>(set_number);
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
