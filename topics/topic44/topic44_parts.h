// The pieces the topic44 module is assembled from.
#pragma once

#include <optional>
#include <vector>

#include "shell/shell.h"
#include "shell/text_lines.h"

namespace topic44 {

// Where a set stands on the screen: the heading, the three boxes down the left side with their
// answers beside them, the choice window on the right, and the solution-screen header.
void use_line_round_layout(TopicModule& module);

inline constexpr int kSolutionPage = 12;  // rows of the solution window on view at a time

// One page for the slope-intercept and point-slope solutions, two for two points.
int solution_height(int k);
// The worked solution of problem k, by its kind, as texts of the solution window.
std::vector<TextLine> solution_lines(int k);
// Writes it into the current (solution) window.
void show_solution(int k);

inline constexpr int kHelpPage = 15;
inline constexpr int kHelpHeight = 30;
std::vector<TextLine> help_lines(int level);
// Opens the help window (not shown) with the text of the level, scrolled to its top.
HelpWindow open_help_text(int level);

std::optional<ClosingAdvice> closing_advice(int level);

}  // namespace topic44
