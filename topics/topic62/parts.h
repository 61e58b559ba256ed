// The pieces the topic62 module is assembled from.
#pragma once

#include "shell/shell.h"

namespace topic62 {

inline constexpr int kSolutionPage = 12;  // rows of the solution window on view at a time
// The worked solution of problem k, two pages at every level: factor, set each factor to 0.
void write_solution(int k, SolutionText& out);

inline constexpr int kHelpRows = 22;
inline constexpr int kHelpPage = 11;
HelpText help();

}  // namespace topic62
