// The solutions that solve the first equation for the first variable as a fraction over a1:
// the unique systems of levels 2 and 3, and the dependent and inconsistent systems of level 3,
// whose variable terms cancel in the third step.
#include <cstdlib>

#include "shell/arith.h"
#include "topics/topic53/solution.h"

namespace topic53 {
namespace {

std::string bar(int length) { return std::string(static_cast<size_t>(length), '\xC4'); }

// Steps 1 to 3 up to the multiplied-out equation. A special system's constants reach two digits
// with a sign, so its numerator gets one more column and its bar one more character.
void write_fraction_steps(SolutionText& out, const CurrentProblem& p, bool wide) {
  const int a1 = p.a[0], b1 = p.b[0], c1 = p.c[0], a2 = p.a[1], b2 = p.b[1], c2 = p.c[1];
  const char l0 = p.l0, l1 = p.l1;
  const std::string numerator =
      format(wide ? "    %3d %c %d%c" : "    %2d %c %d%c", c1, sign_char(-b1), std::abs(b1), l1);
  const std::string denominator = format(wide ? "       %2d" : "      %2d", a1);
  const std::string line = bar(wide ? 8 : 7);

  out.put(1, 5, format("Step 1. Solve the first equation for %c:", l0));
  out.put(3, 10, numerator);
  out.put(4, 10, format("%c = ", l0) + line);
  out.put(5, 10, denominator);
  out.put(7, 5, "Step 2. Substitute this expression into the second equation:");
  out.put(9, 10, numerator);
  out.put(10, 10, format("%2d\xFA(", a2) + line + format(") %c %d%c = %d", sign_char(b2), std::abs(b2), l1, c2));
  out.put(11, 10, denominator);
  out.put(14, 5, "Step 3. Solve the equation from Step 2:");
  out.put(16, 10, format("%d\xFA(%d %c %d%c) %c %d%c = %d", a2, c1, sign_char(-b1), std::abs(b1), l1,
                     sign_char(a1 * b2), std::abs(a1 * b2), l1, a1 * c2));
  put_reverse(out, 16, 38, format(" multiplying by %d ", a1));
  out.put(18, 10, format("%d %c %d%c %c %d%c = %d", c1 * a2, sign_char(-a2 * b1), std::abs(a2 * b1), l1,
                     sign_char(a1 * b2), std::abs(a1 * b2), l1, a1 * c2));
  put_reverse(out, 18, 38, " simplifying ");
}

}  // namespace

void write_fraction_solution(SolutionText& out, const CurrentProblem& p) {
  const int a1 = p.a[0], b1 = p.b[0], c1 = p.c[0], a2 = p.a[1], b2 = p.b[1], c2 = p.c[1];
  write_fraction_steps(out, p, false);
  out.put(20, 10, format("%d%c = %d", b2 * a1 - b1 * a2, p.l1, a1 * c2 - a2 * c1));
  out.put(22, 12, p.yt);
  out.put(27, 5, "Step 4. Substitute this value into the equation from Step 1:");
  out.put(29, 5, format("    %2d %c %d\xFA(%s)", c1, sign_char(-b1), std::abs(b1), p.y.c_str()));
  out.put(30, 5, format("%c = ", p.l0) + bar(15) + " = " + p.x);
  out.put(31, 5, format("          %2d", a1));
  put_reverse(out, 30, 40, " " + p.xt + ",  " + p.yt + " ");
  out.put(33, 5, "Step 5. Check the solution:");
  write_checks(out, p, 35, UnitTerm::none, UnitTerm::none);
  write_solution_page_marks(out, 39);
}

void write_special_solution(SolutionText& out, const CurrentProblem& p) {
  write_fraction_steps(out, p, true);
  // The variable terms cancel: what is left is 0 = 0 or a false statement.
  out.put(20, 10, format("0 = %d", p.a[0] * p.c[1] - p.a[1] * p.c[0]));
  // The correct choice names the kind: " dependent", " system ".
  put_reverse(out, 22, 5, " " + p.xt + " " + p.yt + " ");
  out.put(24, 5, "See your textbook for more examples.");
  write_solution_page_marks(out, 26);
}

}  // namespace topic53
