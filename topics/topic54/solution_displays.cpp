// The worked solutions: a determinant evaluated by its definition (level 1), a system solved by
// Cramer's rule (level 2 and level-3 unique systems), and the two special cases of a zero
// system determinant (level 3).
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "textwin/textwin.h"
#include "topics/topic53/systems.h"
#include "topics/topic54/cramer_problems.h"
#include "topics/topic54/topic54_parts.h"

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

void put(int row, int col, const std::string& text) { win_print_at(row, col, text.c_str()); }

// The determinant with rows (p, q) and (r, s) on three rows, evaluated on the middle one.
// Returns its value.
int write_determinant_line(int row, int col, int p, int q, int r, int s) {
  const int value = p * s - r * q;
  put(row, col, format("\xB3 %2d  %2d \xB3", p, q));
  put(row + 1, col,
      format("\xB3        \xB3  =  (%d)\xFA(%d) - (%d)\xFA(%d) =  %d %c %d  =  %d", p, s, r, q, p * s, sign_char(-r * q),
             std::abs(r * q), value));
  put(row + 2, col, format("\xB3 %2d  %2d \xB3", r, s));
  return value;
}

void write_system_determinant(const CurrentProblem& p) { write_determinant_line(3, 10, p.a1, p.b1, p.a2, p.b2); }

// A column of a determinant: its top and bottom entries.
struct Column {
  int top, bottom;
};

// One variable as the quotient of two stacked determinants, their values beside the bar: the
// numerator's columns are given, the denominator is the system's determinant.
void write_quotient(int row, char letter, Column left, Column right, int value, const CurrentProblem& p) {
  put(row, 10, format("      \xB3 %2d %2d \xB3", left.top, right.top));
  put(row + 1, 10, format("      \xB3 %2d %2d \xB3     %3d", left.bottom, right.bottom, value));
  put(row + 2, 10,
      format("%c  =  \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4  =  \xC4\xC4\xC4  =  %s", letter,
             format_fraction(value, p.det).c_str()));
  put(row + 3, 10, format("      \xB3 %2d %2d \xB3     %3d", p.a1, p.b1, p.det));
  put(row + 4, 10, format("      \xB3 %2d %2d \xB3", p.a2, p.b2));
}

void show_determinant(const CurrentProblem& p) {
  put(1, 5, "By the definition of determinant");
  write_system_determinant(p);
  put(8, 5, "You can find more examples in your textbook.");
  put(10, 60, "end...");
}

void show_cramer(const CurrentProblem& p) {
  put(1, 5, "The determinant of this system");
  write_system_determinant(p);
  put(7, 5, "is a nonzero number.");
  put(9, 5, "Therefore, we can apply Cramer's rule.");
  put(10, 60, "more...");

  put(13, 5, format("Find the value of variable %c:", p.l0));
  write_quotient(15, p.l0, {p.c1, p.c2}, {p.b1, p.b2}, p.det_x, p);
  put(21, 60, "more...");

  put(23, 5, format("Find the value of variable %c:", p.l1));
  write_quotient(25, p.l1, {p.a1, p.a2}, {p.c1, p.c2}, p.det_y, p);
  put(31, 5, "Answer:  " + p.answer);
  put(32, 60, "end...");
}

// Both determinants are evaluated from the coefficients: the stored ones of a special system are
// the "+" values behind the wrong choices.
void show_special(const CurrentProblem& p) {
  put(1, 5, "The determinant of this system");
  write_system_determinant(p);
  put(7, 5, "is zero. This is a special case of Cramer's rule.");
  put(9, 5, "Let us find the determinant for the first variable:");
  put(10, 60, "more...");
  const bool dependent = write_determinant_line(13, 10, p.c1, p.b1, p.c2, p.b2) == 0;
  if (dependent) {
    put(17, 5, "Since this determinant is also zero, we have the case of");
    win_print_at_attr(19, 5, " dependent equations ", kReverseVideo);
    put(19, 28, "The system has infinitely many solutions.");
  } else {
    put(17, 5, "Since this determinant is a nonzero number, we have the case of");
    win_print_at_attr(19, 5, " inconsistent system ", kReverseVideo);
    put(19, 28, "The system has no solutions.");
  }
  put(19, 26, ".");
  put(21, 60, "end...");
}

bool is_special(int k) { return session.level == 3 && cramer_problems[k].kind != kUnique; }

}  // namespace

int solution_height(int k) {
  if (session.level == 1) return 11;
  return is_special(k) ? 22 : 33;
}

void show_solution(int k) {
  const CurrentProblem p = current_problem(k);
  if (session.level == 1)
    show_determinant(p);
  else if (is_special(k))
    show_special(p);
  else
    show_cramer(p);
}

}  // namespace topic54
