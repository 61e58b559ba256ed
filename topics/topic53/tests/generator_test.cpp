/*
 * Generates sets of three systems and holds the posed problems to fixed texts and to general
 * rules. Two tests compare sets with values worked out by hand, one sweeps the three levels over
 * ten thousand clock values, and the rest set seed directly or pose a system. Generating
 * overwrites the global systems and problem_set, so the results are read right after the call that
 * makes them. Whether a choice is correct is decided by putting its texts back into the stored
 * coefficients, with whole numbers only.
 */
#include <algorithm>
#include <cstdlib>
#include <set>

#include "system_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Whether the value pair of a choice satisfies equation e of problem i, in exact arithmetic.
bool satisfies(int i, int e, const Texts& texts) {
  const auto& c = systems[i].coefficients[e];
  const Fraction x = value_of(texts[0]), y = value_of(texts[1]);
  // With both denominators zero the comparison below would read 0 == 0, so without this line a
  // pair that holds no values would pass as a solution.
  if (x.den == 0 || y.den == 0) return false;
  // The equation is multiplied by both denominators to avoid division. For 4x + y = 2 with x =
  // 12/11 and y = -26/11 this gives 528 - 286 = 242 on the left and 2 * 11 * 11 = 242 on the
  // right.
  return c[0] * x.num * y.den + c[1] * y.num * x.den == c[2] * x.den * y.den;
}
bool solves(int i, const Texts& texts) { return satisfies(i, 0, texts) && satisfies(i, 1, texts); }

// A special answer has two texts, the same shape as a value pair. The outer spaces belong to the
// texts and count in the comparisons.
const Texts dependent_answer = {" dependent", " system "};
const Texts inconsistent_answer = {" inconsistent", " system "};

}  // namespace

// The set that the clock second 20241 gives, worked out by hand from the generator's draws.
TEST_F(SystemsTest, ClockSecondDeterminesLevelOneSet) {
  generate_at_clock(1, 20241);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, (Texts{" -5u - 4v = 1", " -5u +  v = 4"}));
  EXPECT_EQ(p[0].correct_choice, 0);
  EXPECT_EQ(p[0].choices[0], (Texts{" u = -17/25", " v = 3/5"}));
  EXPECT_EQ(p[1].lines, (Texts{"  4x +  y = 2", "  5x + 4y = -4"}));
  EXPECT_EQ(p[1].correct_choice, 3);
  EXPECT_EQ(p[2].lines, (Texts{" -4y - 4z = -2", " -3y +  z = 2"}));
  EXPECT_EQ(p[2].choices[4], (Texts{" y = -3/8", " z = 7/8"}));

  // The wrong choices follow the correct one cyclically, each from the + sign error.
  EXPECT_EQ(p[1].choices, (std::vector<Texts>{{" x = -4/7", " y = -2/7"},
                                              {" x = 4/21", " y = 26/21"},
                                              {" x = 4/7", " y = -2/7"},
                                              {" x = 12/11", " y = -26/11"},
                                              {" x = 4/21", " y = -26/21"}}));
  // For 4x + y = 2 and 5x + 4y = -4 the determinant is 4 * 4 - 1 * 5 = 11, the denominator of the
  // correct values. The sign error gives 4 * 4 + 1 * 5 = 21, and the wrong choices are fractions
  // over 21, reduced where possible: 12/21 appears as 4/7.
  EXPECT_EQ(systems[1].det, 11);
  EXPECT_EQ(systems[1].plus_det, 21);

  // Only the remainder by 10000 counts, and an even one is made odd.
  const ProblemSet first = problem_set;
  // 10240 leaves 240, which becomes 241, and 20241 leaves 241 as well, so both must give the same
  // lines. The earlier set had to be copied first because this call overwrites problem_set.
  generate_at_clock(1, 10240);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(problem_set.problems[i].lines, first.problems[i].lines);
}

TEST_F(SystemsTest, ClockSecondDeterminesLevelThreeKinds) {
  generate_at_clock(3, 241);
  EXPECT_EQ(systems[0].kind, kDependentSystem);
  EXPECT_EQ(systems[1].kind, kInconsistentSystem);
  EXPECT_EQ(systems[2].kind, kUniqueSystem);
  const auto& p = problem_set.problems;
  // The second equation is the first times -3/2, in the constant too, so every solution of one
  // solves the other.
  EXPECT_EQ(p[0].lines, (Texts{" -2v - 6w = 2", "  3v + 9w = -3"}));
  EXPECT_EQ(p[0].choices[4], dependent_answer);
  EXPECT_EQ(p[0].choices[2], inconsistent_answer);
  EXPECT_EQ(p[1].choices[0], inconsistent_answer);
  EXPECT_EQ(p[1].choices[3], dependent_answer);
  EXPECT_EQ(p[2].lines, (Texts{" -8u + 3v = -13", " -9u + 8v = 14"}));
  EXPECT_EQ(p[2].choices[2], (Texts{" u = 146/37", " v = 229/37"}));
  EXPECT_EQ(p[2].choices[4], dependent_answer);
  EXPECT_EQ(p[2].choices[0], inconsistent_answer);
}

// Every clock second of every level: the promises each problem keeps.
TEST_F(SystemsTest, EverySetKeepsItsPromises) {
  for (int level = 1; level <= 3; ++level) {
    // The largest sizes met are collected over the whole level, so that the checks after the loops
    // can show that the limits are reached and not merely kept.
    int max_coefficient = 0, max_constant = 0;
    std::set<int> kinds;
    // Ten thousand values cover every remainder that the generator can tell apart.
    for (int clock = 0; clock < 10000; ++clock) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        const SystemProblem& s = systems[i];
        const Problem& p = problem_set.problems[i];
        // The index is checked with ASSERT because it is used below to subscript choices; a
        // failure must end the test before that.
        ASSERT_GE(p.correct_choice, 0);
        ASSERT_LE(p.correct_choice, 4);
        ASSERT_EQ(p.choices.size(), 5u);
        // The problem box spans columns 5 to 22 and its text starts at column 6, so 16 characters
        // end just before the right edge.
        for (const auto& line : p.lines) EXPECT_LE(line.size(), 16u);
        // The second text of a choice starts 14 columns after the first, so a longer first text
        // would run into it.
        for (const auto& texts : p.choices)
          for (const auto& t : texts) EXPECT_LE(t.size(), 14u);

        // Below level 3 the stored kind is not consulted, as it may be left from an earlier set.
        const int16_t kind = level == 3 ? s.kind : int16_t{kUniqueSystem};
        kinds.insert(kind);
        if (kind != kUniqueSystem) continue;  // checked in their own tests

        int ones = 0;
        for (int e = 0; e < 2; ++e) {
          for (int n = 0; n < 2; ++n) {
            const int v = s.coefficients[e][n];
            EXPECT_NE(v, -1);
            if (v == 1) {
              ++ones;
            } else {
              // The lower bound also rules out zero, so both letters occur in each equation.
              EXPECT_GE(std::abs(v), 2);
              EXPECT_LE(std::abs(v), level == 3 ? 9 : 5);
            }
            max_coefficient = std::max(max_coefficient, std::abs(v));
          }
          const int c = s.coefficients[e][2];
          EXPECT_GE(std::abs(c), 1);
          EXPECT_LE(std::abs(c), level == 3 ? 15 : 5);
          max_constant = std::max(max_constant, std::abs(c));
        }
        // The level-1 solution looks for the coefficient 1 in a1, a2 and b1 and otherwise takes b2
        // without testing it, so exactly one must be there.
        EXPECT_EQ(ones, level == 1 ? 1 : 0);
        EXPECT_GE(std::abs(s.det), 2);
        // This is the denominator of the wrong values, so it may not be zero.
        EXPECT_NE(s.plus_det, 0);
        EXPECT_NE(s.det_x, 0);
        EXPECT_NE(s.det_y, 0);

        // Exactly one choice may solve the system: the correct one does, and the four counted on
        // from it do not.
        EXPECT_TRUE(solves(i, p.choices[p.correct_choice]));
        for (int k = 1; k < 5; ++k) EXPECT_FALSE(solves(i, choice(i, k))) << "choice " << k;
        if (level == 3) {
          EXPECT_EQ(choice(i, 2), dependent_answer);
          EXPECT_EQ(choice(i, 3), inconsistent_answer);
        }
      }
    }
    // These maxima come from unique systems alone, since the loop skips the other kinds before it
    // measures coefficients.
    EXPECT_EQ(max_coefficient, level == 3 ? 9 : 5);
    EXPECT_EQ(max_constant, level == 3 ? 15 : 5);
    EXPECT_EQ(kinds.size(), level == 3 ? 3u : 1u);
  }
}

TEST_F(SystemsTest, SpecialSystemsAreMultiplesOfOneEquation) {
  for (int kind : {kDependentSystem, kInconsistentSystem}) {
    // The counter is an int because a 16-bit one would wrap to 1 after 65535 and the loop would
    // not end.
    for (int s0 = 1; s0 < 65536; s0 += 2) {
      seed = static_cast<uint16_t>(s0);
      kind == kDependentSystem ? generate_dependent_system(1) : generate_inconsistent_system(1);
      const auto& c = systems[1].coefficients;
      ASSERT_EQ(systems[1].kind, kind);
      // The second left side is the first times -3/2.
      ASSERT_EQ(2 * c[1][0], -3 * c[0][0]);
      // Doubling keeps the factor -3/2 in whole numbers: for 4y and -6y both sides are -12.
      ASSERT_EQ(2 * c[1][1], -3 * c[0][1]);
      // The left sides agree in both kinds, so the constant alone decides. Constants -8 and 12 fit
      // the factor; 6 and 0 do not, since -9 would be needed.
      if (kind == kDependentSystem)
        ASSERT_EQ(2 * c[1][2], -3 * c[0][2]);
      else
        ASSERT_NE(2 * c[1][2], -3 * c[0][2]);
      ASSERT_EQ(choice(1, 0), kind == kDependentSystem ? dependent_answer : inconsistent_answer);
      ASSERT_EQ(choice(1, 3), kind == kDependentSystem ? inconsistent_answer : dependent_answer);
    }
  }
}

TEST_F(SystemsTest, DependentSystemRepeatsAPairWithAZeroValue) {
  seed = 23;  // p = -3, q = -2, t = 4; the pair x, y; correct position 2
  generate_dependent_system(0);
  const Problem& p = problem_set.problems[0];
  // The equation px + qy = t is multiplied by -2 and by 3: -3, -2, 4 becomes 6, 4, -8 and -9, -6,
  // 12.
  EXPECT_EQ(p.lines, (Texts{"  6x + 4y = -8", " -9x - 6y = 12"}));
  EXPECT_EQ(p.correct_choice, 2);
  EXPECT_EQ(choice(0, 0), dependent_answer);
  // This pair and the next do satisfy both equations, yet they count as wrong because each is just
  // one of endlessly many solutions.
  EXPECT_EQ(choice(0, 1), (Texts{" x = -4/3", " y = 0"}));
  EXPECT_EQ(choice(0, 2), (Texts{" x = 0", " y = -2"}));
  EXPECT_EQ(choice(0, 3), inconsistent_answer);
  // Two choices of one problem may be equal, so nothing should rely on five distinct texts.
  EXPECT_EQ(choice(0, 4), choice(0, 2));
}

TEST_F(SystemsTest, InconsistentSystemMayEndInZero) {
  seed = 49;  // p = 1, q = 2, t = -3; the pair x, y
  generate_inconsistent_system(0);
  EXPECT_EQ(systems[0].coefficients[0][2], 6);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{" -2x - 4y = 6", "  3x + 6y = 0"}));
  EXPECT_EQ(choice(0, 0), inconsistent_answer);
  EXPECT_EQ(choice(0, 3), dependent_answer);
}

// A unique system of level 1 or 2 offers five value pairs.
TEST_F(SystemsTest, LevelTwoUniqueSystemHasNoSpecialAnswers) {
  // The determinant is 2 * 2 + 3 * 5 = 19, so x = (-10 + 9)/19 and y = (6 + 25)/19.
  pose(2, kDependentSystem, {2, -3, -5, 5, 2, 3});  // a stale kind from an earlier level-3 set
  for (int k = 0; k < 5; ++k) EXPECT_NE(value_of(choice(0, k)[0]).den, 0) << k;
  EXPECT_EQ(choice(0, 0), (Texts{" x = -1/19", " y = 31/19"}));
}
