#include "topics/topic62/problems.h"

#include <cstdlib>
#include <utility>

#include "shell/arith.h"
#include "topics/shared/quadratics.h"
#include "topics/shared/variable_letters.h"

namespace topic62 {

std::array<FactoringProblem, 3> factoring_problems;
int16_t letter_offset = 0;

namespace {

int16_t i16(int v) { return static_cast<int16_t>(v); }

// A root pair before it becomes text: numerator and denominator of each root.
struct RootPair {
  int n1, d1, n2, d2;
};

// The four pairs, correct one first. The wrong ones keep a sign of a factor's constant instead
// of changing it, and at level 1 set the common factor equal to 1 instead of 0.
std::array<RootPair, kChoiceCount> root_pairs(const FactoringProblem& f, int level) {
  if (level == 1) {
    const int g = gcd(f.a, f.b);
    return {{{0, 1, -f.b, f.a}, {1, g, -f.b, f.a}, {0, 1, f.b, f.a}, {1, g, f.b, f.a}}};
  }
  if (level == 2) return {{{-f.r, 1, -f.s, 1}, {-f.r, 1, f.s, 1}, {f.r, 1, -f.s, 1}, {f.r, 1, f.s, 1}}};
  return {{{-f.p, f.m, -f.q, f.n}, {-f.p, f.m, f.q, f.n}, {f.p, f.m, -f.q, f.n}, {f.p, f.m, f.q, f.n}}};
}

void draw_common_factor(FactoringProblem& f) {
  int g = 1;
  do {
    f.a = random_int(2, 50);
    f.b = random_signed(1, 50);
    g = gcd(f.a, f.b);
  } while (g == 1 || f.a == g || f.b == g);
  f.c = 0;
}

// Different magnitudes keep the middle term and the two roots apart.
void draw_monic_factors(FactoringProblem& f) {
  do {
    f.r = random_signed(1, 9);
    f.s = random_signed(1, 9);
  } while (std::abs(f.r) == std::abs(f.s));
}

// Factors without a common factor of their own, no zero middle term, no double root, and a
// product of the outer coefficients small enough to factor by hand.
void draw_grouping_factors(FactoringProblem& f) {
  for (;;) {
    f.m = random_int(2, 5);
    f.n = random_int(2, 5);
    f.p = random_signed(1, 9);
    f.q = random_signed(1, 9);
    const int a = f.m * f.n, b = f.m * f.q + f.p * f.n, c = f.p * f.q;
    if (std::abs(a * c) <= 99 && b != 0 && gcd(f.m, f.p) * gcd(f.n, f.q) == 1 && b * b - 4 * a * c != 0) return;
  }
}

}  // namespace

std::string format_root(char letter, int num, int den) {
  return format("%c = %s", letter, format_fraction(num, den).c_str());
}

void finish_problem(int i, int level) {
  FactoringProblem& f = factoring_problems[i];
  if (level == 2) {
    f.a = 1;
    f.b = i16(f.r + f.s);
    f.c = i16(f.r * f.s);
  } else if (level == 3) {
    f.a = i16(f.m * f.n);
    f.b = i16(f.m * f.q + f.p * f.n);
    f.c = i16(f.p * f.q);
  }
  Problem& problem = problem_set.problems[i];
  problem.lines = {format_quadratic_equation(f.a, f.b, f.c, f.letter)};
  problem.choices.assign(kChoiceCount, {});
  const auto pairs = root_pairs(f, level);
  for (int k = 0; k < kChoiceCount; ++k) {
    const RootPair& pair = pairs[k];
    problem.choices[(problem.correct_choice + k) % kChoiceCount] = {format_root(f.letter, pair.n1, pair.d1),
                                                                     format_root(f.letter, pair.n2, pair.d2)};
  }
}

void generate_set() {
  reseed_random();
  const int level = session.level;
  letter_offset = random_int(0, 8);
  for (int i = 0; i < 3; ++i) {
    FactoringProblem& f = factoring_problems[i];
    f = FactoringProblem{};
    problem_set.problems[i].correct_choice = random_int(0, kChoiceCount - 1);
    f.letter = variable_letter(letter_offset, i);
    if (level == 1)
      draw_common_factor(f);
    else if (level == 2)
      draw_monic_factors(f);
    else
      draw_grouping_factors(f);
    finish_problem(i, level);
  }
}

}  // namespace topic62
