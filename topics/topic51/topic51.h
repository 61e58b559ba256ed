// topic51: systems of two linear equations in two variables, solved by graphing.
#pragma once

#include <span>

#include "graphics/graphics.h"
#include "shell/shell.h"

const TopicModule& topic51_module();

// The help text: two pages of lines.
std::span<const GraphTextLine> graphing_help_lines();
inline constexpr int16_t kHelpPages = 2;

// The worked solution of problem k, one step at a time, on the prepared solution screen.
void show_graphing_solution(int k);
// The point (u, v) of a solution marked on the plane: segments to both axes and the labels.
void mark_solution_point(int u, int v);
