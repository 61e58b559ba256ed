// The pieces the topic41 module is assembled from.
#pragma once

#include "shell/shell.h"

namespace topic41 {

inline constexpr int kSolutionPage = 10;  // one page at every level
// The worked solution of problem k, by level and kind.
void write_solution(int k, SolutionText& out);

inline constexpr int kHelpPage = 8;
// Two pages at levels 1 and 2, three at level 3.
HelpText help();

}  // namespace topic41
