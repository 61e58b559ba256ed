#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "pair_fixture.h"

namespace {

using namespace topic41;

struct Fraction {
  long num = 0, den = 1;
};

// "-7/2" or "3": reduced, the sign in the numerator; nothing for any other text.
std::optional<Fraction> parse_fraction(const std::string& text) {
  long n = 0, d = 1;
  int used = 0;
  if (std::sscanf(text.c_str(), "%ld%n", &n, &used) != 1) return std::nullopt;
  if (static_cast<size_t>(used) < text.size()) {
    int more = 0;
    if (std::sscanf(text.c_str() + used, "/%ld%n", &d, &more) != 1 || used + more != static_cast<int>(text.size()))
      return std::nullopt;
    if (d <= 1 || gcd(static_cast<int>(n), static_cast<int>(d)) != 1) return std::nullopt;
  }
  return Fraction{n, d};
}

// "(p,q)" as two fractions.
std::optional<std::array<Fraction, 2>> parse_pair(const std::string& text) {
  const size_t comma = text.find(',');
  if (text.size() < 5 || text.front() != '(' || text.back() != ')' || comma == std::string::npos) return std::nullopt;
  auto p = parse_fraction(text.substr(1, comma - 1));
  auto q = parse_fraction(text.substr(comma + 1, text.size() - comma - 2));
  if (!p || !q) return std::nullopt;
  return std::array<Fraction, 2>{*p, *q};
}

// The equation "p L0 ± q L1 = c" as it reads on the screen.
struct Equation {
  int p = 0, q = 0, c = 0;
  char l0 = 0, l1 = 0;
};
std::optional<Equation> parse_equation(const std::string& text) {
  Equation e;
  char sign = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%d%c %c %d%c = %d%n", &e.p, &e.l0, &sign, &e.q, &e.l1, &e.c, &used) != 6 ||
      used != static_cast<int>(text.size()) || (sign != '+' && sign != '-') || e.q < 0)
    return std::nullopt;
  if (sign == '-') e.q = -e.q;
  return e;
}

bool solves(const Equation& e, const std::array<Fraction, 2>& v) {
  return e.p * v[0].num * v[1].den + e.q * v[1].num * v[0].den == e.c * v[0].den * v[1].den;
}

}  // namespace

// The sets that fixed clock seconds give, worked out from the generator's draws.
TEST_F(PairTest, ClockSecondDeterminesLevelOneSet) {
  generate_at_clock(1, 20241);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, (Texts{"6z - 7u = -32"}));
  EXPECT_EQ(p[0].correct_choice, 3);
  EXPECT_EQ(choice_list(0), (Texts{"(-4,8)", "(4,-8)", "(-4,-8)", "(4,8)"}));
  EXPECT_EQ(p[1].lines, (Texts{"-8u - 4v = -36"}));
  EXPECT_EQ(choice_list(1), (Texts{"(-2,-5)", "(2,5)", "(-2,5)", "(2,-5)"}));
  EXPECT_EQ(p[2].lines, (Texts{"5v - 2w = 3"}));
  EXPECT_EQ(p[2].correct_choice, 2);
  EXPECT_EQ(choice(2, 0), "(-1,-4)");
  EXPECT_EQ(pair_problems[2].a, 5);
  EXPECT_EQ(pair_problems[2].b, -2);

  // Only the remainder by 10000 counts, and an even one is made odd.
  const ProblemSet first = problem_set;
  generate_at_clock(1, 10240);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(problem_set.problems[i].choices, first.problems[i].choices);
}

TEST_F(PairTest, ClockSecondDeterminesLevelTwoSet) {
  generate_at_clock(2, 20241);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, (Texts{"2z + 8u = -15"}));
  EXPECT_EQ(choice_list(0), (Texts{"(7/2,-1)", "(-7/2,1)", "(7/2,1)", "(-7/2,-1)"}));
  EXPECT_EQ(choice(0, 0), "(-7/2,-1)");
  EXPECT_EQ(p[1].lines, (Texts{"6u - 4v = 5"}));
  EXPECT_EQ(choice(1, 0), "(4/3,3/4)");
  // A coordinate that reduces to an integer prints without a denominator.
  EXPECT_EQ(p[2].lines, (Texts{"-2v + 6w = 9"}));
  EXPECT_EQ(choice_list(2), (Texts{"(4,-1/6)", "(-4,1/6)", "(4,1/6)", "(-4,-1/6)"}));
}

TEST_F(PairTest, ClockSecondDeterminesLevelThreeSet) {
  generate_at_clock(3, 7654321);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, (Texts{"5y - 9z = -18", "(-9/5,   )"}));
  EXPECT_EQ(pair_problems[0].kind, kSecondAsked);
  EXPECT_EQ(choice_list(0), (Texts{"-3", "1", "-1", "3"}));
  EXPECT_EQ(p[1].lines, (Texts{"-4z + 7u = 6", "(-1,   )"}));
  EXPECT_EQ(choice(1, 0), "2/7");  // -4z + 7u = 6 with z = -1
  EXPECT_EQ(p[2].lines, (Texts{"9u + 8v = -2", "(   ,-5/8)"}));
  EXPECT_EQ(pair_problems[2].kind, kFirstAsked);
  EXPECT_EQ(choice_list(2), (Texts{"-1/3", "-7/9", "7/9", "1/3"}));
  EXPECT_EQ(p[2].correct_choice, 3);
}

// A zero right side is drawn again: at these seconds the first draw of a problem was
// 8s + 6t = 0 (level 1) and -9w + 4s = 0 (level 2), and the next draw stands in its place.
TEST_F(PairTest, ZeroRightSideIsDrawnAgain) {
  generate_at_clock(1, 33);
  EXPECT_EQ(problem_set.problems[1].lines, (Texts{"9s - 6t = 87"}));
  EXPECT_EQ(choice_list(1), (Texts{"(-7,-4)", "(7,4)", "(-7,4)", "(7,-4)"}));
  EXPECT_EQ(problem_set.problems[2].lines, (Texts{"-2t + 3r = 8"}));
  generate_at_clock(2, 3);
  EXPECT_EQ(problem_set.problems[1].lines, (Texts{"4w - 3s = -10"}));
  EXPECT_EQ(problem_set.problems[2].lines, (Texts{"4s - 8t = -10"}));
}

// Base 5 ends the set at the last letters; base 0 starts it at the first.
TEST_F(PairTest, LettersFollowEachOther) {
  const struct {
    std::time_t clock;
    const char* pairs[3];
  } cases[] = {{25, {"ws", "st", "tr"}}, {9, {"xy", "yz", "zu"}}};
  for (const auto& c : cases)
    for (int level = 1; level <= 3; ++level) {
      generate_at_clock(level, c.clock);
      for (int i = 0; i < 3; ++i) {
        const PairProblem& s = pair_problems[i];
        EXPECT_EQ(std::string({s.l0, s.l1}), c.pairs[i]) << "clock " << c.clock << " level " << level;
        const auto e = parse_equation(problem_set.problems[i].lines[0]);
        ASSERT_TRUE(e);
        EXPECT_EQ(std::string({e->l0, e->l1}), c.pairs[i]);
      }
    }
}

// The worked cases: the equation, the choices in their cyclic order, reduced coordinates.
TEST_F(PairTest, ChosenNumbersGiveTheirTexts) {
  pose_integers(-3, 4, 2, 6);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"-3x + 4y = 18"}));
  EXPECT_EQ(choice_list(0), (Texts{"(2,6)", "(-2,6)", "(2,-6)", "(-2,-6)"}));

  pose_fractions(2, 6, -3, 5, 7);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"-3x + 7y = 11"}));
  EXPECT_EQ(choice_list(0), (Texts{"(-2,5/7)", "(2,5/7)", "(-2,-5/7)", "(2,-5/7)"}));

  pose_fractions(3, 1, 2, 3, 4, kFirstAsked);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"2x + 4y = 4", "(   ,3/4)"}));
  EXPECT_EQ(choice_list(0), (Texts{"1/2", "-1/2", "7/2", "-7/2"}));

  pose_fractions(3, 1, 2, 3, 4, kSecondAsked);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"2x + 4y = 4", "(1/2,   )"}));
  // Yn, -Yn, Yn + 2Xn, -Yn - 2Xn over Yd.
  EXPECT_EQ(choice_list(0), (Texts{"3/4", "-3/4", "5/4", "-5/4"}));

  // The correct choice stands where correct_choice says; the others follow it cyclically.
  problem_set.problems[0].correct_choice = 2;
  finish_problem(0, 3);
  EXPECT_EQ(choice_list(0), (Texts{"5/4", "-5/4", "3/4", "-3/4"}));
}

// Every clock second of every level: the promises each problem keeps, checked against the
// texts on the screen rather than the stored numbers.
TEST_F(PairTest, EverySetKeepsItsPromises) {
  for (int level = 1; level <= 3; ++level) {
    std::set<int> bases, kinds, positions;
    for (int clock = 0; clock < 10000; ++clock) {
      generate_at_clock(level, clock);
      const int base = static_cast<int>(std::string("xyzuvwstr").find(pair_problems[0].l0));
      bases.insert(base);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        const PairProblem& s = pair_problems[i];
        const Problem& p = problem_set.problems[i];
        ASSERT_EQ(s.l0, "xyzuvwstr"[base + i]);
        ASSERT_EQ(s.l1, "xyzuvwstr"[base + i + 1]);
        ASSERT_GE(p.correct_choice, 0);
        ASSERT_LT(p.correct_choice, 4);
        positions.insert(p.correct_choice);
        ASSERT_EQ(p.choices.size(), 4u);
        const Texts texts = choice_list(i);
        ASSERT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), 4u);
        // Buffers of 15 and 12 bytes; the equation stands in its box from its third column and
        // the pair from its fourth (16 columns inside the frame); a choice fits its window from
        // its column (14 inside) and its echo leaves a blank before the mark 13 columns on.
        ASSERT_EQ(p.lines.size(), level == 3 ? 2u : 1u);
        ASSERT_LE(p.lines[0].size(), 14u) << p.lines[0];
        for (const std::string& text : texts) {
          ASSERT_LE(text.size(), 11u) << text;
          ASSERT_LE(text.size() + (level == 2 ? 1 : 3), 14u) << text;
        }
        const auto e = parse_equation(p.lines[0]);
        ASSERT_TRUE(e) << p.lines[0];
        ASSERT_NE(e->c, 0);
        ASSERT_NE(std::abs(e->p), std::abs(e->q));
        if (level == 1) {
          ASSERT_TRUE(std::abs(e->p) >= 2 && std::abs(e->p) <= 9 && std::abs(e->q) >= 2 && std::abs(e->q) <= 9);
          ASSERT_LE(std::abs(e->c), 99);
        }
        if (level < 3) {
          // Exactly one of the four pairs solves the equation, and it is the correct choice.
          for (int k = 0; k < 4; ++k) {
            const auto pair = parse_pair(choice(i, k));
            ASSERT_TRUE(pair) << choice(i, k);
            if (level == 1) {
              ASSERT_TRUE(pair->at(0).den == 1 && pair->at(1).den == 1) << choice(i, k);
            }
            ASSERT_EQ(solves(*e, *pair), k == 0) << p.lines[0] << " " << choice(i, k);
          }
          continue;
        }
        kinds.insert(s.kind);
        const std::string& pair = p.lines[1];
        ASSERT_LE(pair.size(), 11u) << pair;
        const bool first_asked = s.kind == kFirstAsked;
        ASSERT_EQ(pair.substr(first_asked ? 0 : pair.size() - 4, 4), first_asked ? "(   " : "   )") << pair;
        const auto given = parse_fraction(first_asked ? pair.substr(5, pair.size() - 6) : pair.substr(1, pair.size() - 6));
        ASSERT_TRUE(given) << pair;
        // Exactly one of the four values completes the pair to a solution.
        for (int k = 0; k < 4; ++k) {
          const auto value = parse_fraction(choice(i, k));
          ASSERT_TRUE(value) << choice(i, k);
          const std::array<Fraction, 2> completed =
              first_asked ? std::array<Fraction, 2>{*value, *given} : std::array<Fraction, 2>{*given, *value};
          ASSERT_EQ(solves(*e, completed), k == 0) << p.lines[0] << " " << pair << " " << choice(i, k);
        }
      }
    }
    EXPECT_EQ(bases, (std::set<int>{0, 1, 2, 3, 4, 5})) << "level " << level;
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2, 3})) << "level " << level;
    if (level == 3) {
      EXPECT_EQ(kinds, (std::set<int>{0, 1}));
    }
  }
}
