// The pieces the topic61 module is assembled from.
#pragma once

#include <optional>

#include "shell/shell.h"

namespace topic61 {

// Where a set stands on the screen: boxes down the left, four-line answers beside them, and a
// choice window that shows one four-line choice at a time.
void use_root_round_layout(TopicModule& module);

inline constexpr int kSolutionHeight = 24;
inline constexpr int kSolutionPage = 12;  // rows of the solution window on view at a time
// The worked solution of problem k into the current window, by level and by the sign of k.
void show_solution(int k);

inline constexpr int kHelpHeight = 30;
inline constexpr int kHelpPage = 15;
// Opens the help window (not shown) with the text of the level, scrolled to its top.
HelpWindow open_help_text(int level);

std::optional<ClosingAdvice> closing_advice(int level);

}  // namespace topic61
