// The systems of the addition drill: the draws in their order, the conditions of each level,
// and the sets the module generates from the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "shell/arith.h"
#include "topics/topic52/parts.h"
#include "topics/topic52/topic.h"
#include "topics/shared/systems.h"

namespace {

using namespace topic52;

struct Coefficients {
  int a1, b1, c1, a2, b2, c2;
};

Coefficients coefficients_of(int i) {
  const auto& c = systems[i].coefficients;
  return {c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2]};
}

bool operator==(const Coefficients& x, const Coefficients& y) {
  return x.a1 == y.a1 && x.b1 == y.b1 && x.c1 == y.c1 && x.a2 == y.a2 && x.b2 == y.b2 && x.c2 == y.c2;
}

int count_coefficient(const Coefficients& c, int value) {
  return (c.a1 == value) + (c.b1 == value) + (c.a2 == value) + (c.b2 == value);
}

class AdditionGenerator : public ::testing::Test {
 protected:
  void SetUp() override { session = SessionState{}; }
  void TearDown() override { set_clock(nullptr); }
};

// Worked out by hand from the generator's rules: some seeds take their first six draws, others
// throw several groups away first (seed 37 at level 1 needs twelve).
TEST_F(AdditionGenerator, ChosenSeedsGiveTheirSystems) {
  const struct {
    int level;
    uint16_t start;
    Coefficients system;
    int pair, correct;
  } cases[] = {
      {1, 1, {-2, 5, 4, 3, 1, -2}, 2, 3},      {1, 37, {2, -1, -5, -5, 1, -2}, 2, 0},
      {2, 5, {-3, 4, 4, 3, 2, -1}, 1, 4},      {2, 117, {-5, 3, -2, -3, 2, 3}, 2, 2},
      {3, 1, {-3, 9, 11, 5, 1, -4}, 2, 3},     {3, 95, {2, 8, -14, -5, 8, -15}, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " seed " << c.start);
    session.level = static_cast<int16_t>(c.level);
    seed = c.start;
    generate_addition_system(1);
    EXPECT_TRUE(coefficients_of(1) == c.system);
    EXPECT_EQ(systems[1].pair_index, c.pair);
    EXPECT_EQ(problem_set.problems[1].correct_choice, c.correct);
  }
}

TEST_F(AdditionGenerator, FinishedProblemShowsTheSystemAndItsSolution) {
  session.level = 1;
  seed = 1;  // -2u + 5v = 4, 3u + v = -2: D = -17, Dx = 14, Dy = -8
  generate_addition_system(0);
  const Problem& p = problem_set.problems[0];
  EXPECT_EQ(p.lines[0], " -2u + 5v = 4");
  EXPECT_EQ(p.lines[1], "  3u +  v = -2");
  ASSERT_EQ(p.choices.size(), 5u);
  EXPECT_EQ(p.choices[3][0], " u = -14/17");
  EXPECT_EQ(p.choices[3][1], " v = 8/17");
}

// Every seed the clock can give, at every level.
TEST_F(AdditionGenerator, LevelConditionsHoldForEverySeed) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    session.level = static_cast<int16_t>(level);
    const int coef_max = level == 3 ? 9 : 5, const_max = level == 3 ? 15 : 5;
    bool saw_minus_one = false, saw_several_ones = false, saw_unit_det = false;
    bool saw_coef_max = false, saw_const_max = false;
    for (int start = 1; start < 10000; start += 2) {
      seed = static_cast<uint16_t>(start);
      generate_addition_system(2);
      const Coefficients c = coefficients_of(2);
      const int d = c.a1 * c.b2 - c.a2 * c.b1;
      ASSERT_NE(d, 0);
      ASSERT_NE(c.a1 * c.b2 + c.a2 * c.b1, 0);
      ASSERT_NE(c.c1 * c.b2 - c.c2 * c.b1, 0);
      ASSERT_NE(c.a1 * c.c2 - c.a2 * c.c1, 0);
      for (int v : {c.a1, c.b1, c.a2, c.b2}) ASSERT_TRUE(v != 0 && std::abs(v) <= coef_max);
      for (int v : {c.c1, c.c2}) ASSERT_TRUE(v != 0 && std::abs(v) <= const_max);
      if (level == 1) {
        ASSERT_GE(count_coefficient(c, 1), 1) << "seed " << start;
      } else if (level == 2) {
        ASSERT_EQ(count_coefficient(c, 1), 0) << "seed " << start;
      }
      saw_minus_one |= count_coefficient(c, -1) > 0;
      saw_several_ones |= count_coefficient(c, 1) > 1;
      saw_coef_max |= std::abs(c.a1) == coef_max || std::abs(c.b2) == coef_max;
      saw_const_max |= std::abs(c.c1) == const_max || std::abs(c.c2) == const_max;
      if (std::abs(d) == 1) {
        saw_unit_det = true;
        const Problem& p = problem_set.problems[2];
        const auto& correct = p.choices[p.correct_choice];
        ASSERT_EQ(correct[0].find('/'), std::string::npos) << correct[0];
        ASSERT_EQ(correct[1].find('/'), std::string::npos) << correct[1];
      }
    }
    EXPECT_TRUE(saw_minus_one);
    EXPECT_TRUE(saw_unit_det);
    EXPECT_TRUE(saw_coef_max);
    EXPECT_TRUE(saw_const_max);
    if (level == 1) {
      EXPECT_TRUE(saw_several_ones);
    }
  }
}

std::time_t fixed_now = 0;
std::time_t fixed_clock() { return fixed_now; }

TEST_F(AdditionGenerator, SetFromTheClockUsesTheAdditionSystems) {
  set_clock(fixed_clock);
  session.level = 1;
  fixed_now = 1703210036;  // remainder 36: seed 37
  topic52_module().generate_set();
  const Coefficients first = coefficients_of(0);
  EXPECT_TRUE(first == (Coefficients{2, -1, -5, -5, 1, -2}));
  const std::string lines = problem_set.problems[2].lines[0] + problem_set.problems[2].lines[1];

  fixed_now = 1703220036;  // another clock with the same remainder gives the same set
  topic52_module().generate_set();
  EXPECT_TRUE(coefficients_of(0) == first);
  EXPECT_EQ(problem_set.problems[2].lines[0] + problem_set.problems[2].lines[1], lines);
}

// Level 3 mixes the kinds; its systems with one solution are this drill's (coefficients of
// magnitude 1 occur), the special ones are the shared dependent and inconsistent kinds.
TEST_F(AdditionGenerator, LevelThreeSetsMixTheKinds) {
  set_clock(fixed_clock);
  session.level = 3;
  int kinds[4] = {};
  bool unit_coefficient = false;
  for (fixed_now = 0; fixed_now < 10000; fixed_now += 2) {
    topic52_module().generate_set();
    for (int i = 0; i < 3; ++i) {
      const SystemProblem& s = systems[i];
      const Coefficients c = coefficients_of(i);
      const int d = c.a1 * c.b2 - c.a2 * c.b1;
      ASSERT_TRUE(s.kind >= 1 && s.kind <= 3);
      ++kinds[s.kind];
      ASSERT_EQ(d == 0, s.kind != kUniqueSystem);
      if (s.kind != kUniqueSystem) {
        // -2 times (p, q, t) over 3 times (p, q, t), or over t + 3 when inconsistent
        ASSERT_EQ(c.a2 * -2, c.a1 * 3);
        ASSERT_EQ(c.b2 * -2, c.b1 * 3);
        ASSERT_EQ(c.c2 * -2 == c.c1 * 3, s.kind == kDependentSystem);
      } else {
        unit_coefficient |= std::abs(c.a1) == 1 || std::abs(c.b1) == 1 || std::abs(c.a2) == 1 || std::abs(c.b2) == 1;
      }
    }
  }
  EXPECT_GT(kinds[kUniqueSystem], 0);
  EXPECT_GT(kinds[kDependentSystem], 0);
  EXPECT_GT(kinds[kInconsistentSystem], 0);
  EXPECT_TRUE(unit_coefficient);
}

}  // namespace
