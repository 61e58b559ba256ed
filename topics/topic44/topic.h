// topic44: the equation of a line in standard form, from its slope and y-intercept, its slope
// and a point, or two points.
#pragma once

#include "shell/shell.h"

namespace topic44 {
inline constexpr TopicIdentity kIdentity{"topic44", " THE EQUATION OF A LINE ", 4, 4};
}  // namespace topic44

const TopicModule& topic44_module();
