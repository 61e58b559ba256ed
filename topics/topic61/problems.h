// The problems of topic61: x² = d at level 1, (x ± c)² = d at level 2, (ax ± c)² = d at
// level 3, every right side d = b²·k with k from a fixed table, and their four answer choices
// of four lines each.
#pragma once

#include <array>
#include <cstdint>

#include "shell/shell.h"

namespace topic61 {

inline constexpr int kChoiceCount = 4;
inline constexpr int kChoiceLines = 4;

// k = 1 gives integer roots, -1 and -2 no solution, the rest radicals already in simplest form
// (none has a square factor). Level 3 draws only from the last six.
inline constexpr std::array<int16_t, 8> radicand_factors = {1, -1, 2, -2, 3, 5, 6, 7};

// The topic's part of one problem; its texts live in problem_set.problems[i] (lines: the
// equation; choices: four choices of four lines).
struct RootProblem {
  char letter = 'x';
  int16_t a = 1;  // level 3 only: the coefficient of the variable
  int16_t c = 0;  // levels 2 and 3: the constant inside the square, never 0
  int16_t b = 2;  // the integer factor of the root
  int16_t k = 1;  // the radicand factor
  int right_side() const { return b * b * k; }
};
extern std::array<RootProblem, 3> root_problems;
extern int16_t letter_offset;  // the set's first letter in variable_letters

// Reseeds and fills the three problems for session.level.
void generate_set();

// With letter, a, c, b, k and correct_choice of problem i in place: write its equation and its
// four choices for the level. The last step of the generator; tests pose chosen problems
// through it.
void finish_problem(int i, int level);

}  // namespace topic61
