// The worked solution by addition: scale the equations so one variable cancels, add them, solve
// for the other variable, substitute it back into the first equation, check both equations and
// close with what kind of system it was. Rows are lines of the solution window's text.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "topics/shared/systems.h"
#include "topics/topic52/elimination.h"
#include "topics/topic52/parts.h"
#include "topics/topic52/solution_closing.h"

namespace topic52 {
namespace {

// One problem as the solution reads it.
struct CurrentProblem {
  char letters[2] = {};
  int a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
  int det = 0, det_x = 0, det_y = 0;
  std::string equation[2];
  std::string value_text[2];  // the correct choice's two texts, " x = -2/5"
  std::string value(int var) const { return value_text[var].size() > 5 ? value_text[var].substr(5) : ""; }
};

CurrentProblem current_problem(int k) {
  const SystemProblem& s = systems[k];
  const Problem& problem = problem_set.problems[k];
  CurrentProblem p;
  const char* letters = pair_letters(s.pair_index);
  p.letters[0] = letters[0];
  p.letters[1] = letters[1];
  p.a1 = s.coefficients[0][0];
  p.b1 = s.coefficients[0][1];
  p.c1 = s.coefficients[0][2];
  p.a2 = s.coefficients[1][0];
  p.b2 = s.coefficients[1][1];
  p.c2 = s.coefficients[1][2];
  p.det = p.a1 * p.b2 - p.a2 * p.b1;
  p.det_x = p.c1 * p.b2 - p.c2 * p.b1;
  p.det_y = p.a1 * p.c2 - p.a2 * p.c1;
  p.equation[0] = problem.lines.at(0);
  p.equation[1] = problem.lines.at(1);
  const auto& correct = problem.choices.at(problem.correct_choice);
  p.value_text[0] = correct.at(0);
  p.value_text[1] = correct.at(1);
  return p;
}


// Steps 1 and 2: the scaled equations, their sum under a rule; returns the sum's text.
std::string write_scaling(SolutionText& out, const CurrentProblem& p, const Elimination& e) {
  static const char* const kMultiplying[2] = {" multiplying 1st equation by %d ",
                                              " multiplying 2nd equation by %d "};
  out.put(2, 5, "Steps 1 and 2. Let us eliminate  :");
  out.put(2, 37, std::string(1, p.letters[e.eliminated_var]), Ink::bright);
  const int rows[2][3] = {{p.a1, p.b1, p.c1}, {p.a2, p.b2, p.c2}};
  int sum[3] = {};
  for (int r = 0; r < 2; ++r) {
    const int k = e.equation_multipliers[r];
    out.put(4 + 2 * r, 8, format_equation_wide(p.letters, k * rows[r][0], k * rows[r][1], k * rows[r][2]));
    if (k != 1) out.put(4 + 2 * r, 28, format(kMultiplying[r], k), Ink::reverse);
    for (int c = 0; c < 3; ++c) sum[c] += k * rows[r][c];
  }
  out.put(7, 8, std::string(17, '\xC4'));
  std::string sum_text = format_equation_wide(p.letters, sum[0], sum[1], sum[2]);
  out.put(8, 8, sum_text);
  out.put(8, 28, " adding these two equations ", Ink::reverse);
  out.put(11, 60, "more...");
  return sum_text;
}

// Step 3: the sum solved; for a special system, what kind it is.
void write_sum_solved(SolutionText& out, const CurrentProblem& p, const Elimination& e, std::string sum_text) {
  out.put(14, 5, "Step 3. Solve the equation from Step 2:");
  collapse_blanks(sum_text);
  out.put(17, 8, sum_text);
  out.put(17, 28, " equation from Step 2 ", Ink::reverse);
  if (p.det != 0) {
    out.put(20, 8, p.value_text[1 - e.eliminated_var] + " ", Ink::reverse);
  } else {
    out.put(20, 8, p.value_text[0], Ink::reverse);
    out.put(20, 8 + static_cast<int>(p.value_text[0].size()), p.value_text[1], Ink::reverse);
  }
  out.put(23, 60, "more...");
}

// Replaces what follows "= " by the new right side.
void set_right_side(std::string& line, const std::string& right) {
  const size_t eq = line.find("= ");
  if (eq != std::string::npos) line = line.substr(0, eq + 2) + right;
}

// Steps 4 and 5: the known value substituted into the first equation, which is then solved for
// the eliminated variable by moving the known term to the right side.
void write_back_substitution(SolutionText& out, const CurrentProblem& p, const Elimination& e) {
  const int known = 1 - e.eliminated_var;
  out.put(26, 5, "Step 4. Let us substitute the solution from Step 3");
  out.put(27, 13, "into the first equation:");
  std::string line = substitute_value(p.equation[0], p.value(known), p.letters[known]);
  out.put(30, 15, line);
  out.put(35, 60, "more...");

  out.put(38, 5, "Step 5. Solve the resulting equation from Step 4:");
  // The moved term is -(known coefficient * known value). Its sign comes from a product of
  // three factors, taken wide: at level 3 it passes 16 bits.
  const int coefficient = known == 1 ? p.b1 : p.a1;
  const int known_det = known == 1 ? p.det_y : p.det_x;
  const long long moved = -static_cast<long long>(coefficient) * known_det * p.det;
  line += format(" %c %s", moved < 0 ? '-' : '+',
                 format_fraction(std::abs(coefficient * known_det), std::abs(p.det)).c_str());
  const std::string right = format_fraction(p.det * p.c1 - known_det * coefficient, p.det);
  if (e.eliminated_var == 0) {
    // Columns 0 to 3 hold the first variable's term in every equation format.
    const size_t eq = line.find('=');
    for (size_t i = 4; i < eq && i < line.size(); ++i) line[i] = ' ';
    collapse_blanks(line);
    out.put(41, 15, line);
    set_right_side(line, right);
    out.put(43, 15, line);
  } else {
    // Two places before the letter stands the blank that the sign of its coefficient takes.
    const size_t letter = line.find(p.letters[1]);
    const size_t from = letter != std::string::npos && letter >= 2 ? letter - 2 : 0;
    line[from] = p.b1 < 0 ? '-' : ' ';
    out.put(41, 15, line.substr(from));
    set_right_side(line, right);
    out.put(43, 15, line.substr(from));
  }
  out.put(45, 16, p.value_text[e.eliminated_var] + " ", Ink::reverse);
  out.put(47, 60, "more...");
}

// Step 6: both equations with the values in place; each constant is repeated on both sides.
void write_check(SolutionText& out, const CurrentProblem& p) {
  out.put(50, 6, "Step 6. Check the solution:");
  const int line_col[2] = {3, 37}, sides_col[2] = {13, 49}, right_col[2] = {18, 54};
  const int constants[2] = {p.c1, p.c2};
  for (int r = 0; r < 2; ++r) {
    const std::string line =
        substitute_value(substitute_value(p.equation[r], p.value(0), p.letters[0]), p.value(1), p.letters[1]);
    out.put(53, line_col[r], line);
    out.put(52, line_col[r] + static_cast<int>(line.find('=')), "?");
    const std::string sides = format("%d = %d", constants[r], constants[r]);
    out.put(55, sides_col[r], sides);
    out.put(55, right_col[r] + static_cast<int>(sides.size()), " right ", Ink::reverse);
  }
  out.put(59, 60, "more...");
}

}  // namespace

void write_solution(int k, SolutionText& out) {
  const CurrentProblem p = current_problem(k);
  const Elimination e = choose_elimination(p.a1, p.b1, p.a2, p.b2);
  write_sum_solved(out, p, e, write_scaling(out, p, e));
  if (p.det != 0) {
    write_back_substitution(out, p, e);
    write_check(out, p);
    write_unique_closing(out, p.value(0), p.value(1));
  } else {
    write_special_closing(out, static_cast<SystemKind>(systems[k].kind), p.equation[0]);
  }
}

}  // namespace topic52
