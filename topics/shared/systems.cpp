/*
 * Draws systems of two equations and turns their determinants into equation texts and five answer
 * choices. The set generator calls one generator per problem, which writes the coefficients of
 * systems[i]; finish_system then fills problem_set.problems[i] under the same index. The
 * coefficients must stand before finish_system runs, because determinants, texts and choices are
 * all derived from them.
 */
#include "topics/shared/systems.h"

#include <cstdlib>

#include "shell/arith.h"

std::array<SystemProblem, 3> systems;
const char variable_pairs[11] = "xyyzuvvwrs";

namespace {

int16_t i16(int v) { return static_cast<int16_t>(v); }

// D, S, Dx and Dy, which decide whether a drawn unique system is accepted; Sx and Sy follow.
void compute_determinants(SystemProblem& s) {
  const int a1 = s.coefficients[0][0], b1 = s.coefficients[0][1], c1 = s.coefficients[0][2];
  const int a2 = s.coefficients[1][0], b2 = s.coefficients[1][1], c2 = s.coefficients[1][2];
  s.det = i16(a1 * b2 - a2 * b1);
  s.plus_det = i16(a1 * b2 + a2 * b1);
  s.det_x = i16(c1 * b2 - c2 * b1);
  s.plus_det_x = i16(c1 * b2 + c2 * b1);
  s.det_y = i16(a1 * c2 - a2 * c1);
  s.plus_det_y = i16(a1 * c2 + a2 * c1);
}

// A value pair of a choice, or one of the two special answers.
enum class Answer { pair, dependent, inconsistent };
struct ChoiceRecipe {
  Answer answer = Answer::pair;
  int x_num = 0, y_num = 0, den = 1;
};

// The five choices, correct one first, each wrong one modelling the sign error of a student who
// takes a1*b2 + a2*b1 for the determinant.
std::array<ChoiceRecipe, 5> choice_recipes(const SystemProblem& s, SystemKind kind, bool special_answers) {
  const int S = s.plus_det;
  // For x + 2y = 4 and 3x + 2y = 5, D = -4 and S = 8: the correct pair is (-2/-4, -7/-4) = (1/2,
  // 7/4), the first wrong one (18/8, -7/8). The order must match kRules in system_mistakes.h,
  // whose nth mistake describes entry n.
  std::array<ChoiceRecipe, 5> c{{
      {Answer::pair, s.det_x, s.det_y, s.det},
      {Answer::pair, s.plus_det_x, s.det_y, S},
      {Answer::pair, -s.det_x, s.plus_det_y, S},
      {Answer::pair, s.plus_det_x, -s.det_y, S},
      {Answer::pair, s.det_x, s.plus_det_y, S},
  }};
  // Both special kinds have D = 0, so entry 0 must become a special answer: as a pair it would
  // have a zero denominator.
  if (kind == kDependentSystem) {
    c[0].answer = Answer::dependent;
    c[3].answer = Answer::inconsistent;
  } else if (kind == kInconsistentSystem) {
    c[0].answer = Answer::inconsistent;
    c[3].answer = Answer::dependent;
  } else if (special_answers) {
    c[2].answer = Answer::dependent;
    c[3].answer = Answer::inconsistent;
  }
  return c;
}

std::vector<std::string> choice_texts(const ChoiceRecipe& c, const char* letters) {
  switch (c.answer) {
    case Answer::dependent:
      return {" dependent", " system "};
    case Answer::inconsistent:
      return {" inconsistent", " system "};
    case Answer::pair:
      break;
  }
  return {format_value(letters[0], c.x_num, c.den), format_value(letters[1], c.y_num, c.den)};
}

void generate_special_system(int i, SystemKind kind) {
  SystemProblem& s = systems[i];
  const int p = random_signed(1, 3);
  const int q = random_signed(1, 3);
  const int t = random_signed(1, 5);
  // The second equation is the first times -3/2, with its constant changed when inconsistent.
  s.coefficients[0][0] = i16(-2 * p);
  // Both rows are multiples of (p, q), so D = -6pq + 6pq = 0, while S = -12pq stays nonzero for
  // nonzero p and q.
  s.coefficients[0][1] = i16(-2 * q);
  s.coefficients[0][2] = i16(-2 * t);
  s.coefficients[1][0] = i16(3 * p);
  s.coefficients[1][1] = i16(3 * q);
  // t + 3 equals 3t only at t = 1.5, so a whole t cannot make an inconsistent system dependent; t
  // = 1 gives 4 instead of 3.
  s.coefficients[1][2] = i16(kind == kDependentSystem ? 3 * t : t + 3);
  s.kind = kind;
  finish_system(i);
}

}  // namespace

std::string format_equation(const char* letters, int a, int b, int c) {
  const char l0 = letters[0], l1 = letters[1], blank = ' ';
  auto kind_of = [](int v) { return v == 0 ? 0 : v == 1 ? 1 : v == -1 ? 2 : 3; };
  const char sb = sign_char(b);
  const int mb = std::abs(b);
  // Each coefficient falls in a class from 0 to 3, giving 16 cases: a = -1, b = 4 is 2 * 4 + 3 =
  // 11. When a is 0, b leads and carries its own sign. The widths keep '=' at index 10 while a
  // takes at most three characters and b at most two digits.
  switch (kind_of(a) * 4 + kind_of(b)) {
    case 0: return format("%9d = %d", b, c);
    case 1: return format("%9c = %d", l1, c);
    case 2: return format("%7c-%c = %d", blank, l1, c);
    case 3: return format("%8d%c = %d", b, l1, c);
    case 4: return format("%4c%6c= %d", l0, blank, c);
    case 5: return format("%4c +%3c = %d", l0, l1, c);
    case 6: return format("%4c -%3c = %d", l0, l1, c);
    case 7: return format("%4c %c%2d%c = %d", l0, sb, mb, l1, c);
    case 8: return format("  -%c%6c= %d", l0, blank, c);
    case 9: return format("  -%c +%3c = %d", l0, l1, c);
    case 10: return format("  -%c -%3c = %d", l0, l1, c);
    case 11: return format("  -%c %c%2d%c = %d", l0, sb, mb, l1, c);
    case 12: return format("%3d%c      = %d", a, l0, c);
    case 13: return format("%3d%c +  %c = %d", a, l0, l1, c);
    case 14: return format("%3d%c -  %c = %d", a, l0, l1, c);
    default: return format("%3d%c %c%2d%c = %d", a, l0, sb, mb, l1, c);
  }
}

std::string format_value(char letter, int num, int den) { return format_fraction_letter(letter, num, den); }

void generate_system_set(UniqueGenerator unique) {
  reseed_random();
  for (int i = 0; i < 3; ++i) {
    if (session.level != 3) {
      unique(i);
      continue;
    }
    systems[i].kind = random_int(1, 3);
    switch (systems[i].kind) {
      case kDependentSystem: generate_dependent_system(i); break;
      case kInconsistentSystem: generate_inconsistent_system(i); break;
      default: unique(i); break;
    }
  }
}

void generate_unique_system(int i) {
  SystemProblem& s = systems[i];
  const bool level3 = session.level == 3;
  const int16_t coef_max = level3 ? 9 : 5, const_max = level3 ? 15 : 5;
  for (;;) {
    for (int row = 0; row < 2; ++row) {
      s.coefficients[row][0] = random_signed(2, coef_max);
      s.coefficients[row][1] = random_signed(2, coef_max);
      s.coefficients[row][2] = random_signed(1, const_max);
    }
    if (session.level == 1) {
      // Exactly one coefficient 1, so the first step solves for a variable without fractions.
      const int row = random_int(0, 1);
      const int col = random_int(0, 1);
      s.coefficients[row][col] = 1;
    }
    compute_determinants(s);
    // S divides the wrong pairs, so it may not be zero either. Wrong pairs 1 and 3 differ only in
    // the sign of Dy, 2 and 4 only in that of Dx, so a zero there would make two choices equal.
    if (s.det != 0 && s.plus_det != 0 && s.det_x != 0 && s.det_y != 0 && std::abs(s.det) != 1) break;
  }
  finish_system(i);
}

void generate_dependent_system(int i) { generate_special_system(i, kDependentSystem); }
void generate_inconsistent_system(int i) { generate_special_system(i, kInconsistentSystem); }

void finish_system(int i) {
  SystemProblem& s = systems[i];
  Problem& problem = problem_set.problems[i];
  compute_determinants(s);
  s.pair_index = random_int(0, 4);
  problem.correct_choice = random_int(0, 4);
  const char* letters = pair_letters(s.pair_index);
  problem.lines = {format_equation(letters, s.coefficients[0][0], s.coefficients[0][1], s.coefficients[0][2]),
                   format_equation(letters, s.coefficients[1][0], s.coefficients[1][1], s.coefficients[1][2])};
  // A system without a determinant is one of the special kinds its generator wrote; a unique one
  // offers the two special answers only at level 3, where they can be right elsewhere in the set.
  const SystemKind kind = s.det == 0 ? static_cast<SystemKind>(s.kind) : kUniqueSystem;
  const auto recipes = choice_recipes(s, kind, session.level == 3);
  problem.choices.assign(5, {});
  // Recipe 0 lands on correct_choice and the others follow, wrapping round: with correct_choice 3,
  // recipes 0 to 4 go to places 3, 4, 0, 1 and 2.
  for (int k = 0; k < 5; ++k) problem.choices[(problem.correct_choice + k) % 5] = choice_texts(recipes[k], letters);
}
