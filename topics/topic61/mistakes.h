// What each wrong choice of topic61 models, in the order the generator builds the choices after
// the correct one (next, second, third). Variant 0: a right side of at least 0 (roots to
// find); 1: a negative one (no solution).
#pragma once

#include "shell/mistakes.h"

namespace topic61 {

inline constexpr Mistake kMistakeNames[] = {
    {"one-root-only", "a root without its \u00b1"},
    {"constant-sign-kept", "constant moved across with its sign kept"},
    {"no-solution-for-positive", "no solution said for a positive right side"},
    {"root-of-negative", "root taken of a negative number"},
    {"root-of-negative-single", "one root taken of a negative number"},
    {"root-of-negative-constant-sign", "root of a negative, constant's sign kept"},
};

inline constexpr MistakeRule kMistakeRules[] = {
    {1, 0, {"one-root-only", "one-root-only", "no-solution-for-positive"}},
    {1, 1, {"root-of-negative-single", "root-of-negative-single", "root-of-negative"}},
    {2, 0, {"one-root-only", "constant-sign-kept", "no-solution-for-positive"}},
    {2, 1, {"root-of-negative-single", "root-of-negative-constant-sign", "root-of-negative"}},
    {3, 0, {"one-root-only", "constant-sign-kept", "no-solution-for-positive"}},
    {3, 1, {"root-of-negative-single", "root-of-negative-constant-sign", "root-of-negative"}},
};

inline constexpr TopicMistakes kMistakes{"topic61", kMistakeNames, kMistakeRules};

}  // namespace topic61
