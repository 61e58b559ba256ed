// The pieces the topic61 module is assembled from.
#pragma once

#include "shell/shell.h"

namespace topic61 {

inline constexpr int kSolutionPage = 12;  // rows of the solution window on view at a time
// The worked solution of problem k, by level and by the sign of k: two pages.
void write_solution(int k, SolutionText& out);

inline constexpr int kHelpRows = 30;
inline constexpr int kHelpPage = 15;
HelpText help();

}  // namespace topic61
