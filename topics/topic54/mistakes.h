// What each wrong choice of topic54 models, in the order the generator builds the choices after
// the correct one. The variant of a level-3 rule is the system's kind (0 unique, 1 dependent,
// 2 inconsistent); levels 1 and 2 have one.
#pragma once

#include "shell/mistakes.h"

namespace topic54 {

inline constexpr Mistake kMistakeNames[] = {
    {"plus-for-minus-negated", "+ for - between the products, sign changed"},
    {"plus-for-minus", "+ for - between the products"},
    {"products-reversed", "products subtracted in the wrong order"},
    {"values-swapped", "x and y values swapped"},
    {"x-sign", "sign of x changed"},
    {"swapped-and-x-sign", "values swapped, x's sign changed"},
    {"dependent-for-unique", "one solution called dependent"},
    {"inconsistent-for-unique", "one solution called inconsistent"},
    {"values-for-dependent", "values given for dependent equations"},
    {"inconsistent-for-dependent", "dependent equations called inconsistent"},
    {"values-for-inconsistent", "values given for an inconsistent system"},
    {"dependent-for-inconsistent", "an inconsistent system called dependent"},
};

// Level 1: -(a1·b2 + b1·a2), a1·b2 + b1·a2, -D. Level 2: (Dy/D, Dx/D), (-Dx/D, Dy/D),
// (-Dy/D, Dx/D). Level 3: the special answers, and value pairs made with the + determinants.
inline constexpr MistakeRule kMistakeRules[] = {
    {1, 0, {"plus-for-minus-negated", "plus-for-minus", "products-reversed"}},
    {2, 0, {"values-swapped", "x-sign", "swapped-and-x-sign"}},
    {3, 0, {"dependent-for-unique", "x-sign", "inconsistent-for-unique"}},
    {3, 1, {"values-for-dependent", "values-for-dependent", "inconsistent-for-dependent"}},
    {3, 2, {"values-for-inconsistent", "values-for-inconsistent", "dependent-for-inconsistent"}},
};

inline constexpr TopicMistakes kMistakes{"topic54", kMistakeNames, kMistakeRules};

}  // namespace topic54
