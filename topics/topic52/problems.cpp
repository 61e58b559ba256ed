// Systems with one solution for the addition drill. The numbers are drawn in a fixed order and
// all drawn again until the system suits the level, so a clock second gives the same set.
#include <cstdlib>

#include "shell/arith.h"
#include "topics/shared/systems.h"
#include "topics/topic52/parts.h"

namespace topic52 {
namespace {

bool has_coefficient(const SystemProblem& s, int value) {
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col)
      if (s.coefficients[row][col] == value) return true;
  return false;
}

// D, S, Dx and Dy must not vanish: one solution, and wrong choices that can be formed.
bool determinants_usable(const SystemProblem& s) {
  const int a1 = s.coefficients[0][0], b1 = s.coefficients[0][1], c1 = s.coefficients[0][2];
  const int a2 = s.coefficients[1][0], b2 = s.coefficients[1][1], c2 = s.coefficients[1][2];
  return a1 * b2 - a2 * b1 != 0 && a1 * b2 + a2 * b1 != 0 && c1 * b2 - c2 * b1 != 0 && a1 * c2 - a2 * c1 != 0;
}

bool suits_level(const SystemProblem& s, int level) {
  switch (level) {
    case 1: return has_coefficient(s, 1);   // one equation is easy to scale
    case 2: return !has_coefficient(s, 1);  // -1 stays allowed
    default: return true;
  }
}

}  // namespace

void generate_addition_system(int i) {
  SystemProblem& s = systems[i];
  const int level = session.level;
  const int16_t coef_max = level == 3 ? 9 : 5, const_max = level == 3 ? 15 : 5;
  do {
    for (int row = 0; row < 2; ++row) {
      s.coefficients[row][0] = random_signed(1, coef_max);
      s.coefficients[row][1] = random_signed(1, coef_max);
      s.coefficients[row][2] = random_signed(1, const_max);
    }
  } while (!determinants_usable(s) || !suits_level(s, level));
  finish_system(i);
}

void generate_set() { generate_system_set(generate_addition_system); }

}  // namespace topic52
