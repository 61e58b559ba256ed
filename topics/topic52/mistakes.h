// topic52 offers the choices of topic53's systems, built by the same rules: the same mistakes.
#pragma once

#include "topics/topic53/mistakes.h"

namespace topic52 {

inline constexpr TopicMistakes kMistakes{"topic52", topic53::kMistakeNames, topic53::kMistakeRules};

}  // namespace topic52
