// The pieces the topic54 module is assembled from.
#pragma once

#include <optional>

#include "shell/shell.h"

namespace topic54 {

// Where a set stands on the screen: the heading, the three boxes side by side, the choice
// window under its problem, echoes, marks and correct answers, and the solution-screen header.
void use_cramer_round_layout(TopicModule& module);

inline constexpr int kSolutionPage = 11;  // rows of the solution window on view at a time
inline constexpr int kReverseVideo = 0x70;

// 11 rows for a determinant, 33 for Cramer's rule, 22 for a system whose determinant is zero.
int solution_height(int k);
// The worked solution of problem k into the current window, by level and kind.
void show_solution(int k);

inline constexpr int kHelpPage = 15;
// The help text has one page at level 1, two at level 2, three at level 3.
int help_height(int level);
// Opens the help window (not shown) with the text of the level, scrolled to its top.
HelpWindow open_help_text(int level);

std::optional<ClosingAdvice> closing_advice(int level);

}  // namespace topic54
