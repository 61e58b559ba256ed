// The problems of topic63: quadratic equations A·L² + B·L + C = 0 (x² + B·x = 0 with an even B
// at level 1, x² + B·x + C = 0 at level 2, a leading coefficient 2 to 5 at level 3) and the four
// completed squares (L ± h)² = k offered for each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/shell.h"

namespace topic63 {

inline constexpr int kChoiceCount = 4;

// The topic's part of one problem; its texts live in problem_set.problems[i] (lines: the
// equation; choices: four choices of one text each).
struct SquareProblem {
  char letter = 'x';
  int16_t a = 0, b = 0, c = 0;  // a·L² + b·L + c = 0
};
extern std::array<SquareProblem, 3> square_problems;
extern int16_t letter_offset;  // the set's first letter in variable_letters

// "(x + 3/2)² =  29/4": both fractions reduced; the right side's sign, or a blank, stands
// before its magnitude.
std::string format_completed_square(char letter, int hnum, int hden, int knum, int kden);

// Reseeds and fills the three problems for session.level.
void generate_set();

// With the letter, coefficients and correct_choice of problem i in place: write the equation
// and the four choices for the level. The last step of the generator; tests pose chosen
// problems through it.
void finish_problem(int i, int level);

}  // namespace topic63
