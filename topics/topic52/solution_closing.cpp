/*
 * Writes the closing statement of a worked solution at fixed rows of the text that already holds
 * the steps. write_solution calls one of the two functions: a nonzero determinant leads to rows 62
 * to 71, below the check of Step 6, and a zero one to rows 25 to 35, directly below Step 3.
 */
#include "topics/topic52/solution_closing.h"

#include "shell/arith.h"

namespace topic52 {

void write_unique_closing(SolutionText& out, const std::string& x, const std::string& y) {
  const std::string pair = format("(%s,%s)", x.c_str(), y.c_str());
  out.put(62, 5, "This system provides an example of");
  out.put(62, 40, "independent equations.", Ink::highlight);
  out.put(64, 5, "The graphs of the equations cross in exactly one point");
  out.put(66, 5, pair, Ink::highlight);
  // The pair varies in length, so the sentence starts one blank after it: "(1,-2)" fills columns 5
  // to 10 and the text begins at 12.
  out.put(66, 6 + static_cast<int>(pair.size()), "which represents a solution of the system.");
  out.put(68, 5, "You can find more examples in your textbook.");
  out.put(71, 60, "end...");
}

void write_special_closing(SolutionText& out, SystemKind kind, const std::string& first_equation) {
  out.put(25, 5, "This system provides an example of");
  if (kind == kDependentSystem) {
    out.put(25, 40, "dependent equations.", Ink::highlight);
    out.put(27, 5, "The graphs of the equations are the same line");
    out.put(29, 23, first_equation, Ink::highlight);
  } else {
    out.put(25, 40, "an");
    out.put(25, 43, "inconsistent system.", Ink::highlight);
    out.put(27, 5, "The graphs of the equations are parallel lines and");
    out.put(29, 5, "there is no solution for the system.");
  }
  out.put(31, 5, "You can find more examples in your textbook.");
  out.put(35, 60, "end...");
}

}  // namespace topic52
