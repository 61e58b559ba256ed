// Shared by the topic61 tests: a clean session for each case, a fixed clock, and problems posed
// with chosen numbers.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "shell/arith.h"
#include "tests/support/session_test_base.h"
#include "tests/support/topic_window_test.h"
#include "topics/topic61/problems.h"
#include "topics/topic61/topic.h"

using Texts = std::vector<std::string>;

class RootTest : public SessionTestBase {
 protected:
  static void generate_at_clock(int level, std::time_t clock) {
    at_clock(level, clock);
    topic61::generate_set();
  }

  // Problem 0 with the letter x (unless named) and its correct answer at position 0.
  static void pose(int level, int a, int c, int b, int k, char letter = 'x', int correct = 0) {
    session.level = static_cast<int16_t>(level);
    topic61::RootProblem& p = topic61::root_problems[0];
    p.letter = letter;
    p.a = static_cast<int16_t>(a);
    p.c = static_cast<int16_t>(c);
    p.b = static_cast<int16_t>(b);
    p.k = static_cast<int16_t>(k);
    problem_set.problems[0].correct_choice = static_cast<int16_t>(correct);
    topic61::finish_problem(0, level);
  }

  // The four lines of choice n of the table (0 the correct one, 1..3 the distractors).
  static const Texts& choice(int i, int n) {
    const Problem& p = problem_set.problems[i];
    return p.choices.at((p.correct_choice + n) % 4);
  }
};

// A choice whose only text is its third line, and a one-line radical under its bar.
inline Texts third_line(const std::string& text) { return {" ", " ", text, " "}; }
inline Texts with_bar(const std::string& bar, const std::string& text) { return {" ", bar, text, " "}; }

// Tests that draw into the topic's windows.
using WindowTest = TopicWindowTest<RootTest, topic61_module>;
