// One set played through the shell's round on the in-memory screen, keeping the screens the
// student saw before chosen keys: where a topic's texts, boxes, choice windows and answers land.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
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
};

// Base is a TextAreaTest of the topic (an in-memory screen, a clean session).
template <typename Base>
class RoundScreensTest : public Base {
 protected:
  // Plays one set of the level at the clock second with the keys, keeping the screens seen
  // before the keys numbered in `looks`.
  void play_round(const TopicModule& module, int level, std::time_t clock, const std::vector<int>& keys,
                  std::vector<int> looks) {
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
    play_set();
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
