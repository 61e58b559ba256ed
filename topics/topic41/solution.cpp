// The worked solutions: the four sign variants of the solution pair substituted into the
// equation (levels 1 and 2), and the given coordinate substituted and the equation in one
// variable solved (level 3).
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/arith.h"
#include "topics/topic41/parts.h"
#include "topics/topic41/problems.h"

namespace topic41 {
namespace {

const char* const kDot = "\xFA";

// The problem being solved, copied so the displays read plain names.
struct CurrentProblem {
  char l0 = 'x', l1 = 'y';
  int a = 0, b = 0, xn = 0, xd = 1, yn = 0, yd = 1;
  int kind = kFirstAsked;
  std::string answer;  // the correct choice's text
};

CurrentProblem current_problem(int k) {
  const PairProblem& s = pair_problems[k];
  const Problem& problem = problem_set.problems[k];
  return CurrentProblem{s.l0, s.l1, s.a, s.b, s.xn, s.xd, s.yn, s.yd, s.kind,
                        problem.choices[problem.correct_choice][0]};
}

// One pair substituted, with the equation's right side (not the left side's value) and whether
// the pair solves it.
std::string check_line(const CurrentProblem& p, int level, int sx, int sy) {
  const int coef0 = level == 1 ? p.a : p.xd, coef1 = level == 1 ? p.b : p.yd;
  const int c = level == 1 ? p.a * p.xn + p.b * p.yn : p.xn + p.yn;
  return format(" %d%s(%s) %c %d%s(%s) = %d  %s ", coef0, kDot, format_fraction(sx * p.xn, p.xd).c_str(),
                sign_char(coef1), std::abs(coef1), kDot, format_fraction(sy * p.yn, p.yd).c_str(), c,
                sx > 0 && sy > 0 ? "true!" : "false");
}

// The four pairs always stand in the same places, the true one last.
TextLines substitution_checks(const CurrentProblem& p, int level) {
  return {
      {1, 5, "Let us substitute these ordered pairs into the given equation:"},
      {3, 2, check_line(p, level, -1, -1), Ink::reverse},
      {5, 2, check_line(p, level, 1, -1), Ink::reverse},
      {3, 37, check_line(p, level, -1, 1), Ink::reverse},
      {5, 37, check_line(p, level, 1, 1), Ink::reverse},
      {7, 5, "Answer: "},
      {7, 14, p.answer},
      {9, 60, "end..."},
  };
}

TextLines missing_coordinate_solution(const CurrentProblem& p) {
  const bool first_asked = p.kind == kFirstAsked;
  const char given_letter = first_asked ? p.l1 : p.l0, asked_letter = first_asked ? p.l0 : p.l1;
  const std::string given = first_asked ? format_fraction(p.yn, p.yd) : format_fraction(p.xn, p.xd);
  const std::string substituted =
      first_asked ? format("%d%c %c %d%s(%s) = %d", p.xd, p.l0, sign_char(p.yd), std::abs(p.yd), kDot, given.c_str(),
                           p.xn + p.yn)
                  : format("%d%s(%s) %c %d%c = %d", p.xd, kDot, given.c_str(), sign_char(p.yd), std::abs(p.yd), p.l1,
                           p.xn + p.yn);
  const std::string one_variable =
      first_asked ? format("Now solve this equation:   %d%c = %d", p.xd, p.l0, p.xn)
                  : format("Now solve this equation:   %d%c = %d", p.yd, p.l1, p.yn);
  return {
      {1, 2, format("Let us substitute  %c = %s  into the equation:", given_letter, given.c_str())},
      {3, 20, substituted},
      {5, 2, one_variable},
      {5, 39, " applying the addition property ", Ink::reverse},
      {7, 20, format("%c = %s", asked_letter, p.answer.c_str())},
      {7, 30, " applying the multiplication property ", Ink::reverse},
      {9, 60, "end..."},
  };
}

}  // namespace

void write_solution(int k, SolutionText& out) {
  const CurrentProblem p = current_problem(k);
  const int level = session.level;
  out.put(level == 3 ? missing_coordinate_solution(p) : substitution_checks(p, level));
}

}  // namespace topic41
