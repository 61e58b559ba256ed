// What each wrong choice of topic51 models. The variant of a rule is the problem's graph type
// (0 at level 1, 1 to 3 at level 2, 4 to 6 at level 3); the keys follow the slots after the
// correct one.
#pragma once

#include "shell/mistakes.h"

namespace topic51 {

inline constexpr Mistake kMistakeNames[] = {
    {"x-sign", "sign of x read off wrong"},
    {"y-sign", "sign of y read off wrong"},
    {"both-signs", "signs of x and y read off wrong"},
    {"dependent-for-unique", "crossing lines called dependent"},
    {"inconsistent-for-unique", "crossing lines called inconsistent"},
    {"point-for-dependent", "one point given for dependent equations"},
    {"inconsistent-for-dependent", "the same line twice called inconsistent"},
    {"point-for-inconsistent", "a point given for parallel lines"},
    {"dependent-for-inconsistent", "parallel lines called dependent"},
};

inline constexpr MistakeRule kMistakeRules[] = {
    {1, 0, {"x-sign", "y-sign", "both-signs"}},
    {2, 1, {"dependent-for-unique", "y-sign", "inconsistent-for-unique"}},
    {2, 2, {"point-for-dependent", "inconsistent-for-dependent", "point-for-dependent"}},
    {2, 3, {"point-for-inconsistent", "dependent-for-inconsistent", "point-for-inconsistent"}},
    {3, 4, {"inconsistent-for-unique", "y-sign", "dependent-for-unique"}},
    {3, 5, {"point-for-dependent", "inconsistent-for-dependent", "point-for-dependent"}},
    {3, 6, {"point-for-inconsistent", "dependent-for-inconsistent", "point-for-inconsistent"}},
};

inline constexpr TopicMistakes kMistakes{"topic51", kMistakeNames, kMistakeRules};

}  // namespace topic51
