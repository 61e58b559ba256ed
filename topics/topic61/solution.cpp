// The worked solutions: the root extracted and the radical simplified, then (levels 2 and 3)
// the shift moved across and (level 3) the division by the coefficient. A negative right side
// has no solution.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "topics/topic61/parts.h"
#include "topics/topic61/problems.h"
#include "topics/topic61/radicals.h"

namespace topic61 {
namespace {

// A formula line, then its bar line one row higher.
void put_radical(SolutionText& out, int row, int col, const std::string& text) {
  // The bar line is as long as the text and made of spaces and underscores, so those columns have
  // to be free in the row above, and row has to be at least 1.
  out.put(row, col, text);
  out.put(row - 1, col, overbar(text));
}

// "= ±√d = ±√b²·k ... = ±b√k", the chain shared by every level's first step.
std::string simplified_root(const RootProblem& p) {
  // For b = 2 and k = 3 it reads = ±√12 = ±√4·3 = ±√2²·3 = ±2√3. It fits k > 1, where a root sign
  // is left at the end; the callers test k first.
  const int b = p.b, k = p.k;
  return format("= %c%c%d = %c%c%d%c%d = %c%c%d%c%c%d = %c%d%c%d", kPlusMinus, kRoot, p.right_side(), kPlusMinus, kRoot,
                b * b, kDot, k, kPlusMinus, kRoot, b, kSquared, kDot, k, kPlusMinus, b, kRoot, k);
}

// The table of k has no 0, so a drawn problem that comes here has k = -1 or -2 and a negative
// right side.
void write_no_solution(SolutionText& out, const RootProblem& p) {
  out.put(3, 5, format("This equation has no solutions since %d is a negative number.", p.right_side()));
}

void write_level1(SolutionText& out, const RootProblem& p) {
  const char L = p.letter;
  const int b = p.b, k = p.k;
  if (k > 1) {
    out.put(2, 5, "Extracting the square root and simplifying the radical:");
    put_radical(out, 5, 15, format("%c ", L) + simplified_root(p));
    // The space before the comma ends the bar over k; without it the comma would be barred too.
    put_radical(out, 8, 5, format("Answer:   { %d%c%d , -%d%c%d }", b, kRoot, k, b, kRoot, k));
  } else if (k == 1) {
    out.put(2, 5, "Extracting the square root:");
    // With k = 1 the right side is b·b: 49 gives x = ±√49 = ±√7² = ±7.
    put_radical(out, 5, 15, format("%c = %c%c%d = %c%c%d%c = %c%d", L, kPlusMinus, kRoot, b * b, kPlusMinus, kRoot, b, kSquared,
                              kPlusMinus, b));
    out.put(8, 5, format("Answer:   { %d , -%d }", b, b));
  } else {
    write_no_solution(out, p);
  }
}

void write_level2(SolutionText& out, const RootProblem& p) {
  const char L = p.letter;
  const int b = p.b, c = p.c, k = p.k;
  // Ends in a space so that the rest, which begins with "=", can follow directly.
  const std::string left = format("%c %c %d ", L, sign_char(c), std::abs(c));
  if (k > 1) {
    out.put(1, 5, "Step 1. Extracting the square root and simplifying the radical:");
    put_radical(out, 3, 15, left + simplified_root(p));
    // Two branches avoid a double sign: c = -3 reads "Adding 3", not "Subtracting -3".
    if (c > 0) {
      out.put(5, 5, format("Step 2. Subtracting %d from both sides of the equation:", c));
      put_radical(out, 7, 10, format("%c = -%d %c %d%c%d", L, c, kPlusMinus, b, kRoot, k));
    } else {
      out.put(5, 5, format("Step 2. Adding %d to both sides of the equation:", -c));
      put_radical(out, 7, 10, format("%c = %d %c %d%c%d", L, -c, kPlusMinus, b, kRoot, k));
    }
    put_radical(out, 9, 5, format("Answer:   { %d + %d%c%d , %d - %d%c%d }", -c, b, kRoot, k, -c, b, kRoot, k));
  } else if (k == 1) {
    out.put(1, 5, "Step 1. Extracting the square root:");
    out.put(3, 10, left + format("= %c%d", kPlusMinus, b));
    if (c > 0) {
      out.put(5, 5, format("Step 2. Subtracting %d from both sides of the equation:", c));
      out.put(7, 10, format("%c = %c%d - %d", L, kPlusMinus, b, c));
    } else {
      out.put(5, 5, format("Step 2. Adding %d to both sides of the equation:", -c));
      out.put(7, 10, format("%c = %c%d + %d", L, kPlusMinus, b, -c));
    }
    // Holds for both signs of c: b = 3 and c = -5 give 8 and 2.
    out.put(9, 20, format("Answer:  { %d , %d }", b - c, -b - c));
  } else {
    write_no_solution(out, p);
  }
}

void write_level3(SolutionText& out, const RootProblem& p) {
  const char L = p.letter;
  const int a = p.a, b = p.b, c = p.c, k = p.k;
  // No branch for integer roots follows, since level 3 draws no k of 1.
  if (k <= 0) {
    write_no_solution(out, p);
    return;
  }
  out.put(1, 5, "Step 1. Extracting the square root and simplifying:");
  put_radical(out, 3, 10, format("%d%c %c %d ", a, L, sign_char(c), std::abs(c)) + simplified_root(p));
  if (c > 0)
    put_radical(out, 5, 5, format("Step 2. Subtracting %d from both sides:  %d%c = -%d %c %d%c%d", c, a, L, c, kPlusMinus, b,
                             kRoot, k));
  else
    put_radical(out, 5, 5,
                format("Step 2. Adding %d to both sides:  %d%c = %d %c %d%c%d", -c, a, L, -c, kPlusMinus, b, kRoot, k));
  out.put(7, 5, format("Step 3. Dividing by %d:", a));
  // Its bar line goes to row 7 from column 32 on, to the right of the Step 3 text that starts in
  // column 5.
  put_radical(out, 8, 32, format("%c%d %c %d%c%d", sign_or_space(-c), std::abs(c), kPlusMinus, b, kRoot, k));
  out.put(9, 28, format("%c = %s", L, kFractionBar));
  out.put(10, 35, format("%d", a));
}

}  // namespace

void write_solution(int k, SolutionText& out) {
  // Uses the numbers left by generate_set, so session.level must still be the level they were
  // drawn for.
  const RootProblem& p = root_problems[k];
  if (session.level == 1)
    write_level1(out, p);
  else if (session.level == 2)
    write_level2(out, p);
  else
    write_level3(out, p);
  // With 12 rows to a page, rows 11 and 23 close the two pages; the steps above have to end by row
  // 10.
  out.put(11, 60, "more...");
  out.put(15, 5, "See also examples in your textbook.");
  out.put(23, 60, "end...");
}

}  // namespace topic61
