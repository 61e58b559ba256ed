#include "topics/topic63/problems.h"

#include <cstdlib>

#include "shell/arith.h"
#include "topics/shared/quadratics.h"
#include "topics/shared/variable_letters.h"

namespace topic63 {

std::array<SquareProblem, 3> square_problems;
int16_t letter_offset = 0;

namespace {

// Level 1: the half coefficient is a whole number. The wrong ones square the whole
// coefficient, take the opposite sign, or both.
std::array<std::string, kChoiceCount> whole_squares(const SquareProblem& f) {
  const char l = f.letter;
  const int b = f.b, half = std::abs(b) / 2;
  return {format("(%c %c %d)\xFD = %d", l, sign_char(b), half, b * b / 4),
          format("(%c %c %d)\xFD = %d", l, sign_char(b), std::abs(b), b * b),
          format("(%c %c %d)\xFD = %d", l, sign_char(-b), half, b * b / 4),
          format("(%c %c %d)\xFD = %d", l, sign_char(-b), std::abs(b), b * b)};
}

// Levels 2 and 3: (L + B/(2A))² = (B² - 4AC)/(4A²). The wrong ones use the whole coefficient
// instead of its half, move the constant across with the wrong sign, or both.
std::array<std::string, kChoiceCount> fraction_squares(const SquareProblem& f) {
  const char l = f.letter;
  const int a = f.a, b = f.b, c = f.c;
  return {format_completed_square(l, b, 2 * a, b * b - 4 * a * c, 4 * a * a),
          format_completed_square(l, b, a, b * b - a * c, a * a),
          format_completed_square(l, b, 2 * a, b * b + 4 * a * c, 4 * a * a),
          format_completed_square(l, b, a, b * b + a * c, a * a)};
}

}  // namespace

std::string format_completed_square(char letter, int hnum, int hden, int knum, int kden) {
  // The signs stand apart, so both fractions are written as magnitudes.
  return format("(%c %c %s)\xFD = %c%s", letter, sign_char(hnum * hden),
                format_fraction(std::abs(hnum), std::abs(hden)).c_str(), sign_or_space(knum * kden),
                format_fraction(std::abs(knum), std::abs(kden)).c_str());
}

void finish_problem(int i, int level) {
  const SquareProblem& f = square_problems[i];
  Problem& problem = problem_set.problems[i];
  problem.lines = {format_quadratic_equation(f.a, f.b, f.c, f.letter)};
  const auto texts = level == 1 ? whole_squares(f) : fraction_squares(f);
  problem.choices.assign(kChoiceCount, {});
  for (int k = 0; k < kChoiceCount; ++k) problem.choices[(problem.correct_choice + k) % kChoiceCount] = {texts[k]};
}

void generate_set() {
  reseed_random();
  const int level = session.level;
  letter_offset = random_int(0, 8);
  for (int i = 0; i < 3; ++i) {
    SquareProblem& f = square_problems[i];
    problem_set.problems[i].correct_choice = random_int(0, kChoiceCount - 1);
    f.letter = variable_letter(letter_offset, i);
    if (level == 1) {
      f.a = 1;
      f.b = static_cast<int16_t>(2 * random_signed(1, 15));
      f.c = 0;
    } else if (level == 2) {
      f.a = 1;
      f.b = random_signed(2, 9);
      f.c = random_signed(1, 5);
    } else {
      // A and B without a common factor: the half coefficient B/(2A) stays a true fraction.
      do {
        f.a = random_int(2, 5);
        f.b = random_signed(2, 9);
        f.c = random_signed(1, 5);
      } while (gcd(f.a, f.b) != 1);
    }
    finish_problem(i, level);
  }
}

}  // namespace topic63
