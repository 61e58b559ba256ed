// The worked completions: the constant moved to the right side, both sides divided by the
// leading coefficient (level 3), the square of half the coefficient added to both sides, and
// the left side written as a perfect square (the correct choice).
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "topics/topic63/parts.h"
#include "topics/topic63/problems.h"

namespace topic63 {
namespace {

int mag(int v) { return std::abs(v); }

void write_level_one(SolutionText& out, const SquareProblem& f, const std::string& square) {
  const char l = f.letter;
  const int quarter = f.b * f.b / 4;
  out.put(1, 5, format("Add %d to both sides of the equation:", quarter));
  out.put(3, 10, format("%c\xFD %c %d%c + %d = %d", l, sign_char(f.b), mag(f.b), l, quarter, quarter));
  out.put(5, 5, "Write the left side of the previous eqation as a perfect square:");
  out.put(7, 10, square);
  out.put(9, 5, "See also examples in your textbook.");
  out.put(11, 60, "end...");
}

// Step 1 of levels 2 and 3: the constant taken to the other side.
void move_constant(SolutionText& out, int c, const char* step) {
  if (c < 0)
    out.put(1, 5, format("%sAdd %d to both sides of the equation:", step, -c));
  else
    out.put(1, 5, format("%sSubtract %d from both sides of the equation:", step, c));
}

// The last step of levels 2 and 3 and the page markers.
void write_square(SolutionText& out, const std::string& square, const char* heading) {
  out.put(11, 60, "more...");
  out.put(13, 5, heading);
  out.put(15, 10, square);
  out.put(18, 5, "See also examples in your textbook.");
  out.put(23, 60, "end...");
}

void write_level_two(SolutionText& out, const SquareProblem& f, const std::string& square) {
  const char l = f.letter;
  const int b = f.b, c = f.c;
  move_constant(out, c, "");
  out.put(3, 10, format("%c\xFD %c %d%c = %d", l, sign_char(b), mag(b), l, -c));
  if (b % 2 == 0) {
    const int quarter = b * b / 4;
    out.put(5, 5, format("Add %d\xFD to both sides:", mag(b) / 2));
    out.put(7, 10,
        format("%c\xFD %c %d%c + %d = %d + %d = %d", l, sign_char(b), mag(b), l, quarter, -c, quarter, quarter - c));
  } else {
    out.put(5, 5, format("Add (%d/2)\xFD to both sides:", mag(b)));
    out.put(7, 10,
        format("%c\xFD %c %d%c + %d/4 = %d + %d/4 = %d/4", l, sign_char(b), mag(b), l, b * b, -c, b * b, b * b - 4 * c));
  }
  write_square(out, square, "Write the left side as a perfect square:");
}

// The fractions of Steps 2 and 3 keep the denominators A, A² and 4A² as they arise; only the
// perfect square at the end is reduced.
void write_level_three(SolutionText& out, const SquareProblem& f, const std::string& square) {
  const char l = f.letter;
  const int a = f.a, b = f.b, c = f.c;
  const int g = gcd(a, c), c1 = mag(c) / g, a1 = a / g;
  const char s = sign_or_space(-c);
  const bool even = b % 2 == 0;
  const int h = even ? b * b / 4 : b * b, big_h = even ? a * a : 4 * a * a;
  const int t = h - (big_h / a) * c;
  // -C/A in lowest terms, with its sign or a blank before it.
  const std::string moved = a1 == 1 ? format("%c%d", s, c1) : format("%c%d/%d", s, c1, a1);

  move_constant(out, c, "Step 1. ");
  out.put(3, 10, format("%d%c\xFD %c %d%c = %d", a, l, sign_char(b), mag(b), l, -c));
  out.put(5, 5,
      format("Step 2. Divide both sides by %d:      %c\xFD %c (%d/%d)%c = %s", a, l, sign_char(b), mag(b), a, l,
             moved.c_str()));
  if (even)
    out.put(7, 5, format("Step 3. Add (%d/%d)\xFD to both sides of the equation:", mag(b) / 2, a));
  else
    out.put(7, 5, format("Step 3. Add (%d/%d)\xFD to both sides of the equation:", mag(b), 2 * a));
  out.put(9, 10,
      format("%c\xFD %c (%d/%d)%c + %d/%d = %s + %d/%d = %d/%d", l, sign_char(b), mag(b), a, l, h, big_h,
             moved.c_str(), h, big_h, t, big_h));
  write_square(out, square, "Step 4. Write the left side as a perfect square:");
}

}  // namespace

void write_solution(int k, SolutionText& out) {
  const SquareProblem& f = square_problems[k];
  const Problem& problem = problem_set.problems[k];
  const std::string& square = problem.choices[problem.correct_choice][0];
  if (session.level == 1)
    write_level_one(out, f, square);
  else if (session.level == 2)
    write_level_two(out, f, square);
  else
    write_level_three(out, f, square);
}

}  // namespace topic63
