// Every answer the student gives, appended to "answers" in the student's folder as it is given
// (the line's fields: answer_line.h), with the mistake its choice models, so that a teacher can
// see why a student is stuck. Keeping an answer never stops or slows the session: a failure is
// counted and told on the error output when the program ends.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

inline constexpr const char* kAnswersFile = "answers";
inline constexpr const char* kAnswersRotated = "answers.1";  // the older answers, after a rotation
inline constexpr off_t kAnswersLimit = 1 << 20;               // bytes, about 12,000 answers

// Seconds on a steady clock, for how long an answer took; a test may replace it (null: the real one).
using StopwatchFunction = double (*)();
void set_answer_stopwatch(StopwatchFunction stopwatch);
double answer_stopwatch();

// The key of the mistake that choice `position` (0-based) of problem i models: "" for the
// correct choice, or where the topic names none.
std::string mistake_of(int i, int position);

// Appends the answer just given to problem i at try `attempt` (1 or 2), which took `seconds`.
void keep_answer(int i, int attempt, double seconds);

// "could not keep 3 answers in \"answers\": answers: No space left on device", or nothing.
std::optional<std::string> answers_not_kept();
void reset_answers_not_kept();
