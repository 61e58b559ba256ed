// The pieces the topic53 module is assembled from.
#pragma once

#include "shell/shell.h"

namespace topic53 {

inline constexpr int kHelpPage = 12;
inline constexpr int kHelpHeight = 48;

// 39 rows, or 26 for the shorter solution of a dependent or inconsistent system at level 3.
int solution_height(int k);
// The worked solution of problem k into the current window, by level and kind.
void show_solution(int k);
// Opens the help window (not shown) with the text of the level, scrolled to its top.
HelpWindow open_help_text(int level);

}  // namespace topic53
