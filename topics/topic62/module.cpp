// topic62's module: boxes down the left with the two roots beside them, the choice window at
// the right, lower for the later problems, the equations built from their factors, the worked
// factorings, the help screen and the closing advice.
#include "topics/shared/quadratics.h"
#include "topics/topic62/parts.h"
#include "topics/topic62/problems.h"
#include "topics/topic62/topic.h"

namespace topic62 {
namespace {

ByLevel<std::optional<ClosingAdvice>> closing_advice() {
  return {ClosingAdvice{true,
                        {{10, 8, "1. Study the use of the distributive property. Read this"},
                         {11, 11, "material in your textbook."},
                         {13, 8, "2. It is important to factor out the greatest (!) common"},
                         {14, 11, "factor. Look at the examples in the textbook."}}},
          ClosingAdvice{true,
                        {{10, 8, "1. Study factoring trinomials. Read this material in your"},
                         {11, 11, "textbook. You can use section FACTORING TRINOMIALS of this"},
                         {12, 11, "program to practice in factoring."},
                         {14, 8, "3. Make sure you write down all possible factorings of the"},
                         {15, 11, "constant term and watch the signs."}}},
          ClosingAdvice{false,
                        {{10, 8, "1. Practice in factoring by grouping. Read this material in"},
                         {11, 11, "your textbook and use section FACTORING TRINOMIALS of"},
                         {12, 11, "this program."},
                         {14, 8, "2. Make sure you do the calculations correctly and"},
                         {15, 11, "watch the signs."}}}};
}

}  // namespace
}  // namespace topic62

const TopicModule& topic62_module() {
  using namespace topic62;
  static const TopicModule module{
      .identity = &kIdentity,
      .choice_count = kChoiceCount,
      .generate_set = generate_set,
      .heading = TextLines{{2, 8, "Solve equations:"}},
      .problem_boxes = down(Rect{4, 5, 8, 27}, 6),
      // The short equations of level 1 stand indented in their box.
      .problem_texts = {down(Place{6, 10}, 6), down(Place{6, 8}, 6), down(Place{6, 8}, 6)},
      .choice_windows = {{{5, 48, 12, 73}, {9, 48, 16, 73}, {14, 48, 21, 73}}},
      .choice_places = ChoicePlaces{1, 1, {{0, 1}, {0, 13}}},
      // The two roots one above the other beside the box, the mark under them.
      .echoes = down(Place{5, 29}, 6),
      .marks = down(Place{7, 29}, 6),
      .cleared_before_retry = down(Rect{5, 29, 7, 45}, 6),
      .correct_answers = down(Place{5, 56}, 6),
      .solution_header = quadratic_solution_header(" Problem %d ", 7, 5, 27, kSolutionPage),
      .write_solution = write_solution,
      .help = help(),
      .closing_advice = closing_advice(),
  };
  return module;
}
