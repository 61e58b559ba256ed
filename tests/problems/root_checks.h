// What the checks of topic61 know: readers of its squared equations and of its four-line choices
// (radicals, two integers, a fraction over the whole, no solution), and a judge that compares the
// roots a choice names with the equation's own, found by factoring its right side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/problems/problem_walk.h"
#include "tests/problems/rational.h"

namespace checks {

// p + q·√r, r square-free (r = 1 when q is 0).
struct Root {
  Rational p, q;
  int r = 1;
  friend bool operator==(const Root&, const Root&) = default;
};

// (a·L + c)² = d, a = 1 and c = 0 where the text shows none.
struct SquaredEquation {
  char letter = 0;
  int a = 1, c = 0, d = 0;
};
std::optional<SquaredEquation> read_squared(const std::string& text, int level);
// Both roots, or none; sorted.
std::vector<Root> roots_of(const SquaredEquation& e);
// The roots one four-line choice names, sorted; nullopt when it is no form a choice may take.
std::optional<std::vector<Root>> read_root_choice(const std::vector<std::string>& lines, char letter, int level);

Verdict judge_topic61(const Problem& problem, int level);

}  // namespace checks
