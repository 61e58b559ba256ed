// topic54's module: the boxes side by side with the answers under them, each problem's choice
// window below its own box, the determinant and Cramer problems, the worked solutions, the help
// screen and the closing advice.
#include "topics/shared/systems.h"
#include "topics/topic54/parts.h"
#include "topics/topic54/problems.h"
#include "topics/topic54/topic.h"

namespace topic54 {
namespace {

constexpr int kColumnStep = 26;  // from one problem's box to the next

SolutionHeader solution_header() {
  SolutionHeader h;
  h.box = Rect{1, 12, 6, 30};
  h.problem_text = Place{3, 14};
  h.texts = three_line_explanation(3, 34);
  h.window_top = 9;
  h.visible_rows = kSolutionPage;
  return h;
}

ClosingAdvice interrupted_advice() {
  return {true,
          {{10, 8, "1. Read this material in your textbook."},
           {12, 8, "2. Make sure you do the calculations correctly and watch the signs."},
           {13, 11, "It seems that you have made arithmetic mistakes."}}};
}

}  // namespace
}  // namespace topic54

const TopicModule& topic54_module() {
  using namespace topic54;
  const TextLines systems = {{3, 24, "Solve the following systems:"}};
  // The short numbers of level 1 stand indented; value pairs need the width.
  const ChoicePlaces indented{1, 1, {{0, 10}}}, wide{1, 1, {{0, 3}}};
  static const TopicModule module{
      .identity = &kIdentity,
      .choice_count = kChoiceCount,
      .generate_set = generate_set,
      .heading = {{{3, 22, "Find the following determinants:"}}, systems, systems},
      .problem_boxes = across(Rect{5, 3, 10, 21}, kColumnStep),
      .problem_texts = across(Place{7, 5}, kColumnStep),
      .choice_windows = across(Rect{14, 2, 21, 30}, 23),
      .choice_places = {indented, wide, wide},
      .echoes = across(Place{11, 3}, kColumnStep),
      .marks = across(Place{12, 3}, kColumnStep),
      .cleared_before_retry = across(Rect{11, 3, 12, 26}, kColumnStep),
      .correct_label = {14, 29},
      .correct_answers = {across(Place{17, 8}, kColumnStep), across(Place{17, 3}, kColumnStep),
                          across(Place{17, 3}, kColumnStep)},
      .solution_header = solution_header(),
      .write_solution = write_solution,
      .help = help(),
      // Level 3 ends with the advice of the other systems programs: study the special cases.
      .closing_advice = {interrupted_advice(), interrupted_advice(), systems_closing_advice().at(3)},
  };
  return module;
}
