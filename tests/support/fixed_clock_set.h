// The problem set a program generates at a level with its clock fixed (ALGEBRA_TUTOR_CLOCK):
// what a test of the real program will see on its screen.
#pragma once

#include <ctime>

#include "shell/arith.h"
#include "shell/shell.h"

inline ProblemSet fixed_clock_set(const TopicModule& module, int level, std::time_t clock) {
  static std::time_t pinned = 0;
  pinned = clock;
  set_clock([] { return pinned; });
  session.level = static_cast<int16_t>(level);
  module.generate_set();
  set_clock(nullptr);
  return problem_set;
}
