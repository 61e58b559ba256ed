// The worked completions: the constant moved to the right side, both sides divided by the
// leading coefficient (level 3), the square of half the coefficient added to both sides, and
// the left side written as a perfect square (the correct choice).
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "textwin/textwin.h"
#include "topics/topic63/square_problems.h"
#include "topics/topic63/topic63_parts.h"

namespace topic63 {
namespace {

void put(int row, int col, const std::string& text) { win_print_at(row, col, text.c_str()); }

int mag(int v) { return std::abs(v); }

void show_level_one(const SquareProblem& f, const std::string& square) {
  const char l = f.letter;
  const int quarter = f.b * f.b / 4;
  put(1, 5, format("Add %d to both sides of the equation:", quarter));
  put(3, 10, format("%c\xFD %c %d%c + %d = %d", l, sign_char(f.b), mag(f.b), l, quarter, quarter));
  put(5, 5, "Write the left side of the previous eqation as a perfect square:");
  put(7, 10, square);
  put(9, 5, "See also examples in your textbook.");
  put(11, 60, "end...");
}

// Step 1 of levels 2 and 3: the constant taken to the other side.
void move_constant(int c, const char* step) {
  if (c < 0)
    put(1, 5, format("%sAdd %d to both sides of the equation:", step, -c));
  else
    put(1, 5, format("%sSubtract %d from both sides of the equation:", step, c));
}

// The last step of levels 2 and 3 and the page markers.
void write_square(const std::string& square, const char* heading) {
  put(11, 60, "more...");
  put(13, 5, heading);
  put(15, 10, square);
  put(18, 5, "See also examples in your textbook.");
  put(23, 60, "end...");
}

void show_level_two(const SquareProblem& f, const std::string& square) {
  const char l = f.letter;
  const int b = f.b, c = f.c;
  move_constant(c, "");
  put(3, 10, format("%c\xFD %c %d%c = %d", l, sign_char(b), mag(b), l, -c));
  if (b % 2 == 0) {
    const int quarter = b * b / 4;
    put(5, 5, format("Add %d\xFD to both sides:", mag(b) / 2));
    put(7, 10,
        format("%c\xFD %c %d%c + %d = %d + %d = %d", l, sign_char(b), mag(b), l, quarter, -c, quarter, quarter - c));
  } else {
    put(5, 5, format("Add (%d/2)\xFD to both sides:", mag(b)));
    put(7, 10,
        format("%c\xFD %c %d%c + %d/4 = %d + %d/4 = %d/4", l, sign_char(b), mag(b), l, b * b, -c, b * b, b * b - 4 * c));
  }
  write_square(square, "Write the left side as a perfect square:");
}

// The fractions of Steps 2 and 3 keep the denominators A, A² and 4A² as they arise; only the
// perfect square at the end is reduced.
void show_level_three(const SquareProblem& f, const std::string& square) {
  const char l = f.letter;
  const int a = f.a, b = f.b, c = f.c;
  const int g = gcd(a, c), c1 = mag(c) / g, a1 = a / g;
  const char s = sign_or_space(-c);
  const bool even = b % 2 == 0;
  const int h = even ? b * b / 4 : b * b, big_h = even ? a * a : 4 * a * a;
  const int t = h - (big_h / a) * c;
  // -C/A in lowest terms, with its sign or a blank before it.
  const std::string moved = a1 == 1 ? format("%c%d", s, c1) : format("%c%d/%d", s, c1, a1);

  move_constant(c, "Step 1. ");
  put(3, 10, format("%d%c\xFD %c %d%c = %d", a, l, sign_char(b), mag(b), l, -c));
  put(5, 5,
      format("Step 2. Divide both sides by %d:      %c\xFD %c (%d/%d)%c = %s", a, l, sign_char(b), mag(b), a, l,
             moved.c_str()));
  if (even)
    put(7, 5, format("Step 3. Add (%d/%d)\xFD to both sides of the equation:", mag(b) / 2, a));
  else
    put(7, 5, format("Step 3. Add (%d/%d)\xFD to both sides of the equation:", mag(b), 2 * a));
  put(9, 10,
      format("%c\xFD %c (%d/%d)%c + %d/%d = %s + %d/%d = %d/%d", l, sign_char(b), mag(b), a, l, h, big_h,
             moved.c_str(), h, big_h, t, big_h));
  write_square(square, "Step 4. Write the left side as a perfect square:");
}

}  // namespace

int solution_height(int) { return session.level == 1 ? kSolutionPage : 2 * kSolutionPage; }

void show_solution(int k) {
  const SquareProblem& f = square_problems[k];
  const Problem& problem = problem_set.problems[k];
  const std::string& square = problem.choices[problem.correct_choice][0];
  if (session.level == 1)
    show_level_one(f, square);
  else if (session.level == 2)
    show_level_two(f, square);
  else
    show_level_three(f, square);
}

}  // namespace topic63
