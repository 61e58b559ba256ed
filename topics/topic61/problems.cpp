/*
 * Draws the three problems of a set and writes their equations and answer choices. generate_set
 * reseeds, draws the letter offset, then for each problem draws the place of the correct choice
 * and the numbers, and has finish_problem turn them into text. The numbers stay in root_problems
 * and the texts go to problem_set, both under the same index. Each level has its own builder of
 * four choices, correct one first, which finish_problem rotates into place.
 */
#include "topics/topic61/problems.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "shell/arith.h"
#include "topics/topic61/radicals.h"
#include "topics/shared/variable_letters.h"

namespace topic61 {

// Filled by generate_set and read again by the worked solutions.
std::array<RootProblem, 3> root_problems;
int16_t letter_offset = 0;

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kNoSolution = "no solution";

// A choice with one line of text, on the third line.
Lines plain_choice(std::string text) { return {" ", " ", std::move(text), " "}; }
// A one-line radical: its bar over the formula.
Lines radical_choice(const std::string& formula) { return {" ", overbar(formula), formula, " "}; }
// A radical over a denominator, drawn over all four lines.
Lines fraction_choice(char letter, const std::string& numerator, int denominator) {
  // The fraction bar starts after "x = ", at column 4, where the numerators begin too.
  return {overbar(numerator), numerator, format("%c = %s", letter, kFractionBar), format("        %d", denominator)};
}

// The four choices, correct one first, then the distractors next, second and third.
std::array<Lines, kChoiceCount> level1_choices(const RootProblem& p) {
  const char L = p.letter;
  const int b = p.b, k = p.k;
  const Lines none = plain_choice(format("   %s", kNoSolution));
  auto root = [&](char sign, int radicand) {
    return radical_choice(format("   %c = %c%d%c%d", L, sign, b, kRoot, radicand));
  };
  auto whole = [&](char sign) { return plain_choice(format("   %c = %c%d", L, sign, b)); };
  switch (k) {
    case 1:
      return {whole(kPlusMinus), whole(' '), whole('-'), none};
    case -1:
      // The distractor that overlooks the minus sign comes last: for -36 it is x = ±6.
      return {none, whole(' '), whole('-'), whole(kPlusMinus)};
    case -2:
      return {none, root(' ', 2), root('-', 2), root(kPlusMinus, 2)};
    default:
      return {root(kPlusMinus, k), root(' ', k), root('-', k), none};
  }
}

std::array<Lines, kChoiceCount> level2_choices(const RootProblem& p) {
  const char L = p.letter;
  const int b = p.b, c = p.c, k = p.k, m = std::abs(c);
  // Moving c across flips its sign: x - 3 = ±2√5 gives 3 ± 2√5, while the wrong shift gives -3 ±
  // 2√5.
  const char right_shift = sign_or_space(-c), wrong_shift = sign_or_space(c);
  auto root = [&](char shift, char op, int radicand) {
    return radical_choice(format("   %c = %c%d %c %d%c%d", L, shift, m, op, b, kRoot, radicand));
  };
  auto pair = [&](int r1, int r2) { return plain_choice(format("%c = %d, %c = %d", L, r1, L, r2)); };
  const Lines one_root = plain_choice(format("    %c = %d", L, b - c));
  switch (k) {
    case 1:
      // With b = 4 and c = 3: 1 and -7, then 1 alone, then 7 and -1 from the unflipped sign.
      return {pair(b - c, -b - c), one_root, pair(b + c, -b + c), plain_choice(format("  %s", kNoSolution))};
    case -1:
      return {plain_choice(format("  %s", kNoSolution)), one_root, pair(b + c, -b + c), pair(b - c, -b - c)};
    case -2:
      return {plain_choice(format("   %s", kNoSolution)), root(right_shift, '+', 2), root(wrong_shift, kPlusMinus, 2),
              root(right_shift, kPlusMinus, 2)};
    default:
      return {root(right_shift, kPlusMinus, k), root(right_shift, '+', k), root(wrong_shift, kPlusMinus, k),
              plain_choice(format("   %s", kNoSolution))};
  }
}

std::array<Lines, kChoiceCount> level3_choices(const RootProblem& p) {
  const int b = p.b, c = p.c, m = std::abs(c);
  const char right_shift = sign_or_space(-c), wrong_shift = sign_or_space(c);
  auto root = [&](char shift, char op, int radicand) {
    return fraction_choice(p.letter, format("    %c%d %c %d%c%d", shift, m, op, b, kRoot, radicand), p.a);
  };
  const Lines none = plain_choice(format("  %s", kNoSolution));
  // The negative k drawn at level 3 is -2, so the distractors have 2 under the root.
  if (p.k < 0) return {none, root(right_shift, '+', 2), root(wrong_shift, kPlusMinus, 2), root(right_shift, kPlusMinus, 2)};
  return {root(right_shift, kPlusMinus, p.k), root(right_shift, '+', p.k), root(wrong_shift, kPlusMinus, p.k), none};
}

std::string equation_text(const RootProblem& p, int level) {
  const int d = p.right_side();
  if (level == 1) return format("%c%c = %d", p.letter, kSquared, d);
  if (level == 2) return format("(%c %c %d)%c = %d", p.letter, sign_char(p.c), std::abs(p.c), kSquared, d);
  return format("(%d%c %c %d)%c = %d", p.a, p.letter, sign_char(p.c), std::abs(p.c), kSquared, d);
}

// From 0 the whole table can come up; from 2 the entries 1 and -1 are left out, so level 3 has no
// integer roots to put over a denominator.
int16_t draw_radicand_factor(int first) { return radicand_factors[random_int(static_cast<int16_t>(first), 7)]; }

// The draws of one problem, in the order that fixes the problem sets.
void draw_problem(RootProblem& p, int level) {
  if (level == 1) {
    p.b = random_int(2, 9);
    p.k = draw_radicand_factor(0);
  } else if (level == 2) {
    p.c = random_signed(2, 9);
    p.b = random_int(2, 9);
    p.k = draw_radicand_factor(0);
  } else {
    // Coprime a and c keep (-c ± b√k)/a in lowest terms.
    do {
      // A rejected pair costs two more draws, which shifts the numbers that follow.
      p.a = random_int(2, 9);
      p.c = random_signed(1, 9);
    } while (gcd(p.a, p.c) != 1);
    p.b = random_int(2, 9);
    p.k = draw_radicand_factor(2);
  }
}

}  // namespace

void finish_problem(int i, int level) {
  const RootProblem& p = root_problems[i];
  Problem& problem = problem_set.problems[i];
  problem.lines = {equation_text(p, level)};
  const auto choices = level == 1 ? level1_choices(p) : level == 2 ? level2_choices(p) : level3_choices(p);
  problem.choices.assign(kChoiceCount, {});
  // With correct_choice 2, choices 0 to 3 land at places 2, 3, 0 and 1.
  for (int n = 0; n < kChoiceCount; ++n) problem.choices[(problem.correct_choice + n) % kChoiceCount] = choices[n];
}

void generate_set() {
  reseed_random();
  const int level = session.level;
  // The order of the draws decides which set a clock second gives; a draw added or moved changes
  // the sets the tests pin down.
  letter_offset = random_int(0, 8);
  for (int i = 0; i < 3; ++i) {
    RootProblem& p = root_problems[i];
    // Puts a and c back to 1 and 0, which a level 1 draw leaves untouched.
    p = RootProblem{};
    problem_set.problems[i].correct_choice = random_int(0, kChoiceCount - 1);
    p.letter = variable_letter(letter_offset, i);
    draw_problem(p, level);
    finish_problem(i, level);
  }
}

}  // namespace topic61
