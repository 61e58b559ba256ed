/*
 * Makes sets of three two-equation systems and supplies the numbers for their worked solutions.
 * generate_set draws the right answer's slot, a graph type and a base pair, and
 * build_graph_problem turns them into texts in problem_set. The type and pair also stay in
 * graph_problems, from which graph_solution works without reading the texts, so the formulas of
 * both functions must change together.
 */
#include "topics/topic51/problems.h"

#include <cstdlib>
#include <string>

#include "shell/arith.h"

namespace topic51 {

std::array<GraphProblem, 3> graph_problems;

namespace {

std::string pair_text(int a, int b) { return format("(%d,%d)", a, b); }

// "%dx %c %dy = %d": a·x + b·y = c with the sign of b between the terms.
std::string general_equation(int a, int b, int c) { return format("%dx %c %dy = %d", a, sign_char(b), std::abs(b), c); }

}  // namespace

void build_graph_problem(int i, int type, int x, int y, int correct) {
  GraphProblem& g = graph_problems[i];
  g.graph_type = static_cast<int16_t>(type);
  g.base_x = static_cast<int16_t>(x);
  g.base_y = static_cast<int16_t>(y);
  const int X = x, Y = y;
  const std::string dependent = "dependent", inconsistent = "inconsistent";
  std::string first, second;
  // Entry 0 is the right answer; entries 1 to 3 keep the order of the keys in kMistakeRules.
  std::array<std::string, kChoiceCount> by_offset;  // the choice at slot correct + k
  switch (type) {
    case 0:
      first = format("x + y = %d", X + Y);
      second = format("x - y = %d", X - Y);
      by_offset = {pair_text(X, Y), pair_text(-X, Y), pair_text(X, -Y), pair_text(-X, -Y)};
      break;
    case 1:
      first = format("-x + y = %d", Y - X);
      second = format("x + y = %d", X + Y);
      by_offset = {pair_text(X, Y), dependent, pair_text(X, -Y), inconsistent};
      break;
    case 2:
      first = format("-x + y = %d", Y - X);
      second = format("-x + y = %d", Y - X);
      by_offset = {dependent, pair_text(-X, Y), inconsistent, pair_text(-X, -Y)};
      break;
    case 3:
      first = format("x + y = %d", X + Y);
      second = format("x + y = %d", X - Y);
      by_offset = {inconsistent, pair_text(-X, Y), dependent, pair_text(-X, -Y)};
      break;
    case 4:
      first = general_equation(Y, -2 * X, -2 * X * Y);
      second = general_equation(-2 * Y, X, -2 * X * Y);
      by_offset = {pair_text(2 * X, 2 * Y), inconsistent, pair_text(2 * X, -2 * Y), dependent};
      break;
    case 5:
      first = general_equation(Y, -2 * X, -2 * X * Y);
      second = general_equation(-Y, 2 * X, 2 * X * Y);
      by_offset = {dependent, pair_text(2 * X, 2 * Y), inconsistent, pair_text(2 * X, -2 * Y)};
      break;
    default:
      // Opposite left sides with the same nonzero right side: the lines are parallel.
      first = general_equation(2 * Y, -2 * X, -2 * X * Y);
      second = general_equation(-2 * Y, 2 * X, -2 * X * Y);
      by_offset = {inconsistent, pair_text(2 * X, 2 * Y), dependent, pair_text(2 * X, -2 * Y)};
      break;
  }
  Problem& problem = problem_set.problems[i];
  problem.lines = {first, second};
  problem.choices.assign(kChoiceCount, {});
  // With correct = 2 the entries land in slots 2, 3, 0 and 1.
  for (int k = 0; k < kChoiceCount; ++k) problem.choices[(correct + k) % kChoiceCount] = {by_offset[k]};
  problem.correct_choice = static_cast<int16_t>(correct);
  problem.chosen_choice = 0;
}

// The intercepts of types 0 to 3 are sums and differences of the pair, so these must stay within
// 10 and not be 0: (9,2) fails on 11, (5,-5) on its zero sum.
bool unit_pair_accepted(int x, int y) {
  return std::abs(x) != std::abs(y) && std::abs(x + y) <= 10 && std::abs(x - y) <= 10;
}

void generate_set() {
  reseed_random();
  for (int i = 0; i < 3; ++i) {
    const int correct = random_int(0, kChoiceCount - 1);
    const int level = session.level;
    const int type = level == 1 ? 0 : level == 2 ? random_int(1, 3) : random_int(4, 6);
    int x = 0, y = 0;
    if (type <= 3) {
      do {
        x = random_signed(1, 9);
        y = random_signed(1, 9);
      } while (!unit_pair_accepted(x, y));
    } else {
      // Doubled values reach at most 10. A number that is itself a coefficient starts at 2, since
      // 1 would print as 1x or 1y.
      x = random_signed(type == 5 ? 1 : 2, 5);
      y = type == 4 ? random_signed(2, 4) : type == 5 ? random_signed(2, 5) : random_signed(1, 5);
    }
    build_graph_problem(i, type, x, y, correct);
  }
}

// Type 4 with X = 3, Y = 2 is 2x - 6y = -12 and -4x + 3y = -12: intercepts -6, 2 and 3, -4,
// crossing at (6,4).
GraphSolution graph_solution(const GraphProblem& p) {
  const int X = p.base_x, Y = p.base_y;
  switch (p.graph_type) {
    case 0:
      return {X + Y, X + Y, X - Y, Y - X, GraphResult::one_point, X, Y};
    case 1:
      return {X - Y, Y - X, X + Y, X + Y, GraphResult::one_point, X, Y};
    case 2:
      // The zeros are fillers: a dependent system gets no second line and no marked point.
      return {X - Y, Y - X, 0, 0, GraphResult::dependent, 0, 0};
    case 3:
      return {X + Y, X + Y, X - Y, X - Y, GraphResult::inconsistent, 0, 0};
    case 4:
      return {-2 * X, Y, X, -2 * Y, GraphResult::one_point, 2 * X, 2 * Y};
    case 5:
      return {-2 * X, Y, 0, 0, GraphResult::dependent, 0, 0};
    default:
      return {-X, Y, X, -Y, GraphResult::inconsistent, 0, 0};
  }
}

}  // namespace topic51
