// What the checks of the programs on one equation in two variables know (topic41, topic44): a
// strict reader of "%dx %c %dy = %d", and judges that decide with exact fractions which choices
// are right.
#pragma once

#include <optional>
#include <string>

#include "tests/problems/problem_walk.h"
#include "tests/problems/rational.h"

namespace checks {

struct LinearEquation {
  char first = 0, second = 0;  // the letters
  int a = 0, b = 0, c = 0;     // a·first + b·second = c
};

// "-3x + 4y = 18", "2x - 5y = -10": both coefficients shown as digits, the first with its own
// sign, the second's sign standing apart from its magnitude, a constant with its own sign.
// With `bare_units`, a coefficient of magnitude 1 is shown as no digit ("-x + y = 3") and
// never as one.
std::optional<LinearEquation> read_linear(const std::string& text, std::string* error, bool bare_units = false);

Verdict judge_topic41(const Problem& problem, int level);
Verdict judge_topic44(const Problem& problem, int level);
// Two such equations, with unit coefficients bare at levels 1 and 2.
Verdict judge_topic51(const Problem& problem, int level);

}  // namespace checks
