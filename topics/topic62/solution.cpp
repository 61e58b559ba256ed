// The worked solutions: the left side factored (a common factor taken out at level 1, the
// middle term split by sum and product at level 2, grouping at level 3), each factor set equal
// to 0, the two roots, and the answer.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "topics/topic62/parts.h"
#include "topics/topic62/problems.h"

namespace topic62 {
namespace {

// |v| for the "%c %d" pairs of a sign and its magnitude.
int mag(int v) { return std::abs(v); }

// The root texts of the correct choice, exactly as the choice shows them.
struct Roots {
  std::string first, second;
};

void write_common_factor(SolutionText& out, const FactoringProblem& f, const Roots& roots) {
  const char l = f.letter;
  const int g = gcd(f.a, f.b), a1 = f.a / g, b1 = f.b / g;
  out.put(1, 5, "Step 1. Factoring out the greatest common factor:");
  out.put(3, 20,
      format("%d%c\xFD %c %d%c = %d%c(%d%c %c %d)", f.a, l, sign_char(f.b), mag(f.b), l, g, l, a1, l, sign_char(b1),
             mag(b1)));
  out.put(5, 5, "Step 2. Using the Zero Product Property:");
  out.put(7, 17, format("%d%c = 0          %d%c %c %d = 0", g, l, a1, l, sign_char(b1), mag(b1)));
  out.put(9, 18, roots.first);
  out.put(9, 35, roots.second);
}

// The left side as given: a linear coefficient of 1 or -1 shows as its sign alone.
std::string left_side_monic(const FactoringProblem& f) {
  const char l = f.letter;
  if (mag(f.b) == 1) return format("%c\xFD %c %c %c %d", l, sign_char(f.b), l, sign_char(f.c), mag(f.c));
  return format("%c\xFD %c %d%c %c %d", l, sign_char(f.b), mag(f.b), l, sign_char(f.c), mag(f.c));
}

void write_sum_and_product(SolutionText& out, const FactoringProblem& f, const Roots& roots) {
  const char l = f.letter;
  out.put(1, 5, "Step 1. Factoring the left side:");
  out.put(3, 7,
      left_side_monic(f) + format(" = %c\xFD + (%d %c %d)%c + (%d)\xFA(%d) = (%c %c %d)\xFA(%c %c %d)", l, f.r,
                                  sign_char(f.s), mag(f.s), l, f.r, f.s, l, sign_char(f.r), mag(f.r), l,
                                  sign_char(f.s), mag(f.s)));
  out.put(5, 5, "Step 2. Using the Zero Product Property:");
  out.put(7, 15, format("%c %c %d = 0          %c %c %d = 0", l, sign_char(f.r), mag(f.r), l, sign_char(f.s), mag(f.s)));
  out.put(9, 17, roots.first);
  out.put(9, 36, roots.second);
}

std::string left_side_grouping(const FactoringProblem& f) {
  const char l = f.letter;
  if (mag(f.b) == 1) return format("%d%c\xFD %c %c %c %d", f.a, l, sign_char(f.b), l, sign_char(f.c), mag(f.c));
  return format("%d%c\xFD %c %d%c %c %d", f.a, l, sign_char(f.b), mag(f.b), l, sign_char(f.c), mag(f.c));
}

void write_grouping(SolutionText& out, const FactoringProblem& f, const Roots& roots) {
  const char l = f.letter;
  const int mq = f.m * f.q, pn = f.p * f.n;
  out.put(1, 5, "Step 1. Factoring the left side by grouping:");
  out.put(3, 10,
      left_side_grouping(f) + format(" = (%d%c\xFD %c %d%c) + (%d%c %c %d) =", f.a, l, sign_char(mq), mag(mq), l, pn,
                                     l, sign_char(f.c), mag(f.c)));
  // The second group's common factor is p, shown as its sign alone when it is 1 or -1.
  const std::string second_factor =
      mag(f.p) == 1 ? format("%c ", sign_char(f.p)) : format("%c %d", sign_char(f.p), mag(f.p));
  out.put(5, 8,
      format("= %d%c(%d%c %c %d) %s(%d%c %c %d) = (%d%c %c %d)\xFA(%d%c %c %d)", f.m, l, f.n, l, sign_char(f.q),
             mag(f.q), second_factor.c_str(), f.n, l, sign_char(f.q), mag(f.q), f.m, l, sign_char(f.p), mag(f.p), f.n,
             l, sign_char(f.q), mag(f.q)));
  out.put(7, 5, "Step 2. Using the Zero Product Property:");
  out.put(9, 15,
      format("%d%c %c %d = 0          %d%c %c %d = 0", f.m, l, sign_char(f.p), mag(f.p), f.n, l, sign_char(f.q),
             mag(f.q)));
  out.put(11, 16, roots.first);
  out.put(11, 37, roots.second);
}

}  // namespace

void write_solution(int k, SolutionText& out) {
  const FactoringProblem& f = factoring_problems[k];
  const Problem& problem = problem_set.problems[k];
  const auto& correct = problem.choices[problem.correct_choice];
  const Roots roots{correct[0], correct[1]};
  if (session.level == 1)
    write_common_factor(out, f, roots);
  else if (session.level == 2)
    write_sum_and_product(out, f, roots);
  else
    write_grouping(out, f, roots);
  out.put(11, 60, "more...");
  out.put(14, 5, "Answer:");
  out.put(14, 14, format(" %s, %s ", roots.first.c_str(), roots.second.c_str()), Ink::reverse);
  out.put(17, 5, "If you want to review factoring, use section FACTORING TRINOMIALS.");
  out.put(19, 5, "See also examples in your textbook.");
  out.put(23, 60, "end...");
}

}  // namespace topic62
