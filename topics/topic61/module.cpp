// topic61's module: boxes down the left with the four-line answers beside them, a choice window
// that shows one four-line choice at a time, the root-extraction problems, the worked
// solutions, the help screen and the closing advice.
#include "topics/shared/quadratics.h"
#include "topics/topic61/parts.h"
#include "topics/topic61/problems.h"
#include "topics/topic61/topic.h"

namespace topic61 {
namespace {

// Level 3 ends "finished" with the same advice one row higher and a third point.
ClosingAdvice advice(int level) {
  const int up = level == 3 ? 1 : 0;
  ClosingAdvice advice{level != 3,
                       {{10 - up, 8, "1. Read this material in your textbook. Study examples"},
                        {11 - up, 11, "in the textbook."},
                        {13 - up, 8, "2. It is important to simplify radical expressions in"},
                        {14 - up, 11, "order to obtain a correct answer. You might need to"},
                        {15 - up, 11, "review SIMPLIFYING RADICAL EXPRESSIONS."}}};
  if (level == 3) {
    advice.recommendations.push_back({16, 8, "3. Make sure you do the calculations correctly and"});
    advice.recommendations.push_back({17, 11, "watch the signs."});
  }
  return advice;
}

}  // namespace
}  // namespace topic61

const TopicModule& topic61_module() {
  using namespace topic61;
  static const TopicModule module{
      .identity = &kIdentity,
      .choice_count = kChoiceCount,
      .generate_set = generate_set,
      .heading = TextLines{{2, 8, "Solve equations:"}},
      .problem_boxes = down(Rect{4, 5, 8, 27}, 6),
      .problem_texts = {down(Place{6, 12}, 6), down(Place{6, 8}, 6), down(Place{6, 8}, 6)},
      .choice_windows = down(Rect{5, 48, 10, 73}, 5),
      // Every answer is four lines high: the choice window pages through the choices.
      .choice_window_rows = kChoiceCount * kChoiceLines,
      .choice_window_cols = 23,
      .selection = ChoiceSelection::page,
      .choice_places = ChoicePlaces{0, kChoiceLines, {{0, 5}}},
      .choice_labels = {{1, 1, "#1"}, {1 + kChoiceLines, 1, "#2"}, {1 + 2 * kChoiceLines, 1, "#3"},
                        {1 + 3 * kChoiceLines, 1, "#4"}},
      // Echoes and correct answers take four rows beside their box.
      .echoes = down(Place{4, 29}, 6),
      .marks = down(Place{7, 29}, 6),
      .cleared_before_retry = down(Rect{4, 29, 7, 45}, 6),
      .correct_answers = down(Place{4, 56}, 6),
      .solution_header = quadratic_solution_header(" Problem %d ", 10, 5, 27, kSolutionPage),
      .write_solution = write_solution,
      .help = help(),
      .closing_advice = {advice(1), advice(2), advice(3)},
  };
  return module;
}
