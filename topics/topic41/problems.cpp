#include "topics/topic41/problems.h"

#include <cstdlib>
#include <utility>

#include "shell/arith.h"
#include "topics/shared/variable_letters.h"

namespace topic41 {

std::array<PairProblem, 3> pair_problems;

namespace {

// A right side of 0 would make the pair with both signs flipped a second solution, so such
// draws are drawn again like those that break the other conditions.
void draw_integer_problem(PairProblem& s) {
  int c = 0;
  do {
    s.xn = random_signed(1, 9);
    s.yn = random_signed(1, 9);
    s.a = random_signed(2, 9);
    s.b = random_signed(2, 9);
    s.xd = s.yd = 1;
    c = right_side(s, 1);
  } while (std::abs(c) > 99 || std::abs(s.a) == std::abs(s.b) || c == 0);
}

void draw_fractions(PairProblem& s) {
  s.xn = random_signed(1, 9);
  s.xd = random_signed(2, 9);
  s.yn = random_signed(1, 9);
  s.yd = random_signed(2, 9);
}

void draw_fraction_problem(PairProblem& s) {
  do draw_fractions(s);
  while (std::abs(s.xd) == std::abs(s.yd) || s.xn + s.yn == 0);
}

// The conditions keep the four values of the missing coordinate apart.
void draw_missing_coordinate_problem(PairProblem& s) {
  do draw_fractions(s);
  while (std::abs(s.xd) == std::abs(s.yd) || s.xn + s.yn == 0 || 2 * s.xn + s.yn == 0 || s.xn + 2 * s.yn == 0);
  s.kind = random_int(0, 1);
}

std::string equation_text(const PairProblem& s, int level) {
  const int p = level == 1 ? s.a : s.xd, q = level == 1 ? s.b : s.yd;
  return format("%d%c %c %d%c = %d", p, s.l0, sign_char(q), std::abs(q), s.l1, right_side(s, level));
}

// A pair with the given signs on the two coordinates of the solution.
std::string signed_pair(const PairProblem& s, int sx, int sy) {
  return format("(%s,%s)", format_fraction(sx * s.xn, s.xd).c_str(), format_fraction(sy * s.yn, s.yd).c_str());
}

}  // namespace

int right_side(const PairProblem& s, int level) {
  return level == 1 ? s.a * s.xn + s.b * s.yn : s.xn + s.yn;
}

void finish_problem(int i, int level) {
  const PairProblem& s = pair_problems[i];
  Problem& problem = problem_set.problems[i];
  problem.choices.assign(kChoiceCount, {});
  auto place = [&](int k, std::string text) {
    problem.choices[(problem.correct_choice + k) % kChoiceCount] = {std::move(text)};
  };
  const std::string equation = equation_text(s, level);
  if (level < 3) {
    problem.lines = {equation};
    // The correct pair, then each coordinate's sign slipped, then both.
    place(0, signed_pair(s, 1, 1));
    place(1, signed_pair(s, -1, 1));
    place(2, signed_pair(s, 1, -1));
    place(3, signed_pair(s, -1, -1));
    return;
  }
  const bool first_asked = s.kind == kFirstAsked;
  problem.lines = {equation, first_asked ? format("(   ,%s)", format_fraction(s.yn, s.yd).c_str())
                                         : format("(%s,   )", format_fraction(s.xn, s.xd).c_str())};
  // The asked value, its sign slipped, and the given coordinate added twice instead of once.
  const int asked = first_asked ? s.xn : s.yn, given = first_asked ? s.yn : s.xn;
  const int den = first_asked ? s.xd : s.yd;
  place(0, format_fraction(asked, den));
  place(1, format_fraction(-asked, den));
  place(2, format_fraction(asked + 2 * given, den));
  place(3, format_fraction(-asked - 2 * given, den));
}

void generate_set() {
  reseed_random();
  const int level = session.level;
  const int base = random_int(0, 5);
  for (int i = 0; i < 3; ++i) {
    PairProblem& s = pair_problems[i];
    problem_set.problems[i].correct_choice = random_int(0, kChoiceCount - 1);
    s.l0 = variable_letters[base + i];
    s.l1 = variable_letters[base + i + 1];
    if (level == 1)
      draw_integer_problem(s);
    else if (level == 2)
      draw_fraction_problem(s);
    else
      draw_missing_coordinate_problem(s);
    finish_problem(i, level);
  }
}

}  // namespace topic41
