// The set screen of topic41: the boxes stand side by side with the answers under them, and each
// problem's untitled choice window opens below its own box.
#include <string>

#include "shell/shell.h"
#include "textwin/textwin.h"
#include "topics/topic41/ordered_pairs.h"
#include "topics/topic41/topic41_parts.h"

namespace topic41 {

namespace {

int column_of(int i) { return 24 * i + 5; }
// The row of the echoed answer and its mark, under the box.
int answer_row(int level) { return level == 3 ? 12 : 10; }

std::string joined_choices(int k) {
  const auto& c = problem_set.problems[k].choices;
  return c[0][0] + " " + c[1][0] + " " + c[2][0] + " " + c[3][0];
}

}  // namespace

void use_ordered_pair_round_layout(TopicModule& module) {
  module.choice_count = kChoiceCount;
  module.write_heading = [](int level) {
    win_print_at(3, 12, level == 3 ? "Complete the ordered pairs for the given equations:"
                                   : "Determine which of the ordered pairs is a solution:");
  };
  module.problem_box = [](int i, int level) {
    return Rect{5, column_of(i), level == 3 ? 11 : 9, column_of(i) + 17};
  };
  module.problem_text = [](int i, int) { return Place{7, column_of(i) + 2}; };
  // The incomplete pair of level 3 stands two rows under the equation, one column further in.
  module.problem_line_offset = [](int n, int) { return n == 0 ? Place{0, 0} : Place{2, 1}; };

  module.choice_window = [](int i, int) { return Rect{14, 24 * i + 7, 21, 24 * i + 22}; };
  module.choice_window_titled = false;
  module.choice_window_rows = 0;
  module.choice_window_cols = 0;
  module.selection = ChoiceSelection::highlight;
  // Fraction pairs need the width of the window.
  module.choice_text = [](int p, int, int level) { return Place{p + 1, level == 2 ? 1 : 3}; };
  module.decorate_choices = nullptr;

  module.echo_text = [](int i, int, int level) { return Place{answer_row(level), column_of(i)}; };
  module.mark = [](int i, int level) { return Place{answer_row(level), column_of(i) + 13}; };
  module.clear_before_retry = [](int i, int level) {
    return Rect{answer_row(level), column_of(i), answer_row(level), column_of(i) + 17};
  };
  module.correct_label = [](int) { return Place{14, 29}; };
  module.correct_text = [](int i, int, int) { return Place{17, column_of(i) + 5}; };

  module.solution_header = [](int k, int level) {
    SolutionHeader h;
    h.box_title = "";
    if (level == 3) {
      h.box = Rect{1, 12, 7, 30};
      h.problem_text = Place{3, 15};
      h.texts = {{3, 34, "This is one of your problems."},
                 {4, 34, "You can see the solution in"},
                 {5, 34, "the window below."}};
    } else if (level == 2) {
      h.box = Rect{1, 2, 7, 49};
      h.problem_text = Place{3, 18};
      h.problem_texts = {{5, 4, joined_choices(k)}};
      h.texts = {{3, 52, "This is one of your"},
                 {4, 52, "problems. You can see"},
                 {5, 52, "the solution in the"},
                 {6, 52, "window below."}};
    } else {
      h.box = Rect{1, 2, 7, 32};
      h.problem_text = Place{3, 11};
      h.problem_texts = {{5, 4, joined_choices(k)}};
      h.texts = {{3, 35, "This is one of your problems."},
                 {4, 35, "You can see the solution in"},
                 {5, 35, "the window below."}};
    }
    h.window_top = kSolutionTop;
    h.window_left = 3;
    h.window_right = 76;
    h.visible_rows = kSolutionRows;
    // The text area is never narrower than the window's 72 inner columns, which the widest
    // check line (35 characters from column 37) needs.
    h.text_cols = 70;
    return h;
  };
}

}  // namespace topic41
