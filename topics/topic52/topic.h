// topic52: systems of two linear equations in two variables, solved by addition (elimination).
#pragma once

#include "shell/shell.h"

namespace topic52 {
inline constexpr TopicIdentity kIdentity{"topic52", " SOLVING SYSTEMS OF LINEAR EQUATIONS BY ADDITION ", 5, 2};
}  // namespace topic52

const TopicModule& topic52_module();
