// The worked solutions: the root extracted and the radical simplified, then (levels 2 and 3)
// the shift moved across and (level 3) the division by the coefficient. A negative right side
// has no solution.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "textwin/textwin.h"
#include "topics/topic61/radicals.h"
#include "topics/topic61/root_problems.h"
#include "topics/topic61/topic61_parts.h"

namespace topic61 {
namespace {

// win_print_at is given no window, so the right one has to be current before show_solution is
// called.
void put(int row, int col, const std::string& text) { win_print_at(row, col, text.c_str()); }

// A formula line, then its bar line one row higher.
void put_radical(int row, int col, const std::string& text) {
  // A formula at row 5 takes row 4 as well; the steps are spaced to leave that upper row free.
  put(row, col, text);
  put(row - 1, col, overbar(text));
}

// "= ±√d = ±√b²·k ... = ±b√k", the chain shared by every level's first step.
std::string simplified_root(const RootProblem& p) {
  // The dot and the ² are not spaces, so one bar runs over the whole product. With b = 4 and k =
  // 5: = ±√80 = ±√16·5 = ±√4²·5 = ±4√5.
  const int b = p.b, k = p.k;
  return format("= %c%c%d = %c%c%d%c%d = %c%c%d%c%c%d = %c%d%c%d", kPlusMinus, kRoot, p.right_side(), kPlusMinus, kRoot,
                b * b, kDot, k, kPlusMinus, kRoot, b, kSquared, kDot, k, kPlusMinus, b, kRoot, k);
}

void show_no_solution(const RootProblem& p) {
  put(3, 5, format("This equation has no solutions since %d is a negative number.", p.right_side()));
}

void show_level1(const RootProblem& p) {
  const char L = p.letter;
  const int b = p.b, k = p.k;
  // k decides the form: above 1 a radical is left, 1 gives integers, and -1 or -2 gives no
  // solution.
  if (k > 1) {
    put(2, 5, "Extracting the square root and simplifying the radical:");
    put_radical(5, 15, format("%c ", L) + simplified_root(p));
    put_radical(8, 5, format("Answer:   { %d%c%d , -%d%c%d }", b, kRoot, k, b, kRoot, k));
  } else if (k == 1) {
    put(2, 5, "Extracting the square root:");
    put_radical(5, 15, format("%c = %c%c%d = %c%c%d%c = %c%d", L, kPlusMinus, kRoot, b * b, kPlusMinus, kRoot, b, kSquared,
                              kPlusMinus, b));
    put(8, 5, format("Answer:   { %d , -%d }", b, b));
  } else {
    show_no_solution(p);
  }
}

void show_level2(const RootProblem& p) {
  const char L = p.letter;
  const int b = p.b, c = p.c, k = p.k;
  // The sign is written apart from the number, so c = -3 reads x - 3 and not x + -3.
  const std::string left = format("%c %c %d ", L, sign_char(c), std::abs(c));
  if (k > 1) {
    put(1, 5, "Step 1. Extracting the square root and simplifying the radical:");
    put_radical(3, 15, left + simplified_root(p));
    if (c > 0) {
      put(5, 5, format("Step 2. Subtracting %d from both sides of the equation:", c));
      put_radical(7, 10, format("%c = -%d %c %d%c%d", L, c, kPlusMinus, b, kRoot, k));
    } else {
      put(5, 5, format("Step 2. Adding %d to both sides of the equation:", -c));
      put_radical(7, 10, format("%c = %d %c %d%c%d", L, -c, kPlusMinus, b, kRoot, k));
    }
    // -c is the constant after it has moved across: c = 3, b = 2 and k = 5 give { -3 + 2√5 , -3 -
    // 2√5 }.
    put_radical(9, 5, format("Answer:   { %d + %d%c%d , %d - %d%c%d }", -c, b, kRoot, k, -c, b, kRoot, k));
  } else if (k == 1) {
    put(1, 5, "Step 1. Extracting the square root:");
    // Plain put will do, as the line has no root sign and needs no bar.
    put(3, 10, left + format("= %c%d", kPlusMinus, b));
    if (c > 0) {
      put(5, 5, format("Step 2. Subtracting %d from both sides of the equation:", c));
      put(7, 10, format("%c = %c%d - %d", L, kPlusMinus, b, c));
    } else {
      put(5, 5, format("Step 2. Adding %d to both sides of the equation:", -c));
      put(7, 10, format("%c = %c%d + %d", L, kPlusMinus, b, -c));
    }
    // For b = 4 and c = 3 the pair is 1 and -7.
    put(9, 20, format("Answer:  { %d , %d }", b - c, -b - c));
  } else {
    show_no_solution(p);
  }
}

void show_level3(const RootProblem& p) {
  const char L = p.letter;
  const int a = p.a, b = p.b, c = p.c, k = p.k;
  // Leaves before Step 1 is printed; the message takes row 3, where the formula of Step 1 would
  // go.
  if (k <= 0) {
    show_no_solution(p);
    return;
  }
  put(1, 5, "Step 1. Extracting the square root and simplifying:");
  put_radical(3, 10, format("%d%c %c %d ", a, L, sign_char(c), std::abs(c)) + simplified_root(p));
  // The sentence and the formula share row 5. The sentence has no root sign, so its part of the
  // bar line stays blank.
  if (c > 0)
    put_radical(5, 5, format("Step 2. Subtracting %d from both sides:  %d%c = -%d %c %d%c%d", c, a, L, c, kPlusMinus, b,
                             kRoot, k));
  else
    put_radical(5, 5,
                format("Step 2. Adding %d to both sides:  %d%c = %d %c %d%c%d", -c, a, L, -c, kPlusMinus, b, kRoot, k));
  put(7, 5, format("Step 3. Dividing by %d:", a));
  put_radical(8, 32, format("%c%d %c %d%c%d", sign_or_space(-c), std::abs(c), kPlusMinus, b, kRoot, k));
  // The four characters of "x = " from column 28 bring the fraction bar to column 32, under the
  // numerator; the denominator goes to column 35, near the middle of the bar.
  put(9, 28, format("%c = %s", L, kFractionBar));
  put(10, 35, format("%d", a));
}

}  // namespace

void show_solution(int k) {
  // k counts from 0, so the three problems of a set are 0 to 2.
  const RootProblem& p = root_problems[k];
  if (session.level == 1)
    show_level1(p);
  else if (session.level == 2)
    show_level2(p);
  else
    show_level3(p);
  put(11, 60, "more...");
  put(15, 5, "See also examples in your textbook.");
  put(23, 60, "end...");
}

}  // namespace topic61
