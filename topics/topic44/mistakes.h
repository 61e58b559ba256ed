// What each wrong choice of topic44 models, in the order the generator builds the choices
// after the correct one (next, second, third).
#pragma once

#include "shell/mistakes.h"

namespace topic44 {

inline constexpr Mistake kMistakeNames[] = {
    {"coefficients-swapped", "x and y coefficients swapped"},
    {"x-term-sign-kept", "x term moved across with its sign kept"},
    {"swapped-and-x-term-sign", "coefficients swapped, x term's sign kept"},
    {"point-x-sign", "x of the point taken with the wrong sign"},
    {"swapped-and-point-x-sign", "coefficients swapped, point's x sign wrong"},
    {"x-coefficient-sign", "sign of the x coefficient changed"},
    {"y-coefficient-sign", "sign of the y coefficient changed"},
    {"both-coefficient-signs", "signs of both coefficients changed"},
};

// Level 1: b and -a swapped, the slope's sign kept on the left, both. Level 2: swapped, the
// point's x with the wrong sign in the constant, both. Level 3: a difference taken the wrong
// way round in the x coefficient, the y coefficient, both.
inline constexpr MistakeRule kMistakeRules[] = {
    {1, 0, {"coefficients-swapped", "x-term-sign-kept", "swapped-and-x-term-sign"}},
    {2, 0, {"coefficients-swapped", "point-x-sign", "swapped-and-point-x-sign"}},
    {3, 0, {"x-coefficient-sign", "y-coefficient-sign", "both-coefficient-signs"}},
};

inline constexpr TopicMistakes kMistakes{"topic44", kMistakeNames, kMistakeRules};

}  // namespace topic44
