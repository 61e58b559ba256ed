#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "factoring_fixture.h"
#include "topics/shared/variable_letters.h"
#include "topics/shared/quadratics.h"

namespace {

using namespace topic62;

struct Fraction {
  long num = 0, den = 1;
  bool operator<(const Fraction& o) const { return num * o.den < o.num * den; }
};

// "x = -5/2" in the letter as a fraction; nothing unless it is in lowest terms with the sign
// in the numerator.
std::optional<Fraction> parse_root(const std::string& text, char letter) {
  if (text.size() < 5 || text[0] != letter || text.compare(1, 3, " = ") != 0) return std::nullopt;
  const std::string v = text.substr(4);
  Fraction f;
  size_t used = 0;
  f.num = std::stol(v, &used);
  if (used == v.size()) return f;
  if (v[used] != '/') return std::nullopt;
  f.den = std::stol(v.substr(used + 1));
  if (f.den <= 1 || gcd(static_cast<int>(f.num), static_cast<int>(f.den)) != 1) return std::nullopt;
  return f;
}

bool solves(const FactoringProblem& f, Fraction x) {
  return f.a * x.num * x.num + f.b * x.num * x.den + f.c * x.den * x.den == 0;
}

std::multiset<Fraction> roots_of(const Texts& pair, char letter) {
  std::multiset<Fraction> roots;
  for (const std::string& text : pair) {
    const auto root = parse_root(text, letter);
    EXPECT_TRUE(root) << text;
    if (root) roots.insert(*root);
  }
  return roots;
}

}  // namespace

// The worked cases, posed with chosen factors.
TEST_F(FactoringTest, CommonFactorOffersOneForZeroAndTheKeptSign) {
  pose_common_factor(12, 30);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"12x\xFD + 30x = 0"}));
  EXPECT_EQ(choice_list(0), (std::vector<Texts>{{"x = 0", "x = -5/2"},
                                                {"x = 1/6", "x = -5/2"},
                                                {"x = 0", "x = 5/2"},
                                                {"x = 1/6", "x = 5/2"}}));
  // B = -g is a problem too: the factor is 2x - 1.
  pose_common_factor(12, -6);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"12x\xFD - 6x = 0"}));
  EXPECT_EQ(choice(0, 0), (Texts{"x = 0", "x = 1/2"}));
  // A root that reduces to a whole number prints without a denominator.
  pose_common_factor(4, 8);
  EXPECT_EQ(choice(0, 0), (Texts{"x = 0", "x = -2"}));
  EXPECT_EQ(format_root('x', -4, 2), "x = -2");
  EXPECT_EQ(format_root('w', 6, -4), "w = -3/2");
}

TEST_F(FactoringTest, MonicTrinomialOffersEverySignOfTheConstants) {
  pose_monic(2, 3);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"x\xFD + 5x + 6 = 0"}));
  EXPECT_EQ(choice_list(0), (std::vector<Texts>{{"x = -2", "x = -3"},
                                                {"x = -2", "x = 3"},
                                                {"x = 2", "x = -3"},
                                                {"x = 2", "x = 3"}}));
  // A middle coefficient of 1 shows no digit.
  pose_monic(3, -2);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"x\xFD + x - 6 = 0"}));
  EXPECT_EQ(choice(0, 0), (Texts{"x = -3", "x = 2"}));
}

TEST_F(FactoringTest, GroupingOffersFractionRootsInLowestTerms) {
  pose_grouping(2, -3, 3, 5);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"6x\xFD + x - 15 = 0"}));
  EXPECT_EQ(choice_list(0), (std::vector<Texts>{{"x = 3/2", "x = -5/3"},
                                                {"x = 3/2", "x = 5/3"},
                                                {"x = -3/2", "x = -5/3"},
                                                {"x = -3/2", "x = 5/3"}}));
}

// The correct pair goes to correct_choice, the others follow it round.
TEST_F(FactoringTest, DistractorsFollowTheCorrectChoiceCyclically) {
  start_pose(2);
  factoring_problems[0].r = 2;
  factoring_problems[0].s = 3;
  problem_set.problems[0].correct_choice = 2;
  finish_problem(0, 2);
  EXPECT_EQ(choice_list(0), (std::vector<Texts>{{"x = 2", "x = -3"},
                                                {"x = 2", "x = 3"},
                                                {"x = -2", "x = -3"},
                                                {"x = -2", "x = 3"}}));
}

// The sets that a fixed clock second gives, draw for draw.
TEST_F(FactoringTest, ClockSecondDeterminesTheSet) {
  generate_at_clock(1, 1234567);
  const auto& p = problem_set.problems;
  EXPECT_EQ(letter_offset, 7);
  EXPECT_EQ(p[0].lines, (Texts{"40t\xFD - 20t = 0"}));
  EXPECT_EQ(p[0].correct_choice, 3);
  EXPECT_EQ(choice(0, 0), (Texts{"t = 0", "t = 1/2"}));
  EXPECT_EQ(choice(0, 1), (Texts{"t = 1/20", "t = 1/2"}));
  EXPECT_EQ(p[1].lines, (Texts{"14r\xFD - 30r = 0"}));
  EXPECT_EQ(p[1].correct_choice, 1);
  EXPECT_EQ(choice(1, 0), (Texts{"r = 0", "r = 15/7"}));
  EXPECT_EQ(p[2].lines, (Texts{"30x\xFD + 21x = 0"}));
  EXPECT_EQ(choice_list(2), (std::vector<Texts>{{"x = 0", "x = -7/10"},
                                                {"x = 1/3", "x = -7/10"},
                                                {"x = 0", "x = 7/10"},
                                                {"x = 1/3", "x = 7/10"}}));

  generate_at_clock(2, 1234567);
  EXPECT_EQ(p[0].lines, (Texts{"t\xFD + t - 6 = 0"}));
  EXPECT_EQ(choice(0, 0), (Texts{"t = -3", "t = 2"}));
  EXPECT_EQ(p[1].lines, (Texts{"r\xFD - 13r + 42 = 0"}));
  EXPECT_EQ(p[1].correct_choice, 0);
  EXPECT_EQ(choice(1, 0), (Texts{"r = 7", "r = 6"}));
  EXPECT_EQ(p[2].lines, (Texts{"x\xFD - 11x + 24 = 0"}));
  EXPECT_EQ(choice(2, 3), (Texts{"x = -8", "x = -3"}));

  generate_at_clock(3, 1234567);
  EXPECT_EQ(p[0].lines, (Texts{"15t\xFD - 16t + 4 = 0"}));
  EXPECT_EQ(choice(0, 0), (Texts{"t = 2/5", "t = 2/3"}));
  EXPECT_EQ(p[1].lines, (Texts{"8r\xFD - 2r - 1 = 0"}));
  EXPECT_EQ(p[1].correct_choice, 2);
  EXPECT_EQ(choice(1, 0), (Texts{"r = 1/2", "r = -1/4"}));
  EXPECT_EQ(p[2].lines, (Texts{"25x\xFD + 10x - 3 = 0"}));
  EXPECT_EQ(choice(2, 0), (Texts{"x = -3/5", "x = 1/5"}));

  // Only the remainder by 10000 counts, and an even one is made odd.
  const ProblemSet first = problem_set;
  generate_at_clock(3, 4566);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(problem_set.problems[i].choices, first.problems[i].choices);
}

// Every clock second (the remainder by 10000, made odd) at every level: the draws meet their
// conditions, every text fits its buffer and its windows, the four pairs differ, and exactly the
// correct pair holds the two roots of the equation.
TEST_F(FactoringTest, EverySetKeepsItsPromises) {
  for (int level = 1; level <= 3; ++level) {
    std::set<int> unit_middle_terms;
    for (int clock = 1; clock < 10000; clock += 2) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        const FactoringProblem& f = factoring_problems[i];
        const Problem& p = problem_set.problems[i];
        ASSERT_EQ(f.letter, variable_letter(letter_offset, i));
        ASSERT_TRUE(p.correct_choice >= 0 && p.correct_choice < 4);
        if (level == 1) {
          const int g = gcd(f.a, f.b);
          ASSERT_TRUE(f.a >= 2 && f.a <= 50 && f.b != 0 && std::abs(f.b) <= 50 && f.c == 0);
          ASSERT_TRUE(g != 1 && f.a != g && f.b != g);
        } else if (level == 2) {
          ASSERT_TRUE(f.r != 0 && f.s != 0 && std::abs(f.r) <= 9 && std::abs(f.s) <= 9);
          ASSERT_NE(std::abs(f.r), std::abs(f.s));
          ASSERT_TRUE(f.a == 1 && f.b == f.r + f.s && f.c == f.r * f.s);
        } else {
          ASSERT_TRUE(f.m >= 2 && f.m <= 5 && f.n >= 2 && f.n <= 5);
          ASSERT_TRUE(f.p != 0 && f.q != 0 && std::abs(f.p) <= 9 && std::abs(f.q) <= 9);
          ASSERT_TRUE(f.a == f.m * f.n && f.b == f.m * f.q + f.p * f.n && f.c == f.p * f.q);
          ASSERT_TRUE(std::abs(f.a * f.c) <= 99 && f.b != 0 && f.b * f.b != 4 * f.a * f.c);
          ASSERT_EQ(gcd(f.m, f.p) * gcd(f.n, f.q), 1);
        }
        if (level > 1 && std::abs(f.b) == 1) unit_middle_terms.insert(level);

        // The equation fits its buffer and its box on the set screen and on the solution screen.
        ASSERT_EQ(p.lines.size(), 1u);
        const std::string& equation = p.lines[0];
        ASSERT_EQ(equation, format_quadratic_equation(f.a, f.b, f.c, f.letter));
        ASSERT_LE(equation.size(), level == 1 ? 17u : 19u) << equation;

        ASSERT_EQ(p.choices.size(), 4u);
        std::set<std::multiset<Fraction>> answers;
        for (int k = 0; k < 4; ++k) {
          const Texts& pair = choice(i, k);
          ASSERT_EQ(pair.size(), 2u);
          // Both roots fit the choice window's columns, the echo its cleared area, and the
          // correct answer the set window.
          ASSERT_LE(pair[0].size(), 12u) << pair[0];
          ASSERT_LE(pair[1].size(), 11u) << pair[1];
          const std::multiset<Fraction> roots = roots_of(pair, f.letter);
          ASSERT_EQ(roots.size(), 2u) << pair[0] << " " << pair[1];
          answers.insert(roots);
          // A quadratic has at most two roots, so two different ones that solve it are its whole
          // solution. A wrong pair may hold one root twice (when 1/g equals -B/A) but never both.
          if (k == 0) {
            ASSERT_EQ(std::set<Fraction>(roots.begin(), roots.end()).size(), 2u);
            for (Fraction x : roots) ASSERT_TRUE(solves(f, x)) << pair[0] << " " << pair[1];
          }
        }
        ASSERT_EQ(answers.size(), 4u);
      }
    }
    if (level > 1) {
      EXPECT_TRUE(unit_middle_terms.count(level)) << "level " << level << " never shows a bare middle term";
    }
  }
}
