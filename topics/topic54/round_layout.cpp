// The set screen of topic54: the boxes stand side by side with the answers under them, and
// each problem's choice window opens below its own box.
#include "shell/shell.h"
#include "textwin/textwin.h"
#include "topics/topic54/topic54_parts.h"

namespace topic54 {

namespace {
int column_of(int i) { return 26 * i + 3; }
}  // namespace

void use_cramer_round_layout(TopicModule& module) {
  module.choice_count = 4;
  module.write_heading = [](int level) {
    if (level == 1)
      win_print_at(3, 22, "Find the following determinants:");
    else
      win_print_at(3, 24, "Solve the following systems:");
  };
  module.problem_box = [](int i, int) { return Rect{5, column_of(i), 10, column_of(i) + 18}; };
  module.problem_text = [](int i, int) { return Place{7, column_of(i) + 2}; };

  module.choice_window = [](int i, int) { return Rect{14, 23 * i + 2, 21, 23 * i + 30}; };
  module.choice_window_titled = true;
  module.choice_window_rows = 0;
  module.choice_window_cols = 0;
  module.selection = ChoiceSelection::highlight;
  // The short numbers of level 1 stand indented; value pairs need the width.
  module.choice_text = [](int p, int, int level) { return Place{p + 1, level == 1 ? 10 : 3}; };
  module.decorate_choices = nullptr;

  module.echo_text = [](int i, int, int) { return Place{11, column_of(i)}; };
  module.mark = [](int i, int) { return Place{12, column_of(i)}; };
  module.clear_before_retry = [](int i, int) { return Rect{11, column_of(i), 12, column_of(i) + 23}; };
  module.correct_label = [](int) { return Place{14, 29}; };
  module.correct_text = [](int i, int, int level) { return Place{17, column_of(i) + (level == 1 ? 5 : 0)}; };

  module.solution_header = [](int, int) {
    SolutionHeader h;
    h.box = Rect{1, 12, 6, 30};
    h.box_title = "";
    h.problem_text = Place{3, 14};
    h.texts = {{3, 34, "This is one of your problems."},
               {4, 34, "You can see the solution in"},
               {5, 34, "the window below."}};
    h.window_top = 9;
    h.window_left = 3;
    h.window_right = 76;
    h.visible_rows = kSolutionPage;
    h.text_cols = 70;
    return h;
  };
}

}  // namespace topic54
