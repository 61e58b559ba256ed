/*
 * Checks topic54's problems, from fixed examples to a sweep over the clock seconds. A test either
 * generates a set at a chosen second or poses one problem with chosen coefficients, then reads the
 * shared problem_set and cramer_problems, which the next such call overwrites. The helpers turn
 * answer texts back into fractions and determinant rows back into numbers, so the sweep judges
 * answers by substitution and recomputation. Choices are often read counted from the correct one,
 * because its position differs from problem to problem.
 */
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "cramer_fixture.h"
#include "topics/shared/systems.h"

namespace {

using namespace topic54;

struct Fraction {
  long num = 0, den = 1;
};

// "x = -2, y = 3/7" in the given letters as two fractions; nothing when the text is not a pair.
std::optional<std::array<Fraction, 2>> parse_pair(const std::string& text, const char* letters) {
  // The two special answers contain no comma and end here as nullopt; in a pair the second half
  // begins two characters on, past the comma and its space.
  const size_t comma = text.find(", ");
  if (comma == std::string::npos) return std::nullopt;
  std::array<Fraction, 2> values;
  const std::string halves[2] = {text.substr(0, comma), text.substr(comma + 2)};
  for (int n = 0; n < 2; ++n) {
    const std::string& h = halves[n];
    if (h.size() < 5 || h[0] != letters[n] || h.compare(1, 3, " = ") != 0) return std::nullopt;
    const std::string v = h.substr(4);
    const size_t slash = v.find('/');
    // Without a slash, substr(0, npos) takes the whole value and den stays 1. A value that does
    // not start with a number makes stol throw, which fails the test.
    values[n].num = std::stol(v.substr(0, slash));
    if (slash != std::string::npos) {
      values[n].den = std::stol(v.substr(slash + 1));
      // Reduced, with the sign in the numerator.
      if (values[n].den <= 1 || gcd(static_cast<int>(values[n].num), static_cast<int>(values[n].den)) != 1)
        return std::nullopt;
    }
  }
  return values;
}

// Whether the pair satisfies both equations of problem i, in exact arithmetic.
bool solves(const CramerProblem& s, const std::array<Fraction, 2>& v) {
  const int16_t* c = s.coefficients;
  for (int e = 0; e < 2; ++e) {
    const long a = c[3 * e], b = c[3 * e + 1], k = c[3 * e + 2];
    // The equation a*x + b*y = k multiplied by both denominators, so nothing is divided or
    // rounded. For -5u + v = 6 with u = -31/24, v = -11/24 it compares 3720 - 264 with 6*24*24 =
    // 3456.
    if (a * v[0].num * v[1].den + b * v[1].num * v[0].den != k * v[0].den * v[1].den) return false;
  }
  return true;
}

// The entries of a determinant row "│ %2d %2d │".
std::array<int, 2> row_entries(const std::string& line) {
  std::array<int, 2> e{99, 99};
  char open = 0, close = 0;
  // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot stand in
  // a function that returns one. The leading %c skips no blanks, so the bar must be the very first
  // character.
  EXPECT_EQ(std::sscanf(line.c_str(), "%c %d %d %c", &open, &e[0], &e[1], &close), 4) << line;
  EXPECT_EQ(open, '\xB3');
  EXPECT_EQ(close, '\xB3');
  EXPECT_EQ(line.size(), 9u) << line;
  return e;
}

}  // namespace

// The sets that fixed clock seconds give, worked out by hand from the generator's draws.
TEST_F(CramerTest, ClockSecondDeterminesLevelOneSet) {
  generate_at_clock(1, 20241);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, (Texts{"\xB3 -7  1 \xB3", "\xB3 -8  7 \xB3"}));
  EXPECT_EQ(p[0].correct_choice, 3);
  // With the diagonal products -49 and -8, D is -49 + 8 = -41 at position 3. Counting on from
  // there come the negated sum of the products, 57, then the sum, -57, and -D = 41.
  EXPECT_EQ(choice_list(0), (Texts{"57", "-57", "41", "-41"}));
  EXPECT_EQ(p[1].lines, (Texts{"\xB3  8  6 \xB3", "\xB3 -3 -3 \xB3"}));
  EXPECT_EQ(choice_list(1), (Texts{"-42", "6", "-6", "42"}));
  EXPECT_EQ(p[2].correct_choice, 1);
  EXPECT_EQ(choice_list(2), (Texts{"-49", "49", "-47", "47"}));
  EXPECT_EQ(cramer_problems[2].det, 49);

  // Only the remainder by 10000 counts, and an even one is made odd.
  const ProblemSet first = problem_set;
  // 10240 leaves 240, which becomes 241, the remainder of 20241; the set above was copied first
  // because this call replaces it.
  generate_at_clock(1, 10240);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(problem_set.problems[i].choices, first.problems[i].choices);
}

TEST_F(CramerTest, ClockSecondDeterminesLevelTwoSet) {
  generate_at_clock(2, 20241);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, (Texts{" -5u +  v = 6", " -6u + 6v = 5"}));
  // D = -24, Du = 31 and Dv = 11 put the true pair at position 3. After it come the values
  // swapped, the first value's sign changed, and both changes together.
  EXPECT_EQ(choice_list(0), (Texts{"u = -11/24, v = -31/24", "u = 31/24, v = -11/24", "u = 11/24, v = -31/24",
                                   "u = -31/24, v = -11/24"}));
  EXPECT_EQ(p[1].correct_choice, 2);
  EXPECT_EQ(choice(1, 0), "v = 13/9, w = 5/6");
  EXPECT_EQ(p[2].lines, (Texts{"  4r + 4s = 6", " -5r + 3s = 5"}));
  EXPECT_EQ(choice(2, 0), "r = -1/16, s = 25/16");
}

TEST_F(CramerTest, ClockSecondDeterminesLevelThreeKinds) {
  generate_at_clock(3, 1);
  EXPECT_EQ(cramer_problems[0].kind, kInconsistent);
  EXPECT_EQ(cramer_problems[1].kind, kUnique);
  EXPECT_EQ(cramer_problems[2].kind, kDependent);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"  6y + 6z = -6", " -9y - 9z = 8"}));
  // The wrong pairs use sums where Cramer's rule has differences: 102 over -108 gives -17/18 for
  // both letters, and the other pair changes the first sign.
  EXPECT_EQ(choice_list(0),
            (Texts{"dependent equations", "inconsistent system", "y = -17/18, z = -17/18", "y = 17/18, z = -17/18"}));
  EXPECT_EQ(choice_list(1),
            (Texts{"u = -21/22, v = -15/11", "dependent equations", "u = 21/22, v = -15/11", "inconsistent system"}));
  EXPECT_EQ(problem_set.problems[2].lines, (Texts{" -4v - 2w = 2", "  6v + 3w = -3"}));
  EXPECT_EQ(choice_list(2), (Texts{"dependent equations", "v = -1/2, w = -1", "v = 1/2, w = -1", "inconsistent system"}));
}

// Base 4 starts at r,s and wraps round to x,y; coefficients 1 and -1 print without a digit
// and integer values without a denominator.
TEST_F(CramerTest, PairsFollowEachOtherAndWrapRound) {
  generate_at_clock(2, 25);
  EXPECT_EQ(cramer_problems[0].pair_index, 4);
  EXPECT_EQ(cramer_problems[1].pair_index, 0);
  EXPECT_EQ(cramer_problems[2].pair_index, 1);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, (Texts{" -7r + 4s = 4", " -2r - 3s = 5"}));
  EXPECT_EQ(p[1].lines, (Texts{"   x - 6y = -7", "  7x - 3y = 3"}));
  EXPECT_EQ(choice_list(1), (Texts{"x = 1, y = 4/3", "x = 4/3, y = 1", "x = -1, y = 4/3", "x = -4/3, y = 1"}));
  EXPECT_EQ(p[2].lines, (Texts{"  5y - 3z = 2", "  -y + 2z = 2"}));
  EXPECT_EQ(choice(2, 0), "y = 10/7, z = 12/7");
}

// Every clock second of every level: the promises each problem keeps, checked against the
// problem's own lines and coefficients rather than the stored determinants.
TEST_F(CramerTest, EverySetKeepsItsPromises) {
  for (int level = 1; level <= 3; ++level) {
    // Both are set afresh for each level and gather what the sweep has met, so the checks after
    // the loop can tell that these cases occurred at all.
    bool unit_entry_seen = false;
    std::set<int> kinds;
    for (int clock = 0; clock < 10000; clock += 1) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        const CramerProblem& s = cramer_problems[i];
        const Problem& p = problem_set.problems[i];
        ASSERT_EQ(s.pair_index, (cramer_problems[0].pair_index + i) % 5);
        ASSERT_GE(p.correct_choice, 0);
        ASSERT_LT(p.correct_choice, 4);
        ASSERT_EQ(p.choices.size(), 4u);
        const Texts texts = choice_list(i);
        ASSERT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), 4u);
        // Each choice fits its choice window and its echo stops short of the next problem's.
        for (const std::string& text : texts) ASSERT_LE(text.size(), level == 1 ? 17u : 24u) << text;
        ASSERT_EQ(p.lines.size(), 2u);
        for (const std::string& line : p.lines) ASSERT_LE(line.size(), 16u) << line;

        if (level == 1) {
          const auto top = row_entries(p.lines[0]), bottom = row_entries(p.lines[1]);
          for (int v : {top[0], top[1], bottom[0], bottom[1]}) {
            ASSERT_TRUE(v != 0 && std::abs(v) <= 9) << v;
            unit_entry_seen |= std::abs(v) == 1;
          }
          const int det = top[0] * bottom[1] - top[1] * bottom[0];
          // Together with the four distinct texts this rules out a zero determinant, for which D
          // and -D would read alike.
          ASSERT_EQ(choice(i, 0), std::to_string(det));
          ASSERT_EQ(choice(i, 3), std::to_string(-det));
          continue;
        }

        const char* letters = pair_letters(s.pair_index);
        const int16_t* c = s.coefficients;
        for (int n = 0; n < 6; ++n) ASSERT_NE(c[n], 0);
        const int d = c[a1] * c[b2] - c[b1] * c[a2];
        const int dx = c[c1] * c[b2] - c[b1] * c[c2], dy = c[a1] * c[c2] - c[c1] * c[a2];
        ASSERT_EQ(p.lines[0], format_equation(letters, c[a1], c[b1], c[c1]));
        ASSERT_EQ(p.lines[1], format_equation(letters, c[a2], c[b2], c[c2]));
        const int kind = level == 3 ? s.kind : int{kUnique};
        kinds.insert(kind);
        if (kind == kUnique) {
          // The level 2 distractors depend on this: with dx = 0 a changed sign makes no
          // difference, and with dx = dy the swapped pair is the correct one.
          ASSERT_TRUE(d != 0 && dx != 0 && dy != 0);
          ASSERT_NE(dx, dy);
          for (int k = 0; k < 4; ++k) {
            const auto pair = parse_pair(choice(i, k), letters);
            if (level == 3 && (k == 1 || k == 3)) {
              ASSERT_EQ(choice(i, k), k == 1 ? kDependentAnswer : kInconsistentAnswer);
              continue;
            }
            ASSERT_TRUE(pair) << choice(i, k);
            ASSERT_EQ(solves(s, *pair), k == 0) << choice(i, k);
          }
        } else {
          ASSERT_EQ(d, 0);
          // Dependent exactly when the second equation is the first times -3/2, constant too.
          const bool dependent = 2 * c[c2] == -3 * c[c1];
          ASSERT_EQ(dependent, kind == kDependent);
          // Lowering the second constant by 1 adds b1 to dx, which is nonzero; 2x + 4y = 2 with
          // -3x - 6y = -4 gives -12 + 16 = 4.
          ASSERT_EQ(dependent, dx == 0);
          ASSERT_EQ(choice(i, 0), dependent ? kDependentAnswer : kInconsistentAnswer);
          ASSERT_EQ(choice(i, 3), dependent ? kInconsistentAnswer : kDependentAnswer);
          ASSERT_TRUE(parse_pair(choice(i, 1), letters));
          ASSERT_TRUE(parse_pair(choice(i, 2), letters));
        }
      }
    }
    if (level == 1) {
      EXPECT_TRUE(unit_entry_seen);
    }
    if (level == 3) {
      EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    }
  }
}

// Entries 1 and -1 of a determinant print as numbers, unlike coefficients in an equation.
TEST_F(CramerTest, DeterminantRowsPrintUnitEntries) {
  pose(1, kUnique, {1, -9, 0, -1, 4, 0});
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"\xB3  1 -9 \xB3", "\xB3 -1  4 \xB3"}));
  // D = 4 - 9, then -(4 + 9), 4 + 9 and -D.
  EXPECT_EQ(choice_list(0), (Texts{"-5", "-13", "13", "5"}));
}

TEST_F(CramerTest, DependentSystemOffersQuotientsOfTheFirstEquation) {
  // The second equation is the first times -3/2, which stays whole because p, q and t are even.
  // The offered pair divides the constant by each coefficient: 6/4 = 3/2 and 6/(-2) = -3.
  pose_special(kDependent, 4, -2, 6);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"  4x - 2y = 6", " -6x + 3y = -9"}));
  EXPECT_EQ(choice_list(0), (Texts{"dependent equations", "x = 3/2, y = -3", "x = -3/2, y = -3", "inconsistent system"}));
}

TEST_F(CramerTest, InconsistentSystemLowersTheSecondConstant) {
  pose_special(kInconsistent, 2, 4, 2);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"  2x + 4y = 2", " -3x - 6y = -4"}));
  EXPECT_EQ(choice(0, 0), kInconsistentAnswer);
  EXPECT_EQ(choice(0, 3), kDependentAnswer);
  // S = -3pq = -24, Sx = 2*(-6) + 4*(-4) = -28, Sy = 2*(-4) + 2*(-3) = -14.
  EXPECT_EQ(choice(0, 1), "x = 7/6, y = 7/12");
}

TEST_F(CramerTest, AnswerPairCombinesIntegerAndFractionForms) {
  struct Case {
    int n1, d1, n2, d2;
    const char* text;
  };
  // Each quotient goes in undivided: 4 over -6 is reduced by 2 and its sign moved up, while 0 over
  // -5 prints as a plain 0 without sign or denominator.
  const Case cases[] = {
      {-4, 2, 6, 3, "x = -2, y = 2"},
      {-14, 7, 3, 7, "x = -2, y = 3/7"},
      {3, 7, -14, 7, "x = 3/7, y = -2"},
      {4, -6, -6, -4, "x = -2/3, y = 3/2"},  // the sign goes into the numerator
      {0, -5, 12, -4, "x = 0, y = -3"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_answer_pair("xy", c.n1, c.d1, c.n2, c.d2), c.text);
  EXPECT_EQ(format_answer_pair(pair_letters(4), 1, 2, 1, 3), "r = 1/2, s = 1/3");
}
