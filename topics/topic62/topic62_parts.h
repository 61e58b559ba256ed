// The pieces the topic62 module is assembled from.
#pragma once

#include <optional>

#include "shell/shell.h"

namespace topic62 {

// The set screen: boxes down the left, answers beside them, the choice window at the right.
void use_factoring_round_layout(TopicModule& module);

inline constexpr int kSolutionRows = 24;   // two pages at every level
inline constexpr int kSolutionPage = 12;   // rows of the solution window on view at a time
int solution_height(int k);
// The worked solution of problem k into the current window: factor, set each factor to 0.
void show_solution(int k);

inline constexpr int kHelpRows = 22;
inline constexpr int kHelpPage = 11;
// Opens the help window (not shown) with the method and the example of the level.
HelpWindow open_help_text(int level);

std::optional<ClosingAdvice> closing_advice(int level);

}  // namespace topic62
