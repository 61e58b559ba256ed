/*
 * Turns an answer on the screen into one line of the student's log and remembers what could not be
 * written. keep_answer reads the shared session and problem_set, so it must run while they still
 * hold the answered problem, and asks mistake_of for the key. A failed append only raises a
 * counter, which answers_not_kept words as a message.
 */
#include "shell/answers.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/files/folder.h"
#include "shell/answer_line.h"
#include "shell/arith.h"
#include "shell/mistakes.h"
#include "shell/shell.h"

namespace {

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
StopwatchFunction stopwatch = nullptr;

int not_kept = 0;
std::string first_error;

}  // namespace

void set_answer_stopwatch(StopwatchFunction s) { stopwatch = s; }
double answer_stopwatch() { return stopwatch ? stopwatch() : steady_seconds(); }

std::string mistake_of(int i, int position) {
  const TopicModule& t = topic();
  const Problem& p = problem_set.problems[i];
  const int n = t.choice_count;
  // Steps from the correct choice to this one, wrapping round; the added n keeps the remainder
  // from being negative. With 5 choices, correct 3 and position 1, -2 becomes 3.
  const int k = ((position - p.correct_choice) % n + n) % n;
  if (k == 0 || !t.mistakes) return "";
  return t.mistakes->key(session.level, t.mistake_variant ? t.mistake_variant(i) : 0, k);
}

void keep_answer(int i, int attempt, double seconds) {
  const TopicModule& t = topic();
  const Problem& p = problem_set.problems[i];
  AnswerLine a;
  a.when = read_clock();
  a.chapter = t.chapter();
  a.section = t.section();
  a.level = session.level;
  a.set_number = session.set_number;
  a.problem = i + 1;
  a.attempt = attempt;
  a.problem_text = problem_in_short(p.lines);
  a.chosen = p.chosen_choice + 1;
  a.correct = p.correct_choice + 1;
  a.mistake = mistake_of(i, p.chosen_choice);
  // A negative time counts as 0, and halves round up: 2.5 gives 3.
  a.seconds = static_cast<int>(std::lround(std::max(0.0, seconds)));
  const platform::LogRules rules{kAnswersHeader, kAnswersRotated, kAnswersLimit};
  if (auto e = platform::Folder::current().append_to_log(kAnswersFile, format_answer_line(a), rules)) {
    // Only the first reason is kept; later failures just add to the count.
    if (not_kept++ == 0) first_error = *e;
  }
}

std::optional<std::string> answers_not_kept() {
  if (not_kept == 0) return std::nullopt;
  return "could not keep " + std::to_string(not_kept) + (not_kept == 1 ? " answer" : " answers") + " in \"" +
         kAnswersFile + "\": " + first_error;
}

void reset_answers_not_kept() {
  not_kept = 0;
  first_error.clear();
}
