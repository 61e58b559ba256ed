// The pieces the topic54 module is assembled from.
#pragma once

#include "shell/shell.h"

namespace topic54 {

inline constexpr int kSolutionPage = 11;  // rows of the solution window on view at a time
// The worked solution of problem k, by level and kind.
void write_solution(int k, SolutionText& out);

inline constexpr int kHelpPage = 15;
// One page at level 1, two at level 2, three at level 3.
HelpText help();

}  // namespace topic54
