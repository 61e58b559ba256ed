// topic41: which ordered pair solves a linear equation in two variables, and the missing
// coordinate of a solution.
#pragma once

#include "shell/shell.h"

namespace topic41 {
inline constexpr TopicIdentity kIdentity{"topic41", " SOLUTIONS OF A LINEAR EQUATION IN TWO VARIABLES ", 4, 1};
}  // namespace topic41

const TopicModule& topic41_module();
