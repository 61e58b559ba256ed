/*
 * Writes a quadratic as text, term by term, and lays out the header of its solution screens.
 */
#include "topics/shared/quadratics.h"

#include <cstdlib>

#include "shell/arith.h"

std::string format_quadratic(int a, int b, int c, char letter) {
  // The leading coefficient is printed unless it is 1 (the generators never make it -1).
  std::string text = a == 1 ? format("%c\xFD", letter) : format("%d%c\xFD", a, letter);
  if (b == 1)
    text += format(" + %c", letter);
  else if (b == -1)
    text += format(" - %c", letter);
  else if (b != 0)
    text += format(" %c %d%c", sign_char(b), std::abs(b), letter);
  // The sign is printed apart, so the number must be its magnitude: -9 becomes " - 9".
  if (c != 0) text += format(" %c %d", sign_char(c), std::abs(c));
  return text;
}

std::string format_quadratic_equation(int a, int b, int c, char letter) {
  return format_quadratic(a, b, c, letter) + " = 0";
}

ByLevel<SolutionHeader> quadratic_solution_header(const char* box_title, int level1_col, int col, int texts_col,
                                                  int page) {
  SolutionHeader h;
  h.box = Rect{1, 2, 5, 24};
  h.box_title = box_title;
  h.problem_text = Place{3, col};
  h.texts = three_line_explanation(2, texts_col);
  h.window_top = 8;
  h.visible_rows = page;
  // Level 1 differs from the other levels in the equation's column alone, so the copy is taken
  // after the shared fields are set.
  SolutionHeader first = h;
  first.problem_text.col = level1_col;
  return {first, h, h};
}
