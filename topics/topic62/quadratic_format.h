// The text of a quadratic A·L² + B·L + C the way both quadratic programs print it: a zero term
// left out, a linear coefficient of 1 or -1 shown as the sign alone, the signs of the later
// terms standing apart from their magnitudes. topic63 links these.
#pragma once

#include <string>

std::string format_quadratic(int a, int b, int c, char letter);
// The quadratic followed by " = 0".
std::string format_quadratic_equation(int a, int b, int c, char letter);
