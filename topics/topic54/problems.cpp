/*
 * Makes the three problems of a round. Coefficients are drawn at random, and for determinants and
 * unique systems redrawn until the results give usable choices; finish_problem then turns them
 * into two display lines and four choices. Numbers stay in cramer_problems and texts in
 * problem_set, matched by index. Determinants must be computed before the texts, which read them.
 */
#include "topics/topic54/problems.h"

#include <utility>

#include "shell/arith.h"
#include "topics/shared/systems.h"

namespace topic54 {

std::array<CramerProblem, 3> cramer_problems;

namespace {

int16_t i16(int v) { return static_cast<int16_t>(v); }

// The level test is needed because kind is written only at level 3 and may keep an old value at
// the others.
bool is_special(const CramerProblem& s, int level) { return level == 3 && s.kind != kUnique; }

void compute_determinants(CramerProblem& s, int level) {
  const int16_t* c = s.coefficients;
  const int ad = c[a1] * c[b2], bc = c[b1] * c[a2];
  if (level == 1) {
    // For rows -3 2 and 4 -5, ad = 15 and bc = 8: the answer is 7 and the distractors are -23, 23
    // and -7.
    s.det = i16(ad - bc);
    s.distractors[0] = i16(-(ad + bc));
    s.distractors[1] = i16(ad + bc);
    s.distractors[2] = i16(-(ad - bc));
  } else if (is_special(s, level)) {
    // D = Dx = Dy = 0 here; the wrong pairs come from the "+" sign error.
    s.det = i16(ad + bc);
    // With 2 4 6 and -3 -6 -9 the sums are S = -24, Sx = -72 and Sy = -36, so the wrong pairs are
    // 3, 3/2 and -3, 3/2.
    s.det_x = i16(c[c1] * c[b2] + c[b1] * c[c2]);
    s.det_y = i16(c[a1] * c[c2] + c[c1] * c[a2]);
  } else {
    s.det = i16(ad - bc);
    s.det_x = i16(c[c1] * c[b2] - c[b1] * c[c2]);
    s.det_y = i16(c[a1] * c[c2] - c[c1] * c[a2]);
  }
}

// A choice before it becomes text: a value pair over a common denominator, or a special answer.
struct ChoicePlan {
  // Null marks a value pair, whose numerators both stand over the problem's det; otherwise this
  // text is the whole choice and the numerators are ignored.
  const char* answer = nullptr;
  int num1 = 0, num2 = 0;
};

// The four choices, correct one first; each wrong one models a typical slip.
std::array<ChoicePlan, kChoiceCount> choice_plans(const CramerProblem& s, int level) {
  const int x = s.det_x, y = s.det_y;
  // Returns before the switch, since kind means nothing at level 2. The order here and below is
  // the one the rules in mistakes.h follow, so reorder both together.
  if (level == 2) return {{{nullptr, x, y}, {nullptr, y, x}, {nullptr, -x, y}, {nullptr, -y, x}}};
  switch (s.kind) {
    case kDependent:
      return {{{kDependentAnswer}, {nullptr, x, y}, {nullptr, -x, y}, {kInconsistentAnswer}}};
    case kInconsistent:
      return {{{kInconsistentAnswer}, {nullptr, x, y}, {nullptr, -x, y}, {kDependentAnswer}}};
    default:
      return {{{nullptr, x, y}, {kDependentAnswer}, {nullptr, -x, y}, {kInconsistentAnswer}}};
  }
}

std::string determinant_row(int left, int right) { return format("\xB3 %2d %2d \xB3", left, right); }

void write_texts(int i, int level) {
  const CramerProblem& s = cramer_problems[i];
  Problem& problem = problem_set.problems[i];
  const int16_t* c = s.coefficients;
  problem.choices.assign(kChoiceCount, {});
  auto place = [&](int k, std::string text) {
    // Offset 0 is the correct answer and the others wrap around after it: with correct_choice 3,
    // offset 2 lands in slot (3 + 2) % 4 = 1.
    problem.choices[(problem.correct_choice + k) % kChoiceCount] = {std::move(text)};
  };
  if (level == 1) {
    problem.lines = {determinant_row(c[a1], c[b1]), determinant_row(c[a2], c[b2])};
    place(0, format("%d", s.det));
    for (int k = 1; k < kChoiceCount; ++k) place(k, format("%d", s.distractors[k - 1]));
    return;
  }
  const char* letters = pair_letters(s.pair_index);
  problem.lines = {format_equation(letters, c[a1], c[b1], c[c1]), format_equation(letters, c[a2], c[b2], c[c2])};
  const auto plans = choice_plans(s, level);
  for (int k = 0; k < kChoiceCount; ++k) {
    const ChoicePlan& plan = plans[k];
    place(k, plan.answer ? std::string(plan.answer) : format_answer_pair(letters, plan.num1, s.det, plan.num2, s.det));
  }
}

void draw_determinant(CramerProblem& s) {
  // D = 0 would make the answer equal to its negation, the third distractor; ad + bc = 0 would
  // make the first two distractors equal.
  do {
    s.coefficients[a1] = random_signed(1, 9);
    s.coefficients[b1] = random_signed(1, 9);
    s.coefficients[a2] = random_signed(1, 9);
    s.coefficients[b2] = random_signed(1, 9);
    compute_determinants(s, 1);
  } while (s.det == 0 || s.distractors[0] == 0);
}

// Dx != Dy keeps the swapped pair of level 2 apart from the correct one.
void draw_unique_system(CramerProblem& s, int level) {
  // D is the denominator of both values, so it can't be 0. A zero Dx would make the choice with
  // x's sign changed equal the correct one, and a zero Dy would merge the two swapped pairs of
  // level 2.
  do {
    for (Coefficient n : {a1, b1, a2, b2, c1, c2}) s.coefficients[n] = random_signed(1, 7);
    compute_determinants(s, level);
  } while (s.det == 0 || s.det_x == 0 || s.det_y == 0 || s.det_x == s.det_y);
}

void draw_special_system(CramerProblem& s) {
  const int p = 2 * random_signed(1, 3);
  const int q = 2 * random_signed(1, 3);
  const int t = 2 * random_signed(1, 3);
  set_special_coefficients(s, static_cast<CramerKind>(s.kind), p, q, t);
}

}  // namespace

std::string format_answer_pair(const char* letters, int num1, int den1, int num2, int den2) {
  // The temporary strings live until the full expression ends, so the c_str() pointers stay valid
  // throughout the call.
  return format("%c = %s, %c = %s", letters[0], format_fraction(num1, den1).c_str(), letters[1],
                format_fraction(num2, den2).c_str());
}

void set_special_coefficients(CramerProblem& s, CramerKind kind, int p, int q, int t) {
  s.coefficients[a1] = i16(p);
  s.coefficients[b1] = i16(q);
  s.coefficients[c1] = i16(t);
  // The product is taken before the division: p = 2 gives -6 / 2 = -3. With q = 4, t = 6 and an
  // inconsistent system, the rows are 2 4 6 and -3 -6 -10.
  s.coefficients[a2] = i16(-3 * p / 2);
  s.coefficients[b2] = i16(-3 * q / 2);
  s.coefficients[c2] = i16(-3 * t / 2 - (kind == kInconsistent ? 1 : 0));
}

void finish_problem(int i, int level) {
  compute_determinants(cramer_problems[i], level);
  write_texts(i, level);
}

void generate_set() {
  reseed_random();
  const int level = session.level;
  const int base = random_int(0, 4);
  for (int i = 0; i < 3; ++i) {
    CramerProblem& s = cramer_problems[i];
    // Drawn before finish_problem, which places the choices relative to it.
    problem_set.problems[i].correct_choice = random_int(0, kChoiceCount - 1);
    // Three consecutive pairs; after r,s comes x,y again.
    s.pair_index = i16((base + i) % 5);
    if (level == 3) s.kind = random_int(0, 2);
    if (level == 1)
      draw_determinant(s);
    else if (is_special(s, level))
      draw_special_system(s);
    else
      draw_unique_system(s, level);
    finish_problem(i, level);
  }
}

}  // namespace topic54
