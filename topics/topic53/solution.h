// What the worked solutions of a system share: the problem they are about, the reverse-video
// labels, the page marks, and the check of a solution in one equation.
#pragma once

#include <string>

#include "shell/shell.h"

namespace topic53 {

// The problem being solved, copied so the templates read plain names.
struct CurrentProblem {
  char l0 = 'x', l1 = 'y';
  int a[2] = {}, b[2] = {}, c[2] = {};  // equation e: a[e]*L0 + b[e]*L1 = c[e]
  std::string xt, yt;                   // the texts of the correct choice, " x = -3/4"
  std::string x, y;                     // their bare values, "-3/4" (value pairs only)
};

CurrentProblem current_problem(int k);

inline constexpr int kSolutionPage = 13;  // rows of the solution window on view at a time

void put_reverse(SolutionText& out, int row, int col, const std::string& text);
// "more..." on the last row of every full page, "end..." on the last row of the text.
void write_solution_page_marks(SolutionText& out, int height);

// Which term of equation e carries the coefficient 1 that the first step solved for, if any:
// that term's value then stands alone in the check.
enum class UnitTerm { none, first, second };
// "a·(X) ± b·(Y) = c (?)" for equation e.
std::string check_equation(const CurrentProblem& p, int e, UnitTerm unit);
// Both checks on one line, the first equation's at column 3, then the constants repeated two
// rows below with their " right " marks. Checks with long fractions do not fit side by side;
// the second then stands on the row below the first.
void write_checks(SolutionText& out, const CurrentProblem& p, int row, UnitTerm unit0, UnitTerm unit1);

void write_substitution_solution(SolutionText& out, const CurrentProblem& p);  // a coefficient 1 to solve for
void write_fraction_solution(SolutionText& out, const CurrentProblem& p);      // the first variable as a fraction
void write_special_solution(SolutionText& out, const CurrentProblem& p);       // dependent or inconsistent

}  // namespace topic53
