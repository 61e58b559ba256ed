/*
 * Supplies the fixed texts of the systems programs, the heading of a set and the closing advice,
 * each line with its row and column.
 */
#include "topics/shared/systems.h"

TextLines systems_heading() { return {{2, 1, "Solve the following systems:"}}; }

ByLevel<std::optional<ClosingAdvice>> systems_closing_advice() {
  // A numbered line starts in column 8 and its continuation in column 11, just past the number and
  // its blank. The row skipped between two recommendations, 13 here and 12 below, keeps them
  // apart.
  const ClosingAdvice interrupted{true,
                                  {{10, 8, "1. Study linear equations in one variable, especially,"},
                                   {11, 11, "the multiplication property of equality. You can use"},
                                   {12, 11, "Section 1.3 of this program for this purpose."},
                                   {14, 8, "2. Make sure you do the calculations correctly and watch the signs."},
                                   {15, 11, "It seems to me that you have made arithmetic mistakes."}}};
  const ClosingAdvice finished{false,
                               {{9, 8, "1. Dependent equations and inconsistent systems are"},
                                {10, 11, "important special cases. Use your textbook to study"},
                                {11, 11, "this material."},
                                {13, 8, "2. Make sure you do the calculations correctly and watch the signs."},
                                {14, 11, "Simple arithmetic mistakes could be a source of wrong answers."}}};
  return {interrupted, interrupted, finished};
}
