// topic41's module: the three boxes side by side, each problem's untitled choice window and its
// answers under its own box, the ordered-pair problems, the worked solutions, the help screen
// and the closing advice.
#include "topics/topic41/parts.h"
#include "topics/topic41/problems.h"
#include "topics/topic41/topic.h"

namespace topic41 {
namespace {

constexpr int kColumnStep = 24;  // from one problem's box to the next

// The echoed answer and its mark stand under the box, lower at level 3 where the box is taller.
PerProblem<Place> under_the_boxes(int row, int col) { return across(Place{row, col}, kColumnStep); }

SolutionHeader solution_header(int level) {
  SolutionHeader h;
  if (level == 3) {
    h.box = Rect{1, 12, 7, 30};
    h.problem_text = Place{3, 15};
    h.texts = three_line_explanation(3, 34);
  } else {
    h.box = level == 2 ? Rect{1, 2, 7, 49} : Rect{1, 2, 7, 32};
    h.problem_text = level == 2 ? Place{3, 18} : Place{3, 11};
    h.choices_line = Place{5, 4};
    h.texts = level == 2 ? TextLines{{3, 52, "This is one of your"},
                                     {4, 52, "problems. You can see"},
                                     {5, 52, "the solution in the"},
                                     {6, 52, "window below."}}
                         : three_line_explanation(3, 35);
  }
  h.window_top = 10;
  h.visible_rows = kSolutionPage;
  return h;
}

ClosingAdvice interrupted_advice() {
  return {true,
          {{10, 8, "1. Read this material in your textbook. Be sure you"},
           {11, 11, "understand the concept of a solution."},
           {13, 8, "2. Take the time to master basic arithmetic skills."},
           {14, 11, "It seems that you have made arithmetic mistakes."}}};
}

ClosingAdvice finished_advice() {
  return {false,
          {{10, 8, "1. Be sure you understand the concept of a solution."},
           {12, 8, "2. Practice in solving linear equations in one variable."},
           {13, 11, "You can use Section 1.4 of this program for this purpose."}}};
}

}  // namespace
}  // namespace topic41

const TopicModule& topic41_module() {
  using namespace topic41;
  const TextLines which_pair = {{3, 12, "Determine which of the ordered pairs is a solution:"}};
  // Fraction pairs need the width of the choice window.
  const ChoicePlaces indented{1, 1, {{0, 3}}}, wide{1, 1, {{0, 1}}};
  static const TopicModule module{
      .identity = &kIdentity,
      .choice_count = kChoiceCount,
      .generate_set = generate_set,
      .heading = {which_pair, which_pair, {{3, 12, "Complete the ordered pairs for the given equations:"}}},
      .problem_boxes = {across(Rect{5, 5, 9, 22}, kColumnStep), across(Rect{5, 5, 9, 22}, kColumnStep),
                        across(Rect{5, 5, 11, 22}, kColumnStep)},
      .problem_texts = across(Place{7, 7}, kColumnStep),
      // The incomplete pair of level 3 stands two rows under the equation, one column further in.
      .problem_line_offsets = {{0, 0}, {2, 1}},
      .choice_windows = across(Rect{14, 7, 21, 22}, kColumnStep),
      .choice_window_titled = false,
      .choice_places = {indented, wide, indented},
      .echoes = {under_the_boxes(10, 5), under_the_boxes(10, 5), under_the_boxes(12, 5)},
      .marks = {under_the_boxes(10, 18), under_the_boxes(10, 18), under_the_boxes(12, 18)},
      .cleared_before_retry = {across(Rect{10, 5, 10, 22}, kColumnStep), across(Rect{10, 5, 10, 22}, kColumnStep),
                               across(Rect{12, 5, 12, 22}, kColumnStep)},
      .correct_label = {14, 29},
      .correct_answers = under_the_boxes(17, 10),
      .solution_header = {solution_header(1), solution_header(2), solution_header(3)},
      .write_solution = write_solution,
      .help = help(),
      .closing_advice = {interrupted_advice(), interrupted_advice(), finished_advice()},
      .exit_prompt_row = 18,
  };
  return module;
}
