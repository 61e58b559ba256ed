// topic61: quadratic equations solved by extracting square roots, with radical answers.
#pragma once

#include "shell/shell.h"

namespace topic61 {
inline constexpr TopicIdentity kIdentity{"topic61", " SOLVING QUADRATIC EQUATIONS BY ROOT EXTRACTION ", 6, 1};
}  // namespace topic61

const TopicModule& topic61_module();
