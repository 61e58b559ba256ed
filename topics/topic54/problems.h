// The problems of topic54: 2 x 2 determinants at level 1, systems solved by Cramer's rule at
// levels 2 and 3 (level 3 mixing in dependent and inconsistent systems), their four answer
// choices and the text of a value pair.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/shell.h"

namespace topic54 {

inline constexpr int kChoiceCount = 4;

enum CramerKind : int16_t { kUnique = 0, kDependent = 1, kInconsistent = 2 };

// Indices into CramerProblem::coefficients.
enum Coefficient { a1 = 0, b1, c1, a2, b2, c2 };

// The topic's part of one problem; its texts live in problem_set.problems[i] (lines: the two
// determinant rows or equations; choices: four choices of one text each).
struct CramerProblem {
  int16_t coefficients[6] = {};  // a1 b1 c1 a2 b2 c2; level 1 uses only a1 b1 a2 b2
  // Level 1 and unique systems: D, Dx, Dy. Special systems: the "+" determinants S, Sx, Sy,
  // which the wrong value pairs are made of.
  int16_t det = 0, det_x = 0, det_y = 0;
  int16_t distractors[3] = {};  // level 1: E1, E2, E3
  int16_t kind = kUnique;  // written only at level 3
  int16_t pair_index = 0;  // the letters: pair_letters(pair_index) of the shared systems
};
extern std::array<CramerProblem, 3> cramer_problems;

inline constexpr const char* kDependentAnswer = "dependent equations";
inline constexpr const char* kInconsistentAnswer = "inconsistent system";

// "x = -2, y = 3/7": both values reduced, the sign in the numerator.
std::string format_answer_pair(const char* letters, int num1, int den1, int num2, int den2);

// Reseeds and fills the three problems for session.level.
void generate_set();

// With the coefficients, pair, kind and correct_choice of problem i in place: compute its
// determinants and write its two lines and four choices for the given level. The last step of
// every generator; tests pose chosen problems through it.
void finish_problem(int i, int level);

// The second equation of a special system: the first times -3/2, its constant one lower when
// the system is inconsistent. p, q and t are even, so the halves are exact.
void set_special_coefficients(CramerProblem& s, CramerKind kind, int p, int q, int t);

}  // namespace topic54
