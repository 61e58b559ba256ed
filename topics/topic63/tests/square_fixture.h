// Shared by the topic63 tests: a clean session for each case, a fixed clock, and problems posed
// with chosen coefficients.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "shell/arith.h"
#include "tests/support/session_test_base.h"
#include "tests/support/topic_window_test.h"
#include "topics/topic63/problems.h"
#include "topics/topic63/topic.h"

using Texts = std::vector<std::string>;

class SquareTest : public SessionTestBase {
 protected:
  static void generate_at_clock(int level, std::time_t clock) {
    at_clock(level, clock);
    topic63::generate_set();
  }

  // Problem 0 in the letter x with its correct answer at `correct`.
  static void pose(int level, int a, int b, int c, int correct = 0) {
    session.level = static_cast<int16_t>(level);
    topic63::SquareProblem& f = topic63::square_problems[0];
    f.letter = 'x';
    f.a = static_cast<int16_t>(a);
    f.b = static_cast<int16_t>(b);
    f.c = static_cast<int16_t>(c);
    problem_set.problems[0].correct_choice = static_cast<int16_t>(correct);
    topic63::finish_problem(0, level);
  }

  // Choice k of the table, counted from the correct one.
  static const std::string& choice(int i, int k) {
    const Problem& p = problem_set.problems[i];
    return p.choices[(p.correct_choice + k) % 4].at(0);
  }
  // The choices in the order the choice window lists them.
  static Texts choice_list(int i) {
    Texts texts;
    for (const auto& c : problem_set.problems[i].choices) texts.push_back(c.at(0));
    return texts;
  }
};

// Tests that draw into the topic's windows.
using WindowTest = TopicWindowTest<SquareTest, topic63_module>;
