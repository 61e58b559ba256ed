// What the checks of the quadratic programs (topic62, topic63) know: a strict reader of the
// equation text, and judges that decide with exact fractions which choices are right.
#pragma once

#include <optional>
#include <string>

#include "tests/problems/problem_walk.h"
#include "tests/problems/rational.h"

namespace checks {

struct Quadratic {
  char letter = 0;
  int a = 0, b = 0, c = 0;  // a·L² + b·L + c = 0
};

// "6x² + x - 15 = 0", "x² - 10x = 0": a leading coefficient of 1 and a linear one of 1 or -1
// shown as no digit, zero terms left out, each later sign standing apart from its magnitude.
std::optional<Quadratic> read_quadratic(const std::string& text, std::string* error);

Verdict judge_topic62(const Problem& problem, int level);
Verdict judge_topic63(const Problem& problem, int level);

}  // namespace checks
