#include "topics/topic52/solution_closing.h"

#include "shell/arith.h"
#include "topics/topic52/addition_parts.h"

void write_unique_closing(const std::string& x, const std::string& y) {
  const std::string pair = format("(%s,%s)", x.c_str(), y.c_str());
  win_print_at(62, 5, "This system provides an example of");
  win_print_at_attr(62, 40, "independent equations.", addition_colours::highlight());
  win_print_at(64, 5, "The graphs of the equations cross in exactly one point");
  win_print_at_attr(66, 5, pair.c_str(), addition_colours::highlight());
  win_print_at(66, 6 + static_cast<int>(pair.size()), "which represents a solution of the system.");
  win_print_at(68, 5, "You can find more examples in your textbook.");
  win_print_at(71, 60, "end...");
}

void write_special_closing(SystemKind kind, const std::string& first_equation) {
  win_print_at(25, 5, "This system provides an example of");
  if (kind == kDependentSystem) {
    win_print_at_attr(25, 40, "dependent equations.", addition_colours::highlight());
    win_print_at(27, 5, "The graphs of the equations are the same line");
    win_print_at_attr(29, 23, first_equation.c_str(), addition_colours::highlight());
  } else {
    win_print_at(25, 40, "an");
    win_print_at_attr(25, 43, "inconsistent system.", addition_colours::highlight());
    win_print_at(27, 5, "The graphs of the equations are parallel lines and");
    win_print_at(29, 5, "there is no solution for the system.");
  }
  win_print_at(31, 5, "You can find more examples in your textbook.");
  win_print_at(35, 60, "end...");
}
