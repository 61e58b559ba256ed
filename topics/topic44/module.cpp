// topic44's module: the boxes one under another on the left with their answers beside them,
// the choice window on the right at the height of its problem, the line problems, the worked
// solutions, the help screen and the closing advice.
#include <string>

#include "topics/topic44/parts.h"
#include "topics/topic44/problems.h"
#include "topics/topic44/topic.h"

namespace topic44 {
namespace {

// The problem lines differ in length by level; each level's stands at its own indent.
constexpr int kProblemColumns[3] = {5, 6, 4};

SolutionHeader solution_header(int level) {
  SolutionHeader h;
  h.box = Rect{1, 2, 5, 32};
  h.box_title = "Problem %d";
  h.problem_text = Place{3, kProblemColumns[level - 1]};
  h.texts = three_line_explanation(2, 35);
  h.window_top = 8;
  h.visible_rows = kSolutionPage;
  return h;
}

ClosingAdvice advice(int level) {
  // Level 1 asks for the slope-intercept form; levels 2 and 3 for the point-slope form.
  const std::string study = level == 1 ? "1. Study the slope-intercept form of a linear equation"
                                       : "1. Study the point-slope form of a linear equation";
  return {level != 3,
          {{12, 8, study},
           {13, 11, "in your textbook."},
           {15, 8, "2. Make sure you do the calculations correctly and watch"},
           {16, 11, "the signs."}}};
}

}  // namespace
}  // namespace topic44

const TopicModule& topic44_module() {
  using namespace topic44;
  static const TopicModule module{
      .identity = &kIdentity,
      .choice_count = kChoiceCount,
      .generate_set = generate_set,
      .heading = TextLines{{1, 1, "Find equations of the"}, {2, 1, "lines in standard form:"}},
      .problem_boxes = down(Rect{4, 1, 8, 32}, 6),
      .problem_texts = {down(Place{6, kProblemColumns[0]}, 6), down(Place{6, kProblemColumns[1]}, 6),
                        down(Place{6, kProblemColumns[2]}, 6)},
      .choice_windows = {{{5, 48, 12, 73}, {9, 48, 16, 73}, {14, 48, 21, 73}}},
      .choice_places = ChoicePlaces{1, 1, {{0, 4}}},
      .echoes = down(Place{6, 34}, 6),
      .marks = down(Place{7, 34}, 6),
      .cleared_before_retry = down(Rect{5, 34, 7, 50}, 6),
      .correct_answers = down(Place{6, 56}, 6),
      .solution_header = {solution_header(1), solution_header(2), solution_header(3)},
      .write_solution = write_solution,
      .help = help(),
      .help_status = HelpStatus::brackets_no_home,
      .closing_advice = {advice(1), advice(2), advice(3)},
  };
  return module;
}
