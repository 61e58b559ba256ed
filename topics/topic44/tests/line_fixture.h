// Shared by the topic44 tests: a clean session for each case, a fixed clock, and problems posed
// with chosen numbers.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "shell/arith.h"
#include "tests/support/session_test_base.h"
#include "tests/support/topic_window_test.h"
#include "topics/topic44/problems.h"
#include "topics/topic44/topic.h"

using Texts = std::vector<std::string>;

class LineTest : public SessionTestBase {
 protected:
  static void generate_at_clock(int level, std::time_t clock) {
    at_clock(level, clock);
    topic44::generate_set();
  }

  // Problem 0 of the level's kind with the given numbers and its correct answer at `correct`.
  static void pose(int level, std::array<int, 4> params, int correct = 0) {
    session.level = static_cast<int16_t>(level);
    topic44::LineProblem& s = topic44::line_problems[0];
    s.kind = static_cast<int16_t>(level - 1);
    for (int n = 0; n < 4; ++n) s.params[n] = static_cast<int16_t>(params[n]);
    problem_set.problems[0].correct_choice = static_cast<int16_t>(correct);
    topic44::finish_problem(0);
  }

  // Choice k of the table, counted from the correct one.
  static const std::string& choice(int i, int k) {
    const Problem& p = problem_set.problems[i];
    return p.choices[(p.correct_choice + k) % 4][0];
  }
  static Texts choice_list(int i) {
    Texts texts;
    for (const auto& c : problem_set.problems[i].choices) texts.push_back(c.at(0));
    return texts;
  }
};

// Tests that draw into the topic's windows.
using WindowTest = TopicWindowTest<LineTest, topic44_module>;
