#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "square_fixture.h"
#include "topics/shared/variable_letters.h"
#include "topics/shared/quadratics.h"

namespace {

using namespace topic63;

struct Fraction {
  long num = 0, den = 1;
  bool operator==(const Fraction& o) const { return num * o.den == o.num * den; }
};

// "3/2" or "3" as a fraction in lowest terms; nothing for any other text.
std::optional<Fraction> parse_magnitude(const std::string& text) {
  Fraction f;
  size_t used = 0;
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
  f.num = std::stol(text, &used);
  if (used == text.size()) return f;
  if (text[used] != '/') return std::nullopt;
  const std::string den = text.substr(used + 1);
  if (den.empty() || !std::isdigit(static_cast<unsigned char>(den[0]))) return std::nullopt;
  f.den = std::stol(den, &used);
  if (used != den.size() || f.den <= 1 || gcd(static_cast<int>(f.num), static_cast<int>(f.den)) != 1)
    return std::nullopt;
  return f;
}

// "(x + 3/2)² =  29/4" as h = 3/2 and k = 29/4, read without the formatter.
struct Square {
  Fraction h, k;
};
std::optional<Square> parse_square(const std::string& text, char letter) {
  const std::string head = std::string("(") + letter + " ";
  const size_t close = text.find(")\xFD = ");
  if (text.compare(0, head.size(), head) != 0 || close == std::string::npos || close < 6) return std::nullopt;
  const char hs = text[3];
  if ((hs != '+' && hs != '-') || text[4] != ' ') return std::nullopt;
  const auto h = parse_magnitude(text.substr(5, close - 5));
  const std::string right = text.substr(close + 5);
  if (!h || right.empty()) return std::nullopt;
  // The right side: a sign or a blank at level 2 and 3, the bare number at level 1.
  std::string k_text = right;
  long k_sign = 1;
  if (right[0] == '-' || right[0] == ' ') {
    k_sign = right[0] == '-' ? -1 : 1;
    k_text = right.substr(1);
  }
  const auto k = parse_magnitude(k_text);
  if (!k || (k_sign < 0 && k->num == 0)) return std::nullopt;
  return Square{{hs == '-' ? -h->num : h->num, h->den}, {k_sign * k->num, k->den}};
}

// (L + h)² = k has the roots of A·L² + B·L + C = 0 exactly when 2h = B/A and h² - k = C/A.
bool completes(const SquareProblem& f, const Square& s) {
  const bool linear = 2 * s.h.num * f.a == f.b * s.h.den;
  const long h2_den = s.h.den * s.h.den;
  // h² - k = (h.num² · k.den - k.num · h.den²) / (h.den² · k.den)
  const long num = s.h.num * s.h.num * s.k.den - s.k.num * h2_den, den = h2_den * s.k.den;
  return linear && num * f.a == f.c * den;
}

}  // namespace

TEST_F(SquareTest, CompletedSquareReducesBothFractions) {
  struct Case {
    int hnum, hden, knum, kden;
    const char* text;
  };
  const Case cases[] = {
      {3, 2, 29, 4, "(x + 3/2)\xFD =  29/4"},
      {-5, 6, 4, 144, "(x - 5/6)\xFD =  1/36"},
      {3, 2, -11, 4, "(x + 3/2)\xFD = -11/4"},
      {6, 3, 0, 9, "(x + 2)\xFD =  0"},
      {-6, 4, 18, 9, "(x - 3/2)\xFD =  2"},
      {4, -2, -5, -4, "(x - 2)\xFD =  5/4"},  // a negative denominator turns the signs round
      {8, 4, -20, 16, "(x + 2)\xFD = -5/4"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_completed_square('x', c.hnum, c.hden, c.knum, c.kden), c.text);
}

// The worked cases, posed with chosen coefficients.
TEST_F(SquareTest, LevelOneSquaresHalfTheEvenCoefficient) {
  pose(1, 1, -10, 0, 2);
  EXPECT_EQ(problem_set.problems[0].lines, (Texts{"x\xFD - 10x = 0"}));
  EXPECT_EQ(choice_list(0),
            (Texts{"(x + 5)\xFD = 25", "(x + 10)\xFD = 100", "(x - 5)\xFD = 25", "(x - 10)\xFD = 100"}));
}

TEST_F(SquareTest, LevelsTwoAndThreeOfferFractions) {
  struct Case {
    int level, a, b, c;
    const char* equation;
    Texts choices;  // correct, next, second, third
  };
  const Case cases[] = {
      {2, 1, 3, -5, "x\xFD + 3x - 5 = 0",
       {"(x + 3/2)\xFD =  29/4", "(x + 3)\xFD =  14", "(x + 3/2)\xFD = -11/4", "(x + 3)\xFD =  4"}},
      {2, 1, 2, 1, "x\xFD + 2x + 1 = 0",
       {"(x + 1)\xFD =  0", "(x + 2)\xFD =  3", "(x + 1)\xFD =  2", "(x + 2)\xFD =  5"}},
      // Completing the square needs no real roots: a negative right side is correct too.
      {2, 1, 2, 3, "x\xFD + 2x + 3 = 0",
       {"(x + 1)\xFD = -2", "(x + 2)\xFD =  1", "(x + 1)\xFD =  4", "(x + 2)\xFD =  7"}},
      {3, 3, -5, 2, "3x\xFD - 5x + 2 = 0",
       {"(x - 5/6)\xFD =  1/36", "(x - 5/3)\xFD =  19/9", "(x - 5/6)\xFD =  49/36", "(x - 5/3)\xFD =  31/9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    pose(c.level, c.a, c.b, c.c, 1);
    EXPECT_EQ(problem_set.problems[0].lines, (Texts{c.equation}));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(choice(0, k), c.choices[k]) << k;
    EXPECT_EQ(problem_set.problems[0].choices[1].at(0), c.choices[0]) << "at correct_choice";
  }
}

// The sets that a fixed clock second gives, draw for draw.
TEST_F(SquareTest, ClockSecondDeterminesTheSet) {
  generate_at_clock(1, 1234567);
  const auto& p = problem_set.problems;
  EXPECT_EQ(letter_offset, 7);
  EXPECT_EQ(p[0].lines, (Texts{"t\xFD + 8t = 0"}));
  EXPECT_EQ(p[0].correct_choice, 3);
  EXPECT_EQ(choice_list(0), (Texts{"(t + 8)\xFD = 64", "(t - 4)\xFD = 16", "(t - 8)\xFD = 64", "(t + 4)\xFD = 16"}));
  EXPECT_EQ(p[1].lines, (Texts{"r\xFD - 2r = 0"}));
  EXPECT_EQ(choice(1, 0), "(r - 1)\xFD = 1");
  EXPECT_EQ(p[2].lines, (Texts{"x\xFD + 2x = 0"}));
  EXPECT_EQ(choice(2, 0), "(x + 1)\xFD = 1");

  generate_at_clock(2, 1234567);
  EXPECT_EQ(p[0].lines, (Texts{"t\xFD + 4t - 1 = 0"}));
  EXPECT_EQ(choice(0, 0), "(t + 2)\xFD =  5");
  EXPECT_EQ(p[1].lines, (Texts{"r\xFD - 7r - 4 = 0"}));
  EXPECT_EQ(choice_list(1),
            (Texts{"(r - 7/2)\xFD =  65/4", "(r - 7)\xFD =  53", "(r - 7/2)\xFD =  33/4", "(r - 7)\xFD =  45"}));
  EXPECT_EQ(p[2].lines, (Texts{"x\xFD - 8x - 2 = 0"}));
  EXPECT_EQ(choice(2, 0), "(x - 4)\xFD =  18");

  generate_at_clock(3, 1234567);
  EXPECT_EQ(p[0].lines, (Texts{"2t\xFD + 5t - 3 = 0"}));
  EXPECT_EQ(choice(0, 0), "(t + 5/4)\xFD =  49/16");
  EXPECT_EQ(p[1].lines, (Texts{"3r\xFD - 5r - 5 = 0"}));
  EXPECT_EQ(p[1].correct_choice, 2);
  EXPECT_EQ(choice_list(1),
            (Texts{"(r - 5/6)\xFD = -35/36", "(r - 5/3)\xFD =  10/9", "(r - 5/6)\xFD =  85/36", "(r - 5/3)\xFD =  40/9"}));
  EXPECT_EQ(p[2].lines, (Texts{"5x\xFD + 8x - 4 = 0"}));
  EXPECT_EQ(choice(2, 0), "(x + 4/5)\xFD =  36/25");

  // Only the remainder by 10000 counts, and an even one is made odd.
  const ProblemSet first = problem_set;
  generate_at_clock(3, 4566);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(problem_set.problems[i].choices, first.problems[i].choices);
}

// Every clock second (the remainder by 10000, made odd) at every level: the draws meet their
// conditions, every text fits its buffer and its windows, the four choices differ, and only the
// correct one is the equation with its square completed.
TEST_F(SquareTest, EverySetKeepsItsPromises) {
  for (int level = 1; level <= 3; ++level) {
    bool zero_seen = false, negative_seen = false;
    for (int clock = 1; clock < 10000; clock += 2) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        const SquareProblem& f = square_problems[i];
        const Problem& p = problem_set.problems[i];
        ASSERT_EQ(f.letter, variable_letter(letter_offset, i));
        ASSERT_TRUE(p.correct_choice >= 0 && p.correct_choice < 4);
        if (level == 1) {
          ASSERT_TRUE(f.a == 1 && f.c == 0 && f.b % 2 == 0 && f.b != 0 && std::abs(f.b) <= 30);
        } else {
          ASSERT_TRUE(std::abs(f.b) >= 2 && std::abs(f.b) <= 9 && f.c != 0 && std::abs(f.c) <= 5);
          if (level == 2) {
            ASSERT_EQ(f.a, 1);
          } else {
            ASSERT_TRUE(f.a >= 2 && f.a <= 5 && gcd(f.a, f.b) == 1);
          }
        }

        // The equation fits its buffer and its box on the set screen and on the solution screen.
        ASSERT_EQ(p.lines.size(), 1u);
        ASSERT_EQ(p.lines[0], format_quadratic_equation(f.a, f.b, f.c, f.letter));
        ASSERT_LE(p.lines[0].size(), level == 1 ? 15u : 17u) << p.lines[0];

        ASSERT_EQ(p.choices.size(), 4u);
        std::set<std::string> texts;
        for (int k = 0; k < 4; ++k) {
          const std::string& text = choice(i, k);
          // Within its buffer and the choice window; the echo within the area cleared for the
          // second try.
          ASSERT_LE(text.size(), 23u) << text;
          texts.insert(text);
          const auto square = parse_square(text, f.letter);
          ASSERT_TRUE(square) << text;
          ASSERT_EQ(completes(f, *square), k == 0) << text;
          if (k == 0) {
            zero_seen |= square->k.num == 0;
            negative_seen |= square->k.num < 0;
          }
        }
        ASSERT_EQ(texts.size(), 4u);
      }
    }
    if (level == 2) {
      EXPECT_TRUE(zero_seen && negative_seen);
    }
  }
}
