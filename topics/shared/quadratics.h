// What the quadratic-equation programs share: the text of a quadratic A·L² + B·L + C the way
// they print it (a zero term left out, a linear coefficient of 1 or -1 shown as the sign alone,
// the signs of the later terms standing apart from their magnitudes), and the header of their
// solution screens.
#pragma once

#include <string>

#include "shell/shell.h"

std::string format_quadratic(int a, int b, int c, char letter);
// The quadratic followed by " = 0".
std::string format_quadratic_equation(int a, int b, int c, char letter);

// The solution screen of a quadratic: the box at the top left titled `box_title` (its "%d" the
// problem's number), the equation in it from column `level1_col` at level 1 (shorter
// equations) and `col` at levels 2 and 3, the three explaining lines from column `texts_col`,
// and below them the solution window of `page` visible rows.
ByLevel<SolutionHeader> quadratic_solution_header(const char* box_title, int level1_col, int col, int texts_col,
                                                  int page);
