// The level-1 solution: one coefficient is 1, so the first step solves that equation for its
// variable without fractions and the second step substitutes into the other equation.
#include <cstdlib>

#include "shell/arith.h"
#include "topics/topic53/solution.h"

namespace topic53 {
namespace {

const char* const equation_names[2] = {"first", "second"};

// The lines that depend on which equation (e) is solved for which variable.
struct SubstitutionLines {
  std::string step1, solved, step2, substituted, simplified, collected, value, back_substituted;
};

// Equation e has a[e] = 1: solve it for L0 and find L1 first.
SubstitutionLines solve_for_first_variable(const CurrentProblem& p, int e) {
  const int o = 1 - e;
  const int be = p.b[e], ce = p.c[e], ao = p.a[o], bo = p.b[o], co = p.c[o];
  SubstitutionLines s;
  s.step1 = format("Step 1. Let us solve the %s equation for %c:", equation_names[e], p.l0);
  s.solved = format("%c = %d %c %d%c", p.l0, ce, sign_char(-be), std::abs(be), p.l1);
  s.step2 = format("Step 2. Substitute this expression into the %s equation:", equation_names[o]);
  s.substituted = format("%d\xFA(%d %c %d%c) %c %d%c = %d", ao, ce, sign_char(-be), std::abs(be), p.l1,
                         sign_char(bo), std::abs(bo), p.l1, co);
  s.simplified = format("%d %c %d%c %c %d%c = %d", ce * ao, sign_char(-ao * be), std::abs(ao * be), p.l1,
                        sign_char(bo), std::abs(bo), p.l1, co);
  s.collected = format("%d%c = %d", bo - ao * be, p.l1, co - ao * ce);
  s.value = p.yt;
  s.back_substituted = format("%c = %d %c %d\xFA(%s) = %s", p.l0, ce, sign_char(-be), std::abs(be), p.y.c_str(),
                              p.x.c_str());
  return s;
}

// Equation e has b[e] = 1: solve it for L1 and find L0 first.
SubstitutionLines solve_for_second_variable(const CurrentProblem& p, int e) {
  const int o = 1 - e;
  const int ae = p.a[e], ce = p.c[e], ao = p.a[o], bo = p.b[o], co = p.c[o];
  SubstitutionLines s;
  s.step1 = format("Step 1. Let us solve the %s equation for %c:", equation_names[e], p.l1);
  s.solved = format("%c = %d %c %d%c", p.l1, ce, sign_char(-ae), std::abs(ae), p.l0);
  s.step2 = format("Step 2. Substitute this expression into the %s equation:", equation_names[o]);
  s.substituted = format("%d%c %c %d\xFA(%d %c %d%c) = %d", ao, p.l0, sign_char(bo), std::abs(bo), ce,
                         sign_char(-ae), std::abs(ae), p.l0, co);
  s.simplified = format("%d%c %c %d %c %d%c = %d", ao, p.l0, sign_char(bo * ce), std::abs(bo * ce),
                        sign_char(-bo * ae), std::abs(bo * ae), p.l0, co);
  s.collected = format("%d%c = %d", ao - ae * bo, p.l0, co - bo * ce);
  s.value = p.xt;
  s.back_substituted = format("%c = %d %c %d\xFA(%s) = %s", p.l1, ce, sign_char(-ae), std::abs(ae), p.x.c_str(),
                              p.y.c_str());
  return s;
}

}  // namespace

void write_substitution_solution(SolutionText& out, const CurrentProblem& p) {
  // The first coefficient 1 in the order a1, a2, b1, b2 picks equation and variable.
  int e = 0;
  bool first_variable = true;
  if (p.a[0] == 1) {
    e = 0;
  } else if (p.a[1] == 1) {
    e = 1;
  } else {
    first_variable = false;
    e = p.b[0] == 1 ? 0 : 1;
  }
  const SubstitutionLines s = first_variable ? solve_for_first_variable(p, e) : solve_for_second_variable(p, e);

  out.put(1, 5, s.step1);
  out.put(3, 10, s.solved);
  out.put(5, 5, s.step2);
  out.put(7, 10, s.substituted);
  out.put(9, 5, "Step 3. Solve the equation from Step 2:");
  out.put(11, 10, s.simplified);
  put_reverse(out, 11, 33, " simplifying ");
  out.put(14, 10, s.collected);
  out.put(16, 10, s.value);
  out.put(18, 5, "Step 4. Substitute this result into the equation from Step 1:");
  out.put(20, 10, s.back_substituted);
  out.put(23, 5, "The solution:");
  put_reverse(out, 23, 20, " " + p.xt + ",  " + p.yt + " ");
  out.put(27, 5, "Step 5. Check the solution:");
  const UnitTerm unit = first_variable ? UnitTerm::first : UnitTerm::second;
  write_checks(out, p, 29, e == 0 ? unit : UnitTerm::none, e == 1 ? unit : UnitTerm::none);
  out.put(35, 5, "You can find more examples in your textbook.");
  write_solution_page_marks(out, 39);
}

}  // namespace topic53
