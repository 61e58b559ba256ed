// topic54: 2 x 2 determinants and systems of two linear equations solved by Cramer's rule.
#pragma once

#include "shell/shell.h"

namespace topic54 {
inline constexpr TopicIdentity kIdentity{"topic54", " DETERMINANTS AND CRAMER'S RULE ", 5, 4};
}  // namespace topic54

const TopicModule& topic54_module();
