// The graphing program's systems: the worked cases with chosen numbers, and every set the clock
// can give at each level (each seed of the generator).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "shell/arith.h"
#include "topics/topic51/problems.h"

namespace {

using namespace topic51;

// a·x + b·y = c read back from an equation text, independently of how it was made.
struct Equation {
  int a, b, c;
};

// Tries the form with written coefficients first: "3x - 4y = -12" fills all four fields and gives
// 3, -4, -12. A unit coefficient has no digit to read, so "-x + y = 7" falls through to the
// sign-only patterns and gives -1, 1, 7.
Equation parse(const std::string& text) {
  Equation e{};
  char sign = '+';
  int b = 0;
  if (std::sscanf(text.c_str(), "%dx %c %dy = %d", &e.a, &sign, &b, &e.c) == 4) {
    e.b = sign == '-' ? -b : b;
    return e;
  }
  char s1 = 0, s2 = 0;
  if (text[0] == '-') {
    s1 = '-';
    std::sscanf(text.c_str(), "-x %c y = %d", &s2, &e.c);
  } else {
    std::sscanf(text.c_str(), "x %c y = %d", &s2, &e.c);
  }
  e.a = s1 == '-' ? -1 : 1;
  e.b = s2 == '-' ? -1 : 1;
  return e;
}

bool solves(const Equation& e, int u, int v) { return e.a * u + e.b * v == e.c; }
// True for coincident lines as well, so a caller that needs two distinct lines must also test
// same_line.
bool parallel(const Equation& p, const Equation& q) { return p.a * q.b - p.b * q.a == 0; }
// Compares by cross products, without division. For 10x - 10y = -50 and -10x + 10y = -50 the
// determinant is 100 - 100 = 0, but 10·(-50) - (-50)·(-10) = -1000, so the lines are parallel and
// distinct.
bool same_line(const Equation& p, const Equation& q) {
  return parallel(p, q) && p.a * q.c - p.c * q.a == 0 && p.b * q.c - p.c * q.b == 0;
}

// The word choices fail at the opening parenthesis, so the result also tells a pair from a word.
bool read_pair(const std::string& text, int* u, int* v) { return std::sscanf(text.c_str(), "(%d,%d)", u, v) == 2; }

// Whether a choice text is a right answer of the system.
bool is_answer(const Equation& p, const Equation& q, const std::string& choice) {
  int u = 0, v = 0;
  // A point on a dependent system's line solves both equations, yet the right choice there is the
  // word; hence the test for parallel lines.
  if (read_pair(choice, &u, &v)) return !parallel(p, q) && solves(p, u, v) && solves(q, u, v);
  if (choice == "dependent") return same_line(p, q);
  if (choice == "inconsistent") return parallel(p, q) && !same_line(p, q);
  return false;
}

std::vector<std::string> choices_of(int i) {
  std::vector<std::string> out;
  for (const auto& c : problem_set.problems[i].choices) out.push_back(c.at(0));
  return out;
}

TEST(GraphingProblems, WorkedCases) {
  struct Case {
    int type, x, y, correct;
    const char* first;
    const char* second;
    std::vector<std::string> choices;
  } cases[] = {
      {0, 3, -2, 2, "x + y = 1", "x - y = 5", {"(3,2)", "(-3,2)", "(3,-2)", "(-3,-2)"}},
      {4, 2, 3, 1, "3x - 4y = -12", "-6x + 2y = -12", {"dependent", "(4,6)", "inconsistent", "(4,-6)"}},
      {6, 5, 5, 0, "10x - 10y = -50", "-10x + 10y = -50", {"inconsistent", "(10,10)", "dependent", "(10,-10)"}},
      {1, -2, 5, 3, "-x + y = 7", "x + y = 3", {"dependent", "(-2,-5)", "inconsistent", "(-2,5)"}},
      {2, 4, 1, 0, "-x + y = -3", "-x + y = -3", {"dependent", "(-4,1)", "inconsistent", "(-4,-1)"}},
      {3, 4, 1, 1, "x + y = 5", "x + y = 3", {"(-4,-1)", "inconsistent", "(-4,1)", "dependent"}},
      {5, -1, 2, 2, "2x + 2y = 4", "-2x - 2y = -4", {"inconsistent", "(-2,-4)", "dependent", "(-2,4)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " X " << c.x << " Y " << c.y);
    build_graph_problem(1, c.type, c.x, c.y, c.correct);
    const Problem& p = problem_set.problems[1];
    EXPECT_EQ(p.lines, (std::vector<std::string>{c.first, c.second}));
    EXPECT_EQ(choices_of(1), c.choices);
    EXPECT_EQ(p.correct_choice, c.correct);
    // Checks the table row itself: the expected choice must follow from the expected equations by
    // algebra.
    EXPECT_TRUE(is_answer(parse(c.first), parse(c.second), c.choices[c.correct]));
    EXPECT_EQ(graph_problems[1].graph_type, c.type);
  }
  build_graph_problem(0, 6, 5, 5, 0);
  EXPECT_EQ(problem_set.problems[0].lines[1].size(), 16u) << "the longest equation text";
}

// A type 0 pair gives the lines x + y = X + Y and x - y = X - Y, so 3 and -2 give 1 and 5. The sum
// and difference may reach 10 in size, as (9, 1) shows, but not 11. With |X| = |Y| one of them is
// 0 and that line runs through the origin.
TEST(GraphingProblems, UnitPairsAreDrawnAgainWhenTheLinesWouldLeaveThePlane) {
  EXPECT_FALSE(unit_pair_accepted(9, 2));   // |X + Y| = 11
  EXPECT_FALSE(unit_pair_accepted(4, -4));  // |X| = |Y|
  EXPECT_FALSE(unit_pair_accepted(-3, 8));  // |X - Y| = 11
  EXPECT_TRUE(unit_pair_accepted(3, -2));
  EXPECT_TRUE(unit_pair_accepted(9, 1));
}

// Intercepts and the solution point stay inside the solution window's plane: 18 units either
// side of the origin across, 10 up and down.
constexpr int kPlaneUnitsX = 18, kPlaneUnitsY = 10;

// Runs 5000 clocks per level with three problems from each. The texts are parsed back and judged
// by algebra, then the worked solution is held to the same equations.
TEST(GraphingProblems, EveryClockGivesSoundSetsAtEveryLevel) {
  std::set<int> types_seen[4];
  for (int level = 1; level <= 3; ++level) {
    session.level = static_cast<int16_t>(level);
    for (std::time_t clock = 0; clock < 10000; clock += 2) {
      // A lambda without captures can read a static local but not an automatic one. The value is
      // assigned separately because a static's initializer would run on the first pass only.
      static std::time_t now;
      now = clock;
      set_clock([] { return now; });
      generate_set();
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        const Problem& p = problem_set.problems[i];
        const GraphProblem& g = graph_problems[i];
        types_seen[level].insert(g.graph_type);
        ASSERT_EQ(p.lines.size(), 2u);
        for (const std::string& line : p.lines) ASSERT_LE(line.size(), size_t{kEquationLength}) << line;
        const std::vector<std::string> choices = choices_of(i);
        ASSERT_EQ(choices.size(), 4u);
        ASSERT_EQ(std::set<std::string>(choices.begin(), choices.end()).size(), 4u) << "two choices alike";
        for (const std::string& c : choices) ASSERT_LE(c.size(), size_t{kChoiceLength}) << c;
        const Equation first = parse(p.lines[0]), second = parse(p.lines[1]);
        // Demands that the one right choice stands at correct_choice; a wrong choice that happens
        // to solve the system fails here too.
        for (int k = 0; k < 4; ++k)
          ASSERT_EQ(is_answer(first, second, choices[k]), k == p.correct_choice) << choices[k];

        // What the worked solution draws agrees with the equations.
        const GraphSolution s = graph_solution(g);
        // A sloping line with a zero intercept passes through the origin, where both intercepts
        // are one point and cannot fix its slope.
        ASSERT_NE(s.a1, 0);
        ASSERT_NE(s.b1, 0);
        ASSERT_TRUE(solves(first, s.a1, 0) && solves(first, 0, s.b1));
        ASSERT_LE(std::abs(s.a1), kPlaneUnitsX);
        ASSERT_LE(std::abs(s.b1), kPlaneUnitsY);
        if (s.result != GraphResult::dependent) {
          ASSERT_TRUE(solves(second, s.a2, 0) && solves(second, 0, s.b2));
          ASSERT_LE(std::abs(s.a2), kPlaneUnitsX);
          ASSERT_LE(std::abs(s.b2), kPlaneUnitsY);
        }
        if (s.result == GraphResult::one_point) {
          ASSERT_EQ(choices[p.correct_choice], format("(%d,%d)", s.u, s.v));
          ASSERT_LE(std::abs(s.u), kPlaneUnitsX);
          ASSERT_LE(std::abs(s.v), kPlaneUnitsY);
        } else {
          ASSERT_EQ(choices[p.correct_choice], s.result == GraphResult::dependent ? "dependent" : "inconsistent");
        }
      }
    }
  }
  set_clock(nullptr);
  // Equality of the sets asks for two things: no type of another level turned up, and none of the
  // level's own types stayed undrawn.
  EXPECT_EQ(types_seen[1], (std::set<int>{0}));
  EXPECT_EQ(types_seen[2], (std::set<int>{1, 2, 3}));
  EXPECT_EQ(types_seen[3], (std::set<int>{4, 5, 6}));
}

TEST(GraphingProblems, InterceptsOfTheWorkedSolutions) {
  struct Case {
    int type, x, y;
    GraphSolution expected;
  } cases[] = {
      {0, 3, -2, {1, 1, 5, -5, GraphResult::one_point, 3, -2}},
      {4, 2, 3, {-4, 3, 2, -6, GraphResult::one_point, 4, 6}},
      {6, 2, 1, {-2, 1, 2, -1, GraphResult::inconsistent, 0, 0}},
      {2, 4, 1, {3, -3, 0, 0, GraphResult::dependent, 0, 0}},
      {5, -1, 2, {2, 2, 0, 0, GraphResult::dependent, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type);
    build_graph_problem(0, c.type, c.x, c.y, 0);
    const GraphSolution s = graph_solution(graph_problems[0]);
    EXPECT_EQ(std::vector<int>({s.a1, s.b1, s.a2, s.b2, s.u, s.v}),
              std::vector<int>({c.expected.a1, c.expected.b1, c.expected.a2, c.expected.b2, c.expected.u,
                                c.expected.v}));
    EXPECT_EQ(s.result, c.expected.result);
  }
}

}  // namespace
