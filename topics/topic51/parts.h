// The pieces the topic51 module is assembled from.
#pragma once

#include "shell/shell.h"

namespace topic51 {

// The worked solution of problem k, drawn one step at a time on the prepared solution screen.
void draw_solution(int k);

inline constexpr int kHelpPage = 14;  // the rows the help window shows
HelpText help();

}  // namespace topic51
