// topic53 offers the shared systems' choices, built by their rules: their mistakes.
#pragma once

#include "topics/shared/system_mistakes.h"

namespace topic53 {

inline constexpr TopicMistakes kMistakes{"topic53", systems_mistakes::kNames, systems_mistakes::kRules};

}  // namespace topic53
