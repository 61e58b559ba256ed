// What each wrong choice of topic62 models, in the order the generator builds the choices after
// the correct one (next, second, third).
#pragma once

#include "shell/mistakes.h"

namespace topic62 {

inline constexpr Mistake kMistakeNames[] = {
    {"factor-set-to-one", "common factor set equal to 1, not 0"},
    {"root-sign-kept", "sign of the root not changed"},
    {"factor-set-to-one-and-root-sign", "factor set to 1, and the root's sign kept"},
    {"second-sign-kept", "sign of the second factor's constant kept"},
    {"first-sign-kept", "sign of the first factor's constant kept"},
    {"both-signs-kept", "signs of both factors' constants kept"},
};

// Level 1: the root 1/g of the common factor set to 1, the root B/A, both. Levels 2 and 3: a
// root with the sign of its factor's constant kept, in the second factor, the first, both.
inline constexpr MistakeRule kMistakeRules[] = {
    {1, 0, {"factor-set-to-one", "root-sign-kept", "factor-set-to-one-and-root-sign"}},
    {2, 0, {"second-sign-kept", "first-sign-kept", "both-signs-kept"}},
    {3, 0, {"second-sign-kept", "first-sign-kept", "both-signs-kept"}},
};

inline constexpr TopicMistakes kMistakes{"topic62", kMistakeNames, kMistakeRules};

}  // namespace topic62
