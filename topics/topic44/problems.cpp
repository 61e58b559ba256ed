/*
 * Makes three line problems for the session level, each with one correct equation and three wrong
 * ones. generate_set seeds once, then for each problem draws the answer's position, redraws the
 * numbers until accepted keeps them, and calls finish_problem to turn them into texts. Numbers in
 * line_problems and texts in problem_set share an index. The draws form one random sequence, so
 * adding or reordering one changes what follows.
 */
#include "topics/topic44/problems.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "shell/arith.h"

namespace topic44 {

std::array<LineProblem, 3> line_problems;

namespace {

// The two ways an equation is written: "%dx + %dy = %d", and with the y coefficient's sign
// pulled out, "%dx %c %dy = %d".
std::string format_a(int x, int y, int constant) { return format("%dx + %dy = %d", x, y, constant); }
std::string format_b(int x, char sign, int y_magnitude, int constant) {
  return format("%dx %c %dy = %d", x, sign, y_magnitude, constant);
}

std::array<int16_t, 4> draw(LineKind kind) {
  std::array<int16_t, 4> p{};
  switch (kind) {
    case kSlopeIntercept:
      p[0] = random_signed(2, 9);
      p[1] = random_int(2, 9);
      p[2] = random_signed(1, 9);
      break;
    case kSlopePoint:
      p[0] = random_signed(2, 9);
      p[1] = random_int(2, 9);
      p[2] = random_signed(1, 9);
      p[3] = random_signed(1, 9);
      break;
    case kTwoPoints:
      p[0] = random_signed(1, 9);
      p[1] = random_signed(1, 9);
      p[2] = random_int(-9, 9);
      p[3] = random_int(-9, 9);
      break;
  }
  return p;
}

// The problem line and the four equations, correct one first; each wrong one models a slip:
// coefficients swapped, the slope's sign or the constant's sign flipped.
std::pair<std::string, std::array<std::string, kChoiceCount>> texts_of(const LineProblem& s) {
  const int16_t* p = s.params.data();
  switch (s.kind) {
    case kSlopeIntercept: {
      const int a = p[0], b = p[1], c = p[2];
      // y = (a/b)x + c times b gives -ax + by = bc: 2/3 and 5 give -2x + 3y = 15. The drawn b is
      // positive, so format_a needs no sign handling.
      return {format("m = %d/%d, y-intercept %d", a, b, c),
              {format_a(-a, b, b * c), format_b(b, sign_char(-a), std::abs(a), b * c), format_a(a, b, b * c),
               format_b(b, sign_char(a), std::abs(a), b * c)}};
    }
    case kSlopePoint: {
      const int a = p[0], b = p[1], c = p[2], d = p[3];
      // The point fixes the constant: 3/5 through (2,-4) gives 5*(-4) - 3*2 = -26, and -14 when
      // a*c is added instead.
      return {format("m = %d/%d, through (%d,%d)", a, b, c, d),
              {format_a(-a, b, b * d - a * c), format_b(b, sign_char(-a), std::abs(a), b * d - a * c),
               format_a(-a, b, b * d + a * c), format_b(b, sign_char(a), std::abs(a), b * d + a * c)}};
    }
    default: {
      const int x1 = p[0], y1 = p[1], x2 = p[2], y2 = p[3];
      // Either point put into (y1-y2)x + (x2-x1)y gives this value: (-3,4) and (2,7) give 8 + 21 =
      // 29. The four choices share it and differ only in signs.
      const int constant = y1 * x2 - x1 * y2;
      return {format("through (%d,%d) and (%d,%d)", x1, y1, x2, y2),
              {format_b(y1 - y2, sign_char(x2 - x1), std::abs(x2 - x1), constant),
               format_b(y2 - y1, sign_char(x2 - x1), std::abs(x2 - x1), constant),
               format_b(y1 - y2, sign_char(x1 - x2), std::abs(x1 - x2), constant),
               format_b(y2 - y1, sign_char(x1 - x2), std::abs(x1 - x2), constant)}};
    }
  }
}

}  // namespace

bool accepted(LineKind kind, const std::array<int16_t, 4>& p) {
  // A reduced slope also keeps the choices apart: at -3/3 the swapped equation would read the same
  // as the correct one.
  if (kind != kTwoPoints) return gcd(p[0], p[1]) == 1;
  const int x1 = p[0], y1 = p[1], x2 = p[2], y2 = p[3];
  return x2 >= x1 && std::abs(y1 - y2) >= 2 && std::abs(x2 - x1) >= 2 && gcd(y1 - y2, x2 - x1) == 1 &&
         y1 * x2 - x1 * y2 != 0;
}

void finish_problem(int i) {
  Problem& problem = problem_set.problems[i];
  auto [line, equations] = texts_of(line_problems[i]);
  problem.lines = {std::move(line)};
  problem.choices.assign(kChoiceCount, {});
  // Slots run round from the correct one: with correct_choice 3, equations 0 to 3 land in slots 3,
  // 0, 1, 2.
  for (int k = 0; k < kChoiceCount; ++k)
    problem.choices[(problem.correct_choice + k) % kChoiceCount] = {std::move(equations[k])};
}

void generate_set() {
  reseed_random();
  const int level = session.level;
  const auto kind = static_cast<LineKind>(level <= 1 ? kSlopeIntercept : level == 2 ? kSlopePoint : kTwoPoints);
  for (int i = 0; i < 3; ++i) {
    LineProblem& s = line_problems[i];
    // Drawn outside the loop, so rejected numbers leave the position as it is.
    problem_set.problems[i].correct_choice = random_int(0, kChoiceCount - 1);
    s.kind = kind;
    do {
      s.params = draw(kind);
    } while (!accepted(kind, s.params));
    finish_problem(i);
  }
}

}  // namespace topic44
