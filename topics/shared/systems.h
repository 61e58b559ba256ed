// Systems of two linear equations in two variables: the problem data, the generators, the
// equation and value texts and the five answer choices, the heading of a set of systems and the
// advice at the end of a session. The substitution and addition programs pose them; the
// determinants program writes its equations and letters with them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "shell/shell.h"

enum SystemKind : int16_t { kUniqueSystem = 1, kDependentSystem = 2, kInconsistentSystem = 3 };

// The topic's part of one problem; its texts live in problem_set.problems[i] (lines: the two
// equation texts; choices: five choices of two texts, the first- and second-variable texts).
struct SystemProblem {
  int16_t coefficients[2][3] = {};  // a1 b1 c1 / a2 b2 c2
  int16_t kind = kUniqueSystem;
  int16_t det = 0, plus_det = 0;
  int16_t det_x = 0, plus_det_x = 0;
  int16_t det_y = 0, plus_det_y = 0;
  int16_t pair_index = 0;
};
extern std::array<SystemProblem, 3> systems;

// "xyyzuvvwrs": pair p is the letters at 2p and 2p + 1.
extern const char variable_pairs[11];
inline const char* pair_letters(int pair_index) { return variable_pairs + 2 * pair_index; }

// The text of a*L0 + b*L1 = c, lined up term by term (L0 in column 3, '=' in column 10).
std::string format_equation(const char* letters, int a, int b, int c);
// " x = -3/4": the letter right-aligned in two columns, the value reduced.
std::string format_value(char letter, int num, int den);

// Reseed, then fill the three problems for session.level: levels 1 and 2 three unique systems
// from `unique`, level 3 a kind drawn per problem.
using UniqueGenerator = void (*)(int i);
void generate_system_set(UniqueGenerator unique);

void generate_unique_system(int i);  // topic53's unique systems
void generate_dependent_system(int i);
void generate_inconsistent_system(int i);

// After the coefficients of problem i are drawn and accepted: compute the determinants that are
// not yet known, draw the pair and the correct position, write the equation texts and the
// five choices. What topic52's own unique generator finishes with, too.
void finish_system(int i);

// The heading of a set of systems ("Solve the following systems:"); the rest of their round
// stands where a module's defaults put it.
TextLines systems_heading();

// The recommendations of the evaluation screen of the systems programs: levels 1 and 2
// interrupted, level 3 finished without mastery.
ByLevel<std::optional<ClosingAdvice>> systems_closing_advice();
