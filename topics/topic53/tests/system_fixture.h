// Shared by the topic53 tests: a clean session for each case, a fixed clock, problems posed
// with chosen coefficients, and exact reading of a value text.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <initializer_list>
#include <string>

#include "shell/arith.h"
#include "tests/support/session_test_base.h"
#include "tests/support/topic_window_test.h"
#include "topics/shared/systems.h"
#include "topics/topic53/topic.h"

class SystemsTest : public SessionTestBase {
 protected:
  static void generate_at_clock(int level, std::time_t clock) {
    at_clock(level, clock);
    generate_system_set(generate_unique_system);
  }

  // Problem 0 becomes a1 b1 c1 / a2 b2 c2 in the letters x, y (seed 5 draws pair 0).
  static void pose(int level, SystemKind kind, std::initializer_list<int> abcabc) {
    session.level = static_cast<int16_t>(level);
    SystemProblem& s = systems[0];
    auto v = abcabc.begin();
    for (int e = 0; e < 2; ++e)
      for (int n = 0; n < 3; ++n) s.coefficients[e][n] = static_cast<int16_t>(*v++);
    s.kind = kind;
    seed = 5;
    finish_system(0);
    ASSERT_EQ(systems[0].pair_index, 0);
  }

  static const std::vector<std::string>& choice(int i, int k) {
    const Problem& p = problem_set.problems[i];
    return p.choices[(p.correct_choice + k) % 5];
  }
};

// " x = -3/4" as the fraction -3/4; den 0 when the text is not a value.
struct Fraction {
  long num = 0, den = 0;
};
inline Fraction value_of(const std::string& text) {
  Fraction f;
  if (text.size() < 6 || text.compare(2, 3, " = ") != 0) return f;
  const std::string v = text.substr(5);
  const size_t slash = v.find('/');
  f.num = std::stol(v.substr(0, slash));
  f.den = slash == std::string::npos ? 1 : std::stol(v.substr(slash + 1));
  return f;
}

// Tests that draw into the topic's windows.
using WindowTest = TopicWindowTest<SystemsTest, topic53_module>;
