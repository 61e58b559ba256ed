// The problems of topic62: equations built backwards from their factors (a common factor at
// level 1, (L + r)(L + s) at level 2, (mL + p)(nL + q) at level 3), and the four root pairs
// offered for each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/shell.h"

namespace topic62 {

inline constexpr int kChoiceCount = 4;

// The topic's part of one problem; its texts live in problem_set.problems[i] (lines: the
// equation; choices: four choices of two root texts each).
struct FactoringProblem {
  char letter = 'x';
  int16_t a = 0, b = 0, c = 0;  // a·L² + b·L + c = 0
  int16_t r = 0, s = 0;         // level 2: (L + r)(L + s)
  int16_t m = 0, p = 0, n = 0, q = 0;  // level 3: (m·L + p)(n·L + q)
};
extern std::array<FactoringProblem, 3> factoring_problems;
extern int16_t letter_offset;  // the set's first letter in variable_letters

// "x = -5/2": a root in lowest terms with the sign in the numerator.
std::string format_root(char letter, int num, int den);

// Reseeds and fills the three problems for session.level.
void generate_set();

// With the letter, the factors (levels 2 and 3) or the coefficients (level 1) and
// correct_choice of problem i in place: work out the coefficients and write the equation and
// the four choices. The last step of the generator; tests pose chosen problems through it.
void finish_problem(int i, int level);

}  // namespace topic62
