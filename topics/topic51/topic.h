// topic51: systems of two linear equations in two variables, solved by graphing.
#pragma once

#include "shell/shell.h"

namespace topic51 {
inline constexpr TopicIdentity kIdentity{"topic51", " SOLVING SYSTEMS OF LINEAR EQUATIONS BY GRAPHING ", 5, 1};
}  // namespace topic51

const TopicModule& topic51_module();
