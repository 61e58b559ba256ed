// The systems of two linear equations the graphing program poses: seven forms, each built
// backwards from two small integers so that the lines cross the axes at integers inside the
// plane, with four answer choices of which one is right.
#pragma once

#include <array>
#include <cstdint>

#include "shell/shell.h"

namespace topic51 {

inline constexpr int kChoiceCount = 4;

// The topic's part of one problem. Its texts live in problem_set.problems[i]: lines, the two
// equations; choices, four choices of one text each.
struct GraphProblem {
  int16_t graph_type = 0;  // 0..6
  int16_t base_x = 0, base_y = 0;
};
extern std::array<GraphProblem, 3> graph_problems;

inline constexpr int kEquationLength = 16;  // characters of an equation text
inline constexpr int kChoiceLength = 14;    // characters of a choice text

// Problem i of `type` built from x and y, its right answer at choice `correct`.
void build_graph_problem(int i, int type, int x, int y, int correct);
// Whether types 0 to 3 keep a drawn pair: the lines must differ from the axes' diagonals and
// cross the axes inside the plane.
bool unit_pair_accepted(int x, int y);
// Reseeds, then fills the three problems for session.level.
void generate_set();

// What a system's lines are: one point, the same line, or two parallel lines.
enum class GraphResult { one_point, dependent, inconsistent };
struct GraphSolution {
  int a1, b1;  // intercepts of the first line
  int a2, b2;  // of the second, unless the equations are dependent
  GraphResult result;
  int u, v;  // the point, for one_point
};
GraphSolution graph_solution(const GraphProblem& p);

}  // namespace topic51
