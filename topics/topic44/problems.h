// The problems of topic44: the standard-form equation of a line from its slope and y-intercept
// (level 1), its slope and one point (level 2), or two of its points (level 3), with four
// answer choices each.
#pragma once

#include <array>
#include <cstdint>

#include "shell/shell.h"

namespace topic44 {

inline constexpr int kChoiceCount = 4;

enum LineKind : int16_t { kSlopeIntercept = 0, kSlopePoint = 1, kTwoPoints = 2 };

// The topic's part of one problem; its texts live in problem_set.problems[i] (lines: the one
// problem line; choices: four equations of one text each).
struct LineProblem {
  int16_t kind = kSlopeIntercept;  // the level at generation minus 1
  // kSlopeIntercept: a, b, c (slope a/b, y-intercept c); kSlopePoint: a, b, c, d (slope a/b,
  // point (c, d)); kTwoPoints: x1, y1, x2, y2.
  std::array<int16_t, 4> params = {};
};
extern std::array<LineProblem, 3> line_problems;

// The widest texts: a problem line and an equation.
inline constexpr size_t kProblemTextMax = 27;
inline constexpr size_t kChoiceTextMax = 17;

// Whether one draw of the kind's numbers is kept: a reduced slope; two points left to right, at
// least two apart both ways, on a line whose equation has a nonzero constant (with a zero
// constant, sign-flipped distractors name the right line again).
bool accepted(LineKind kind, const std::array<int16_t, 4>& params);

// Reseeds and fills the three problems for session.level.
void generate_set();

// With the kind, numbers and correct_choice of problem i in place: write its problem line and
// four choices. The last step of the generator; tests pose chosen problems through it.
void finish_problem(int i);

}  // namespace topic44
