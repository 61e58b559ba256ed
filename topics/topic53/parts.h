// The pieces the topic53 module is assembled from.
#pragma once

#include "shell/shell.h"

namespace topic53 {

// The worked solution of problem k, by level and kind.
void write_solution(int k, SolutionText& out);

inline constexpr int kHelpPage = 12;
inline constexpr int kHelpRows = 48;
HelpText help();

}  // namespace topic53
