// The worked solutions: a determinant evaluated by its definition (level 1), a system solved by
// Cramer's rule (level 2 and level-3 unique systems), and the two special cases of a zero
// system determinant (level 3).
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "topics/shared/systems.h"
#include "topics/topic54/parts.h"
#include "topics/topic54/problems.h"

namespace topic54 {
namespace {

// The problem being solved, copied so the displays read plain names.
struct CurrentProblem {
  int a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
  int det = 0, det_x = 0, det_y = 0;
  char l0 = 'x', l1 = 'y';
  int kind = kUnique;
  std::string answer;  // the correct choice's text
};

CurrentProblem current_problem(int k) {
  const CramerProblem& s = cramer_problems[k];
  const Problem& problem = problem_set.problems[k];
  CurrentProblem p;
  p.a1 = s.coefficients[a1];
  p.b1 = s.coefficients[b1];
  p.c1 = s.coefficients[c1];
  p.a2 = s.coefficients[a2];
  p.b2 = s.coefficients[b2];
  p.c2 = s.coefficients[c2];
  p.det = s.det;
  p.det_x = s.det_x;
  p.det_y = s.det_y;
  const char* letters = pair_letters(s.pair_index);
  p.l0 = letters[0];
  p.l1 = letters[1];
  p.kind = s.kind;
  p.answer = problem.choices[problem.correct_choice][0];
  return p;
}

// The determinant with rows (p, q) and (r, s) on three rows, evaluated on the middle one.
// Returns its value.
int write_determinant_line(SolutionText& out, int row, int col, int p, int q, int r, int s) {
  const int value = p * s - r * q;
  out.put(row, col, format("\xB3 %2d  %2d \xB3", p, q));
  out.put(row + 1, col,
      format("\xB3        \xB3  =  (%d)\xFA(%d) - (%d)\xFA(%d) =  %d %c %d  =  %d", p, s, r, q, p * s, sign_char(-r * q),
             std::abs(r * q), value));
  out.put(row + 2, col, format("\xB3 %2d  %2d \xB3", r, s));
  return value;
}

void write_system_determinant(SolutionText& out, const CurrentProblem& p) { write_determinant_line(out, 3, 10, p.a1, p.b1, p.a2, p.b2); }

// A column of a determinant: its top and bottom entries.
struct Column {
  int top, bottom;
};

// One variable as the quotient of two stacked determinants, their values beside the bar: the
// numerator's columns are given, the denominator is the system's determinant.
void write_quotient(SolutionText& out, int row, char letter, Column left, Column right, int value, const CurrentProblem& p) {
  out.put(row, 10, format("      \xB3 %2d %2d \xB3", left.top, right.top));
  out.put(row + 1, 10, format("      \xB3 %2d %2d \xB3     %3d", left.bottom, right.bottom, value));
  out.put(row + 2, 10,
      format("%c  =  \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4  =  \xC4\xC4\xC4  =  %s", letter,
             format_fraction(value, p.det).c_str()));
  out.put(row + 3, 10, format("      \xB3 %2d %2d \xB3     %3d", p.a1, p.b1, p.det));
  out.put(row + 4, 10, format("      \xB3 %2d %2d \xB3", p.a2, p.b2));
}

void write_determinant(SolutionText& out, const CurrentProblem& p) {
  out.put(1, 5, "By the definition of determinant");
  write_system_determinant(out, p);
  out.put(8, 5, "You can find more examples in your textbook.");
  out.put(10, 60, "end...");
}

void write_cramer(SolutionText& out, const CurrentProblem& p) {
  out.put(1, 5, "The determinant of this system");
  write_system_determinant(out, p);
  out.put(7, 5, "is a nonzero number.");
  out.put(9, 5, "Therefore, we can apply Cramer's rule.");
  out.put(10, 60, "more...");

  out.put(13, 5, format("Find the value of variable %c:", p.l0));
  write_quotient(out, 15, p.l0, {p.c1, p.c2}, {p.b1, p.b2}, p.det_x, p);
  out.put(21, 60, "more...");

  out.put(23, 5, format("Find the value of variable %c:", p.l1));
  write_quotient(out, 25, p.l1, {p.a1, p.a2}, {p.c1, p.c2}, p.det_y, p);
  out.put(31, 5, "Answer:  " + p.answer);
  out.put(32, 60, "end...");
}

// Both determinants are evaluated from the coefficients: the stored ones of a special system are
// the "+" values behind the wrong choices.
void write_special(SolutionText& out, const CurrentProblem& p) {
  out.put(1, 5, "The determinant of this system");
  write_system_determinant(out, p);
  out.put(7, 5, "is zero. This is a special case of Cramer's rule.");
  out.put(9, 5, "Let us find the determinant for the first variable:");
  out.put(10, 60, "more...");
  const bool dependent = write_determinant_line(out, 13, 10, p.c1, p.b1, p.c2, p.b2) == 0;
  if (dependent) {
    out.put(17, 5, "Since this determinant is also zero, we have the case of");
    out.put(19, 5, " dependent equations ", Ink::reverse);
    out.put(19, 28, "The system has infinitely many solutions.");
  } else {
    out.put(17, 5, "Since this determinant is a nonzero number, we have the case of");
    out.put(19, 5, " inconsistent system ", Ink::reverse);
    out.put(19, 28, "The system has no solutions.");
  }
  out.put(19, 26, ".");
  out.put(21, 60, "end...");
}

bool is_special(int k) { return session.level == 3 && cramer_problems[k].kind != kUnique; }

}  // namespace

// 11 rows for a determinant, 33 for Cramer's rule, 22 for a system whose determinant is zero.
void write_solution(int k, SolutionText& out) {
  const CurrentProblem p = current_problem(k);
  if (session.level == 1)
    write_determinant(out, p);
  else if (is_special(k))
    write_special(out, p);
  else
    write_cramer(out, p);
}

}  // namespace topic54
