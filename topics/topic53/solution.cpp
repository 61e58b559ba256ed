#include "topics/topic53/solution.h"

#include <algorithm>
#include <cstdlib>

#include "shell/arith.h"
#include "topics/shared/systems.h"
#include "topics/topic53/parts.h"

namespace topic53 {

CurrentProblem current_problem(int k) {
  const SystemProblem& s = systems[k];
  const Problem& problem = problem_set.problems[k];
  CurrentProblem p;
  const char* letters = pair_letters(s.pair_index);
  p.l0 = letters[0];
  p.l1 = letters[1];
  for (int e = 0; e < 2; ++e) {
    p.a[e] = s.coefficients[e][0];
    p.b[e] = s.coefficients[e][1];
    p.c[e] = s.coefficients[e][2];
  }
  const auto& correct = problem.choices[problem.correct_choice];
  p.xt = correct[0];
  p.yt = correct[1];
  // A value text is " L = value": the value starts after its first five characters.
  p.x = p.xt.size() > 5 ? p.xt.substr(5) : std::string();
  p.y = p.yt.size() > 5 ? p.yt.substr(5) : std::string();
  return p;
}

void put_reverse(SolutionText& out, int row, int col, const std::string& text) {
  out.put(row, col, text, Ink::reverse);
}

void write_solution_page_marks(SolutionText& out, int height) {
  for (int row = kSolutionPage - 1; row < height - 1; row += kSolutionPage) out.put(row, 60, "more...");
  out.put(height - 1, 60, "end...");
}

std::string check_equation(const CurrentProblem& p, int e, UnitTerm unit) {
  const char* x = p.x.c_str();
  const char* y = p.y.c_str();
  switch (unit) {
    case UnitTerm::first:
      return format("(%s) %c %d\xFA(%s) = %d (?)", x, sign_char(p.b[e]), std::abs(p.b[e]), y, p.c[e]);
    case UnitTerm::second:
      return format("%d\xFA(%s) + (%s) = %d (?)", p.a[e], x, y, p.c[e]);
    case UnitTerm::none:
      break;
  }
  return format("%d\xFA(%s) %c %d\xFA(%s) = %d (?)", p.a[e], x, sign_char(p.b[e]), std::abs(p.b[e]), y, p.c[e]);
}

void write_checks(SolutionText& out, const CurrentProblem& p, int row, UnitTerm unit0, UnitTerm unit1) {
  const std::string first = check_equation(p, 0, unit0);
  const std::string second = check_equation(p, 1, unit1);
  const std::string both = first + "     " + second;
  if (3 + static_cast<int>(both.size()) <= out.width()) {
    out.put(row, 3, both);
  } else {
    out.put(row, 3, first);
    out.put(row + 1, 3, second);
  }
  // Each constant equals itself: the check shows the substitution, the marks its result.
  const std::string sides = format("%d = %d                    %d = %d", p.c[0], p.c[0], p.c[1], p.c[1]);
  out.put(row + 2, 6, sides);
  put_reverse(out, row + 2, 15, " right ");
  // Two negative two-digit constants push the second pair into the second mark's place; the
  // mark then follows the pair rather than cover its last digits.
  put_reverse(out, row + 2, std::max(42, 6 + static_cast<int>(sides.size())), " right ");
}

// 39 rows, or 26 for the shorter solution of a dependent or inconsistent system at level 3.
void write_solution(int k, SolutionText& out) {
  const CurrentProblem p = current_problem(k);
  if (session.level == 1)
    write_substitution_solution(out, p);
  else if (session.level == 3 && systems[k].kind != kUniqueSystem)
    write_special_solution(out, p);
  else
    write_fraction_solution(out, p);
}

}  // namespace topic53
