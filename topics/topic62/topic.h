// topic62: quadratic equations solved by factoring and the Zero Product Property.
#pragma once

#include "shell/shell.h"

namespace topic62 {
inline constexpr TopicIdentity kIdentity{"topic62", " SOLVING QUADRATIC EQUATIONS BY FACTORING ", 6, 2};
}  // namespace topic62

const TopicModule& topic62_module();
