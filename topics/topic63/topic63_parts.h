// The pieces the topic63 module is assembled from.
#pragma once

#include <optional>

#include "shell/shell.h"

namespace topic63 {

// The set screen: the two-line heading and the reverse-video set counter, boxes down the left,
// answers beside them, the choice window at the right.
void use_square_round_layout(TopicModule& module);

inline constexpr int kSolutionPage = 12;  // rows of the solution window on view at a time
// One page at level 1, two at levels 2 and 3.
int solution_height(int k);
// The worked completion of problem k into the current window.
void show_solution(int k);

inline constexpr int kHelpRows = 30;
inline constexpr int kHelpPage = 15;
// Opens the help window (not shown) with the four steps and the example of the level.
HelpWindow open_help_text(int level);

std::optional<ClosingAdvice> closing_advice(int level);

}  // namespace topic63
