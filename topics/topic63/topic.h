// topic63: completing the square of a quadratic equation.
#pragma once

#include "shell/shell.h"

namespace topic63 {
inline constexpr TopicIdentity kIdentity{"topic63", " COMPLETING THE SQUARE ", 6, 3};
}  // namespace topic63

const TopicModule& topic63_module();
