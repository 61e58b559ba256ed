// The statement that ends a worked solution: what kind of system it was and what its graphs
// look like, written into the current solution window.
#pragma once

#include <string>

#include "shell/shell.h"
#include "topics/shared/systems.h"

namespace topic52 {

// One solution (x, y): after the six steps, at the end of the long text.
void write_unique_closing(SolutionText& out, const std::string& x, const std::string& y);
// Dependent or inconsistent: right after Step 3, ending the short text.
void write_special_closing(SolutionText& out, SystemKind kind, const std::string& first_equation);

}  // namespace topic52
