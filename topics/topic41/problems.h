// The problems of topic41: an equation in two variables with four ordered pairs to choose from
// (integers at level 1, fractions at level 2), or at level 3 an incomplete ordered pair whose
// missing coordinate is one of four values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/shell.h"

namespace topic41 {

inline constexpr int kChoiceCount = 4;

// Level 3: which coordinate the student supplies.
enum MissingCoordinate : int16_t { kFirstAsked = 0, kSecondAsked = 1 };

// The topic's part of one problem; its texts live in problem_set.problems[i] (lines: the
// equation, and at level 3 the incomplete pair; choices: four choices of one text each).
// At levels 2 and 3 the equation is xd*L0 + yd*L1 = xn + yn, solved by (xn/xd, yn/yd); at level 1
// it is a*L0 + b*L1 = a*xn + b*yn, solved by (xn, yn), and xd = yd = 1.
struct PairProblem {
  int16_t a = 0, b = 0;  // level 1 only; kept from earlier sets at levels 2 and 3
  int16_t xn = 0, xd = 1, yn = 0, yd = 1;
  int16_t kind = kFirstAsked;  // written at level 3 only
  char l0 = 'x', l1 = 'y';
};
extern std::array<PairProblem, 3> pair_problems;

// The constant of the equation of problem s at the level.
int right_side(const PairProblem& s, int level);

// Reseeds and fills the three problems for session.level.
void generate_set();

// With the numbers, letters, kind and correct_choice of problem i in place: write its lines and
// its four choices for the level. The last step of the generator; tests pose chosen problems
// through it.
void finish_problem(int i, int level);

}  // namespace topic41
