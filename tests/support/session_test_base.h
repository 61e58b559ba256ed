// A clean session for each test case, and a clock that a test can pin.
#pragma once

#include <gtest/gtest.h>

#include <ctime>

#include "shell/arith.h"
#include "shell/shell.h"

inline std::time_t fixed_clock_value = 0;
inline std::time_t fixed_clock() { return fixed_clock_value; }

class SessionTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    session = SessionState{};
    session.level = 1;
  }
  void TearDown() override { set_clock(nullptr); }

  // Pins the clock and sets the level, ready for a topic's generate_set.
  static void at_clock(int level, std::time_t clock) {
    session.level = static_cast<int16_t>(level);
    fixed_clock_value = clock;
    set_clock(fixed_clock);
  }
};
