// topic52 offers the shared systems' choices, built by their rules: their mistakes.
#pragma once

#include "topics/shared/system_mistakes.h"

namespace topic52 {

inline constexpr TopicMistakes kMistakes{"topic52", systems_mistakes::kNames, systems_mistakes::kRules};

}  // namespace topic52
