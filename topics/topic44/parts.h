// The pieces the topic44 module is assembled from.
#pragma once

#include "shell/shell.h"

namespace topic44 {

inline constexpr int kSolutionPage = 12;  // rows of the solution window on view at a time

// The worked solution of problem k, by its kind: one page for the slope-intercept and
// point-slope solutions, two for two points.
TextLines solution_lines(int k);
void write_solution(int k, SolutionText& out);

inline constexpr int kHelpPage = 15;
inline constexpr int kHelpRows = 30;
TextLines help_lines(int level);
HelpText help();

}  // namespace topic44
