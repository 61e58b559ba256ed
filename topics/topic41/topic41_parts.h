// The pieces the topic41 module is assembled from.
#pragma once

#include <optional>

#include "shell/shell.h"

namespace topic41 {

// Where a set stands on the screen: the heading, the three boxes side by side, the choice
// window under its problem, echoes, marks and correct answers, and the solution-screen header.
void use_ordered_pair_round_layout(TopicModule& module);

inline constexpr int kSolutionRows = 10;  // one page at every level
inline constexpr int kSolutionTop = 10;   // the solution window's top row

int solution_height(int k);
// The worked solution of problem k into the current window, by level and kind.
void show_solution(int k);

inline constexpr int kHelpPage = 8;
// 16 rows at levels 1 and 2, 24 at level 3.
int help_height(int level);
// Opens the help window (not shown) with the text of the level, scrolled to its top.
HelpWindow open_help_text(int level);

std::optional<ClosingAdvice> closing_advice(int level);

}  // namespace topic41
