// Shared by the topic62 tests: a clean session for each case, a fixed clock, and problems posed
// with chosen factors.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "shell/arith.h"
#include "tests/support/session_test_base.h"
#include "tests/support/topic_window_test.h"
#include "topics/topic62/problems.h"
#include "topics/topic62/topic.h"

using Texts = std::vector<std::string>;

class FactoringTest : public SessionTestBase {
 protected:
  static void generate_at_clock(int level, std::time_t clock) {
    at_clock(level, clock);
    topic62::generate_set();
  }

  // Problem 0 in the letter x with its correct answer at position 0.
  static topic62::FactoringProblem& start_pose(int level) {
    session.level = static_cast<int16_t>(level);
    topic62::FactoringProblem& f = topic62::factoring_problems[0];
    f = topic62::FactoringProblem{};
    problem_set.problems[0].correct_choice = 0;
    return f;
  }
  static void pose_common_factor(int a, int b) {
    topic62::FactoringProblem& f = start_pose(1);
    f.a = static_cast<int16_t>(a);
    f.b = static_cast<int16_t>(b);
    topic62::finish_problem(0, 1);
  }
  static void pose_monic(int r, int s) {
    topic62::FactoringProblem& f = start_pose(2);
    f.r = static_cast<int16_t>(r);
    f.s = static_cast<int16_t>(s);
    topic62::finish_problem(0, 2);
  }
  static void pose_grouping(int m, int p, int n, int q) {
    topic62::FactoringProblem& f = start_pose(3);
    f.m = static_cast<int16_t>(m);
    f.p = static_cast<int16_t>(p);
    f.n = static_cast<int16_t>(n);
    f.q = static_cast<int16_t>(q);
    topic62::finish_problem(0, 3);
  }

  // Choice k of the table, counted from the correct one: its two root texts.
  static const Texts& choice(int i, int k) {
    const Problem& p = problem_set.problems[i];
    return p.choices[(p.correct_choice + k) % 4];
  }
  // The choices in the order the choice window lists them.
  static std::vector<Texts> choice_list(int i) { return problem_set.problems[i].choices; }
};

// Tests that draw into the topic's windows.
using WindowTest = TopicWindowTest<FactoringTest, topic62_module>;
