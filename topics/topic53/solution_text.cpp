#include "topics/topic53/solution_text.h"

#include <algorithm>
#include <cstdlib>

#include "shell/arith.h"
#include "textwin/textwin.h"
#include "topics/topic53/systems.h"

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

void put(int row, int col, const std::string& text) { win_print_at(row, col, text.c_str()); }
void put_reverse(int row, int col, const std::string& text) {
  win_print_at_attr(row, col, text.c_str(), kReverseVideo);
}

void write_solution_page_marks(int height) {
  for (int row = kSolutionPage - 1; row < height - 1; row += kSolutionPage) put(row, 60, "more...");
  put(height - 1, 60, "end...");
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

void write_checks(const CurrentProblem& p, int row, UnitTerm unit0, UnitTerm unit1) {
  const std::string first = check_equation(p, 0, unit0);
  const std::string second = check_equation(p, 1, unit1);
  const std::string both = first + "     " + second;
  if (3 + static_cast<int>(both.size()) <= window_record(current_window()).cols) {
    put(row, 3, both);
  } else {
    put(row, 3, first);
    put(row + 1, 3, second);
  }
  // Each constant equals itself: the check shows the substitution, the marks its result.
  const std::string sides = format("%d = %d                    %d = %d", p.c[0], p.c[0], p.c[1], p.c[1]);
  put(row + 2, 6, sides);
  put_reverse(row + 2, 15, " right ");
  // Two negative two-digit constants push the second pair into the second mark's place; the
  // mark then follows the pair rather than cover its last digits.
  put_reverse(row + 2, std::max(42, 6 + static_cast<int>(sides.size())), " right ");
}

}  // namespace topic53
