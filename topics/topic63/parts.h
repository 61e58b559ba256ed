// The pieces the topic63 module is assembled from.
#pragma once

#include "shell/shell.h"

namespace topic63 {

inline constexpr int kSolutionPage = 12;  // rows of the solution window on view at a time
// The worked completion of problem k: one page at level 1, two at levels 2 and 3.
void write_solution(int k, SolutionText& out);

inline constexpr int kHelpRows = 30;
inline constexpr int kHelpPage = 15;
// The four steps and the example of the level.
HelpText help();

}  // namespace topic63
