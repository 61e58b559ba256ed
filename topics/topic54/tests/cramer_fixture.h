// Shared by the topic54 tests: a clean session for each case, a fixed clock, and problems posed
// with chosen coefficients.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "shell/arith.h"
#include "tests/support/session_test_base.h"
#include "tests/support/topic_window_test.h"
#include "topics/topic54/problems.h"
#include "topics/topic54/topic.h"

using Texts = std::vector<std::string>;

class CramerTest : public SessionTestBase {
 protected:
  static void generate_at_clock(int level, std::time_t clock) {
    at_clock(level, clock);
    topic54::generate_set();
  }

  // Problem 0 in the letters x, y with its correct answer at position 0. The coefficients are
  // a1 b1 c1 a2 b2 c2 (level 1 ignores the constants).
  static void pose(int level, topic54::CramerKind kind, std::array<int, 6> coefficients) {
    session.level = static_cast<int16_t>(level);
    topic54::CramerProblem& s = topic54::cramer_problems[0];
    for (int n = 0; n < 6; ++n) s.coefficients[n] = static_cast<int16_t>(coefficients[n]);
    s.kind = kind;
    s.pair_index = 0;
    problem_set.problems[0].correct_choice = 0;
    topic54::finish_problem(0, level);
  }
  // A dependent or inconsistent system built from p, q, t as the generator builds it.
  static void pose_special(topic54::CramerKind kind, int p, int q, int t) {
    topic54::CramerProblem s;
    topic54::set_special_coefficients(s, kind, p, q, t);
    std::array<int, 6> c{};
    for (int n = 0; n < 6; ++n) c[n] = s.coefficients[n];
    pose(3, kind, c);
  }

  // Choice k of the table, counted from the correct one.
  static const std::string& choice(int i, int k) {
    const Problem& p = problem_set.problems[i];
    return p.choices[(p.correct_choice + k) % 4][0];
  }
  static std::vector<std::string> choice_list(int i) {
    std::vector<std::string> texts;
    for (const auto& c : problem_set.problems[i].choices) texts.push_back(c.at(0));
    return texts;
  }
};

// Tests that draw into the topic's windows.
using WindowTest = TopicWindowTest<CramerTest, topic54_module>;
