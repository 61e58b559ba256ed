// What each wrong choice of topic41 models, in the order the generator builds the choices
// after the correct one.
#pragma once

#include "shell/mistakes.h"

namespace topic41 {

inline constexpr Mistake kMistakeNames[] = {
    {"first-sign", "sign of the first coordinate changed"},
    {"second-sign", "sign of the second coordinate changed"},
    {"both-signs", "signs of both coordinates changed"},
    {"answer-sign", "sign of the answer changed"},
    {"term-sign-kept", "known term moved across with its sign kept"},
    {"term-sign-kept-answer-sign", "term's sign kept, and the answer's changed"},
};

// Levels 1 and 2: (-X, Y), (X, -Y), (-X, -Y). Level 3, the missing coordinate: its negative,
// the other term added instead of taken away, and both.
inline constexpr MistakeRule kMistakeRules[] = {
    {1, 0, {"first-sign", "second-sign", "both-signs"}},
    {2, 0, {"first-sign", "second-sign", "both-signs"}},
    {3, 0, {"answer-sign", "term-sign-kept", "term-sign-kept-answer-sign"}},
};

inline constexpr TopicMistakes kMistakes{"topic41", kMistakeNames, kMistakeRules};

}  // namespace topic41
