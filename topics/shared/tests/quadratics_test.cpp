/*
 * Checks the quadratic and its equation form against a table of expected texts, all with the
 * letter y.
 */
#include <gtest/gtest.h>

#include "topics/shared/quadratics.h"

namespace {

// The sixteen shapes: leading coefficient 1 or not, linear coefficient 0, 1, -1 or other,
// constant 0 or not.
TEST(QuadraticFormat, EveryShapeOfTheThreeTerms) {
  struct Case {
    int a, b, c;
    const char* text;
  };
  // The \xFD byte must be followed by a blank or the end of the string here: a hex escape takes in
  // every hex digit after it, so a digit or a letter a to f would change the byte.
  const Case cases[] = {
      {1, 0, 0, "y\xFD"},
      {1, 0, -9, "y\xFD - 9"},
      {1, 1, 0, "y\xFD + y"},
      {1, 1, 6, "y\xFD + y + 6"},
      {1, -1, 0, "y\xFD - y"},
      {1, -1, -6, "y\xFD - y - 6"},
      {1, 12, 0, "y\xFD + 12y"},
      {1, -5, 6, "y\xFD - 5y + 6"},
      {4, 0, 0, "4y\xFD"},
      {4, 0, 25, "4y\xFD + 25"},
      {6, 1, 0, "6y\xFD + y"},
      {6, 1, -15, "6y\xFD + y - 15"},
      {6, -1, 0, "6y\xFD - y"},
      {6, -1, -2, "6y\xFD - y - 2"},
      {12, -30, 0, "12y\xFD - 30y"},
      {25, -90, -3, "25y\xFD - 90y - 3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_quadratic(c.a, c.b, c.c, 'y'), c.text);
    EXPECT_EQ(format_quadratic_equation(c.a, c.b, c.c, 'y'), std::string(c.text) + " = 0");
  }
}

}  // namespace
