// Shared by the topic41 tests: a clean session for each case, a fixed clock, and problems posed
// with chosen numbers.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "shell/arith.h"
#include "tests/support/session_test_base.h"
#include "tests/support/topic_window_test.h"
#include "topics/topic41/problems.h"
#include "topics/topic41/topic.h"

using Texts = std::vector<std::string>;

class PairTest : public SessionTestBase {
 protected:
  static void generate_at_clock(int level, std::time_t clock) {
    at_clock(level, clock);
    topic41::generate_set();
  }

  // Problem 0 in the letters x, y with its correct choice at position 0: at level 1 the
  // equation a*x + b*y with the solution (x, y), at levels 2 and 3 the solution (xn/xd, yn/yd).
  static void pose_integers(int a, int b, int x, int y) {
    pose(1, {static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(x), 1, static_cast<int16_t>(y), 1});
  }
  static void pose_fractions(int level, int xn, int xd, int yn, int yd, int kind = topic41::kFirstAsked) {
    topic41::PairProblem s;
    s.xn = static_cast<int16_t>(xn);
    s.xd = static_cast<int16_t>(xd);
    s.yn = static_cast<int16_t>(yn);
    s.yd = static_cast<int16_t>(yd);
    s.kind = static_cast<int16_t>(kind);
    pose(level, s);
  }
  static void pose(int level, topic41::PairProblem s) {
    session.level = static_cast<int16_t>(level);
    s.l0 = 'x';
    s.l1 = 'y';
    topic41::pair_problems[0] = s;
    problem_set.problems[0].correct_choice = 0;
    topic41::finish_problem(0, level);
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
using WindowTest = TopicWindowTest<PairTest, topic41_module>;
