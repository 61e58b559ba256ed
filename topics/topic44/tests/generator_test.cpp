#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "line_fixture.h"

namespace {

using namespace topic44;

// The sets that fixed clock seconds give, worked out by hand from the generator's draws. Each
// names how many draws its problems threw away first, to show the order of the draws.
TEST_F(LineTest, ClockSecondDeterminesLevelOneSet) {
  generate_at_clock(1, 1234567);
  const auto& p = problem_set.problems;
  // -6/14 and -8/10 were drawn first and drawn again.
  EXPECT_EQ(p[0].lines, (Texts{"m = -3/7, y-intercept -6"}));
  EXPECT_EQ(p[0].correct_choice, 3);
  EXPECT_EQ(choice_list(0), (Texts{"7x + 3y = -42", "-3x + 7y = -42", "7x - 3y = -42", "3x + 7y = -42"}));
  EXPECT_EQ(p[1].lines, (Texts{"m = -8/5, y-intercept -5"}));
  EXPECT_EQ(p[1].correct_choice, 1);
  EXPECT_EQ(choice_list(1), (Texts{"5x - 8y = -25", "8x + 5y = -25", "5x + 8y = -25", "-8x + 5y = -25"}));
  EXPECT_EQ(p[2].lines, (Texts{"m = -7/4, y-intercept 4"}));
  EXPECT_EQ(p[2].correct_choice, 2);
  EXPECT_EQ(choice_list(2), (Texts{"-7x + 4y = 16", "4x - 7y = 16", "7x + 4y = 16", "4x + 7y = 16"}));
  EXPECT_EQ(line_problems[2].kind, kSlopeIntercept);
  EXPECT_EQ(line_problems[2].params, (std::array<int16_t, 4>{-7, 4, 4, 0}));

  // Only the remainder by 10000 counts, and an even one is made odd.
  const ProblemSet first = problem_set;
  generate_at_clock(1, 4566);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(problem_set.problems[i].choices, first.problems[i].choices);
}

TEST_F(LineTest, ClockSecondDeterminesLevelTwoSet) {
  generate_at_clock(2, 7654321);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, (Texts{"m = -2/9, through (5,-9)"}));
  EXPECT_EQ(p[0].correct_choice, 0);
  EXPECT_EQ(choice_list(0), (Texts{"2x + 9y = -71", "9x + 2y = -71", "2x + 9y = -91", "9x - 2y = -91"}));
  // Two draws thrown away before this one.
  EXPECT_EQ(p[1].lines, (Texts{"m = -8/9, through (-5,8)"}));
  EXPECT_EQ(choice_list(1), (Texts{"8x + 9y = 32", "9x + 8y = 32", "8x + 9y = 112", "9x - 8y = 112"}));
  EXPECT_EQ(p[2].lines, (Texts{"m = 8/3, through (-8,4)"}));
  EXPECT_EQ(choice_list(2), (Texts{"-8x + 3y = 76", "3x - 8y = 76", "-8x + 3y = -52", "3x + 8y = -52"}));
  EXPECT_EQ(line_problems[2].kind, kSlopePoint);
}

TEST_F(LineTest, ClockSecondDeterminesLevelThreeSet) {
  generate_at_clock(3, 7654321);
  const auto& p = problem_set.problems;
  // After ten draws thrown away, a second point on the x axis.
  EXPECT_EQ(p[0].lines, (Texts{"through (2,5) and (9,0)"}));
  EXPECT_EQ(p[0].correct_choice, 0);
  EXPECT_EQ(choice_list(0), (Texts{"5x + 7y = 45", "-5x + 7y = 45", "5x - 7y = 45", "-5x - 7y = 45"}));
  EXPECT_EQ(p[1].lines, (Texts{"through (4,8) and (6,-7)"}));
  EXPECT_EQ(p[1].correct_choice, 2);
  EXPECT_EQ(choice_list(1), (Texts{"15x - 2y = 76", "-15x - 2y = 76", "15x + 2y = 76", "-15x + 2y = 76"}));
  EXPECT_EQ(p[2].lines, (Texts{"through (6,-6) and (9,8)"}));
  EXPECT_EQ(choice_list(2), (Texts{"-14x - 3y = -102", "14x - 3y = -102", "-14x + 3y = -102", "14x + 3y = -102"}));
  EXPECT_EQ(line_problems[2].kind, kTwoPoints);
}

// Seed 37 would draw a line through the origin, whose equation with the constant 0 also reads
// right with both signs flipped; it is drawn again, two more times, in the same order.
TEST_F(LineTest, LineWithAZeroConstantIsDrawnAgain) {
  generate_at_clock(3, 37);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, (Texts{"through (-6,2) and (7,8)"}));
  EXPECT_EQ(p[1].lines, (Texts{"through (-2,-6) and (4,5)"}));
  EXPECT_EQ(p[1].correct_choice, 2);
  EXPECT_EQ(choice_list(1), (Texts{"-11x - 6y = -14", "11x - 6y = -14", "-11x + 6y = -14", "11x + 6y = -14"}));
  EXPECT_EQ(p[2].lines, (Texts{"through (-5,2) and (8,7)"}));
}

TEST_F(LineTest, AcceptanceConditions) {
  struct Case {
    LineKind kind;
    std::array<int16_t, 4> params;
    bool kept;
    const char* why;
  };
  const Case cases[] = {
      {kSlopeIntercept, {2, 3, 5, 0}, true, "a reduced slope"},
      {kSlopeIntercept, {4, 6, 5, 0}, false, "4/6 is not reduced"},
      {kSlopePoint, {-6, 9, 1, 1}, false, "-6/9 is not reduced"},
      {kSlopePoint, {3, 5, 2, -4}, true, "a reduced slope"},
      {kTwoPoints, {-3, 4, 2, 7}, true, "rise 3, run 5"},
      {kTwoPoints, {-3, 4, 2, 5}, false, "a rise of 1"},
      {kTwoPoints, {1, -5, 4, 0}, true, "a zero coordinate of the second point"},
      {kTwoPoints, {2, 5, 1, 8}, false, "the second point to the left"},
      {kTwoPoints, {2, 5, 3, 8}, false, "a run of 1"},
      {kTwoPoints, {2, 5, 6, 9}, false, "rise 4 and run 4 share a factor"},
      {kTwoPoints, {-4, -7, 0, 0}, false, "a line through the origin: constant 0"},
      {kTwoPoints, {4, 6, 6, 9}, false, "constant 6*6 - 4*9 = 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(accepted(c.kind, c.params), c.kept) << c.why;
}

// The worked examples, posed with chosen numbers: several come from no clock second.
TEST_F(LineTest, WorkedExamples) {
  pose(1, {2, 3, 5, 0});
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"m = 2/3, y-intercept 5"}));
  EXPECT_EQ(choice_list(0), (Texts{"-2x + 3y = 15", "3x - 2y = 15", "2x + 3y = 15", "3x + 2y = 15"}));

  pose(1, {-4, 5, -2, 0}, 2);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"m = -4/5, y-intercept -2"}));
  EXPECT_EQ(choice(0, 0), "4x + 5y = -10");
  EXPECT_EQ(choice_list(0), (Texts{"-4x + 5y = -10", "5x - 4y = -10", "4x + 5y = -10", "5x + 4y = -10"}));

  pose(2, {3, 5, 2, -4}, 1);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"m = 3/5, through (2,-4)"}));
  EXPECT_EQ(choice_list(0), (Texts{"5x + 3y = -14", "-3x + 5y = -26", "5x - 3y = -26", "-3x + 5y = -14"}));

  pose(3, {-3, 4, 2, 7}, 3);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"through (-3,4) and (2,7)"}));
  EXPECT_EQ(choice(0, 0), "-3x + 5y = 29");
  EXPECT_EQ(choice_list(0), (Texts{"3x + 5y = 29", "-3x - 5y = 29", "3x - 5y = 29", "-3x + 5y = 29"}));

  pose(3, {1, -5, 4, 0});
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"through (1,-5) and (4,0)"}));
  EXPECT_EQ(choice(0, 0), "-5x + 3y = -20");
}

// An equation "Ax + By = C" or "Ax - By = C" read back; nothing when the text is not one.
struct Equation {
  long a, b, c;
};
std::optional<Equation> parse_equation(const std::string& text) {
  int a = 0, b = 0, c = 0, used = 0;
  char sign = 0;
  if (std::sscanf(text.c_str(), "%dx %c %dy = %d%n", &a, &sign, &b, &c, &used) != 4) return std::nullopt;
  if (used != static_cast<int>(text.size()) || (sign != '+' && sign != '-') || b <= 0) return std::nullopt;
  // Written back the one way it can be written: no "+ -" and no spare blanks.
  if (format("%dx %c %dy = %d", a, sign, b, c) != text) return std::nullopt;
  return Equation{a, sign == '-' ? -b : b, c};
}

// Whether the equation names the line the problem asks for, in exact integer arithmetic.
bool names_the_line(const LineProblem& s, const Equation& e) {
  const long p0 = s.params[0], p1 = s.params[1], p2 = s.params[2], p3 = s.params[3];
  switch (s.kind) {
    case kSlopeIntercept:  // y = (p0/p1)x + p2
      return -e.a * p1 == p0 * e.b && e.c == p2 * e.b;
    case kSlopePoint:  // slope p0/p1 through (p2, p3)
      return -e.a * p1 == p0 * e.b && e.a * p2 + e.b * p3 == e.c;
    default:  // through (p0, p1) and (p2, p3)
      return e.a * p0 + e.b * p1 == e.c && e.a * p2 + e.b * p3 == e.c;
  }
}

bool same_line(const Equation& e, const Equation& f) {
  return e.a * f.b == f.a * e.b && e.a * f.c == f.a * e.c && e.b * f.c == f.b * e.c;
}

// Every clock second that gives a seed of its own, at every level: the promises each problem
// keeps, checked against the problem's numbers rather than the generator's formulas.
TEST_F(LineTest, EverySetKeepsItsPromises) {
  for (int level = 1; level <= 3; ++level) {
    std::set<int> positions;
    bool zero_coordinate_seen = false, negative_slope_seen = false;
    for (int clock = 1; clock < 10000; clock += 2) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        const LineProblem& s = line_problems[i];
        const Problem& p = problem_set.problems[i];
        const auto& n = s.params;
        ASSERT_EQ(s.kind, level - 1);
        if (level < 3) {
          ASSERT_TRUE(std::abs(n[0]) >= 2 && std::abs(n[0]) <= 9 && n[1] >= 2 && n[1] <= 9) << n[0] << "/" << n[1];
          ASSERT_EQ(gcd(n[0], n[1]), 1);
          ASSERT_TRUE(n[2] != 0 && std::abs(n[2]) <= 9);
          ASSERT_TRUE(level == 1 ? n[3] == 0 : n[3] != 0 && std::abs(n[3]) <= 9);
          negative_slope_seen |= n[0] < 0;
        } else {
          ASSERT_TRUE(n[0] != 0 && n[1] != 0 && std::abs(n[0]) <= 9 && std::abs(n[1]) <= 9);
          ASSERT_TRUE(std::abs(n[2]) <= 9 && std::abs(n[3]) <= 9);
          ASSERT_GE(n[2] - n[0], 2);
          ASSERT_GE(std::abs(n[1] - n[3]), 2);
          ASSERT_EQ(gcd(n[1] - n[3], n[2] - n[0]), 1);
          ASSERT_NE(n[1] * n[2] - n[0] * n[3], 0);
          zero_coordinate_seen |= n[2] == 0 || n[3] == 0;
        }
        ASSERT_TRUE(accepted(static_cast<LineKind>(s.kind), n));

        // Every text fits its buffer, and so its place: the problem inside its box, a choice in
        // the choice window, its echo in the area cleared before a retry.
        ASSERT_EQ(p.lines.size(), 1u);
        ASSERT_LE(p.lines[0].size(), kProblemTextMax) << p.lines[0];
        ASSERT_LE((level == 1 ? 5 : level == 2 ? 6 : 4) + p.lines[0].size(), 32u) << p.lines[0];
        ASSERT_GE(p.correct_choice, 0);
        ASSERT_LT(p.correct_choice, 4);
        positions.insert(p.correct_choice);
        ASSERT_EQ(p.choices.size(), 4u);

        // Exactly one choice names the line, the correct one, and no two choices are one line.
        std::vector<Equation> equations;
        for (int k = 0; k < 4; ++k) {
          const std::string& text = choice(i, k);
          ASSERT_LE(text.size(), kChoiceTextMax) << text;
          const auto e = parse_equation(text);
          ASSERT_TRUE(e) << text;
          ASSERT_EQ(names_the_line(s, *e), k == 0) << text;
          for (const Equation& other : equations) ASSERT_FALSE(same_line(*e, other)) << text;
          equations.push_back(*e);
        }
      }
    }
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2, 3}));
    if (level < 3) {
      EXPECT_TRUE(negative_slope_seen);
    } else {
      EXPECT_TRUE(zero_coordinate_seen);
    }
  }
}

}  // namespace

namespace {

uint64_t fnv1a(const std::string& data) {
  uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : data) h = (h ^ c) * 0x100000001b3u;
  return h;
}

}  // namespace

// Every set of every seed, draw for draw: a digest of all their texts, as an independent model
// of the generator (its draws and rejections, the redrawn zero constant included) works it out
// (generator_model.py beside this file).
// A change in the order or the range of any draw changes it.
TEST_F(LineTest, EverySeedGivesTheSetsOfTheModel) {
  const uint64_t expected[3] = {0xd6e93f1d9df877cdu, 0x978467396922deaeu, 0xd5c2bf14ad17c586u};
  for (int level = 1; level <= 3; ++level) {
    std::string all;
    for (int clock = 1; clock < 10000; clock += 2) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        const Problem& p = problem_set.problems[i];
        all += std::to_string(p.correct_choice) + " " + p.lines[0] + " ";
        for (int k = 0; k < 4; ++k) all += (k ? "|" : "") + p.choices[k][0];
        all += "\n";
      }
    }
    EXPECT_EQ(fnv1a(all), expected[level - 1]) << "level " << level;
  }
}
