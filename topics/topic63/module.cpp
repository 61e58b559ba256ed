// topic63's module: the two-line heading and the reverse-video set counter, boxes down the left
// with the answers beside them, the choice window at the right, the equations and their
// completed squares, the worked completions, the help screen and the closing advice.
#include "topics/shared/quadratics.h"
#include "topics/topic63/parts.h"
#include "topics/topic63/problems.h"
#include "topics/topic63/topic.h"

namespace topic63 {
namespace {

ClosingAdvice advice(int level) {
  if (level == 1)
    return {true,
            {{10, 8, "1. Study the addition property of equations."},
             {13, 8, "2. It is important to understand the square of the sum formula."}}};
  return {level == 2,
          {{10, 8, "1. Study the addition property of equations."},
           {12, 8, "2. It is important to understand the square of the sum formula."},
           {14, 8, "3. Make sure you work with fractions correctly and watch the signs."},
           {15, 11, "It seems that you have made arithmetic mistakes."}}};
}

}  // namespace
}  // namespace topic63

const TopicModule& topic63_module() {
  using namespace topic63;
  static const TopicModule module{
      .identity = &kIdentity,
      .choice_count = kChoiceCount,
      .generate_set = generate_set,
      .set_counter = {1, 30},
      .set_counter_reverse = true,
      .heading = TextLines{{1, 4, "Complete the square in"}, {2, 4, "each of the following:"}},
      .problem_boxes = down(Rect{4, 4, 8, 26}, 6),
      // The short equations of level 1 stand indented in their box.
      .problem_texts = {down(Place{6, 10}, 6), down(Place{6, 8}, 6), down(Place{6, 8}, 6)},
      .choice_windows = {{{5, 48, 12, 76}, {10, 48, 17, 76}, {14, 48, 21, 76}}},
      .choice_places = ChoicePlaces{1, 1, {{0, 3}}},
      .echoes = down(Place{6, 28}, 6),
      .marks = down(Place{7, 28}, 6),
      .cleared_before_retry = down(Rect{5, 28, 7, 50}, 6),
      .correct_label = {2, 55},
      .correct_answers = down(Place{6, 54}, 6),
      .solution_header = quadratic_solution_header("Problem %d", 8, 6, 28, kSolutionPage),
      .write_solution = write_solution,
      .help = help(),
      .help_status = HelpStatus::brackets,
      .closing_advice = {advice(1), advice(2), advice(3)},
  };
  return module;
}
