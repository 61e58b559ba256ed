// What each of the four wrong choices of a system models (the shared systems' choices, which
// the substitution and addition programs pose). The wrong values are built with S = a1·b2 + a2·b1, the
// determinant with + in place of -. The variant of a rule is the system's kind (1 unique,
// 2 dependent, 3 inconsistent; always 1 at levels 1 and 2).
#pragma once

#include "shell/mistakes.h"

namespace systems_mistakes {

inline constexpr Mistake kNames[] = {
    {"plus-for-minus-x", "+ for - when combining; x's numerator too"},
    {"plus-for-minus-y-x-sign", "+ for - in y's numerator; x's sign changed"},
    {"plus-for-minus-x-y-sign", "+ for - in x's numerator; y's sign changed"},
    {"plus-for-minus-y", "+ for - when combining; y's numerator too"},
    {"dependent-for-unique", "one solution called dependent"},
    {"inconsistent-for-unique", "one solution called inconsistent"},
    {"values-for-dependent", "values given for dependent equations"},
    {"inconsistent-for-dependent", "dependent equations called inconsistent"},
    {"values-for-inconsistent", "values given for an inconsistent system"},
    {"dependent-for-inconsistent", "an inconsistent system called dependent"},
};

// Choices 1 to 4 after the correct one: (Sx/S, Dy/S), (-Dx/S, Sy/S), (Sx/S, -Dy/S), (Dx/S, Sy/S),
// with the dependent and inconsistent answers in place of some at level 3.
inline constexpr MistakeRule kRules[] = {
    {1, 1, {"plus-for-minus-x", "plus-for-minus-y-x-sign", "plus-for-minus-x-y-sign", "plus-for-minus-y"}},
    {2, 1, {"plus-for-minus-x", "plus-for-minus-y-x-sign", "plus-for-minus-x-y-sign", "plus-for-minus-y"}},
    {3, 1, {"plus-for-minus-x", "dependent-for-unique", "inconsistent-for-unique", "plus-for-minus-y"}},
    {3, 2, {"values-for-dependent", "values-for-dependent", "inconsistent-for-dependent", "values-for-dependent"}},
    {3, 3,
     {"values-for-inconsistent", "values-for-inconsistent", "dependent-for-inconsistent", "values-for-inconsistent"}},
};

}  // namespace systems_mistakes
