// topic53: systems of two linear equations in two variables, solved by substitution.
#pragma once

#include "shell/shell.h"

namespace topic53 {
inline constexpr TopicIdentity kIdentity{"topic53", " SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION ", 5, 3};
}  // namespace topic53

const TopicModule& topic53_module();
