// What each wrong choice of topic63 models, in the order the generator builds the choices after
// the correct one (next, second, third).
#pragma once

#include "shell/mistakes.h"

namespace topic63 {

inline constexpr Mistake kMistakeNames[] = {
    {"whole-coefficient", "whole coefficient taken, not its half"},
    {"half-sign", "sign inside the square changed"},
    {"whole-coefficient-and-sign", "whole coefficient, and the sign changed"},
    {"constant-sign-kept", "constant moved across with its sign kept"},
    {"whole-coefficient-and-constant-sign", "whole coefficient, constant's sign kept"},
};

// Level 1: B for B/2, the sign of B/2 changed, both. Levels 2 and 3: B/A for B/(2A), the
// constant taken across with its sign, both.
inline constexpr MistakeRule kMistakeRules[] = {
    {1, 0, {"whole-coefficient", "half-sign", "whole-coefficient-and-sign"}},
    {2, 0, {"whole-coefficient", "constant-sign-kept", "whole-coefficient-and-constant-sign"}},
    {3, 0, {"whole-coefficient", "constant-sign-kept", "whole-coefficient-and-constant-sign"}},
};

inline constexpr TopicMistakes kMistakes{"topic63", kMistakeNames, kMistakeRules};

}  // namespace topic63
