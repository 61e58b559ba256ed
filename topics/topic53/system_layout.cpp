// Where a set of three systems stands on the screen: the set window with its problem boxes,
// answers and marks, the choice windows, and the header of the solution screen.
#include "shell/arith.h"
#include "textwin/textwin.h"
#include "topics/topic53/systems.h"

void use_system_round_layout(TopicModule& module) {
  module.choice_count = 5;
  module.write_heading = [](int) { win_print_at(2, 1, "Solve the following systems:"); };
  module.problem_box = [](int i, int) { return Rect{6 * i + 4, 5, 6 * i + 7, 22}; };
  module.problem_text = [](int i, int) { return Place{6 * i + 5, 6}; };

  module.choice_window = [](int i, int) { return Rect{4 * i + 5, 45, 4 * i + 13, 73}; };
  module.choice_window_titled = true;
  module.choice_window_rows = 0;
  module.choice_window_cols = 0;
  module.selection = ChoiceSelection::highlight;
  module.choice_text = [](int p, int n, int) { return Place{p + 1, n == 0 ? 0 : 14}; };
  module.decorate_choices = nullptr;

  // The first-variable text above the second, beside the box.
  module.echo_text = [](int i, int n, int) { return Place{6 * i + 5 + n, 24}; };
  module.mark = [](int i, int) { return Place{6 * i + 6, 38}; };
  module.clear_before_retry = [](int i, int) { return Rect{6 * i + 5, 25, 6 * i + 6, 45}; };
  module.correct_label = [](int) { return Place{2, 52}; };
  module.correct_text = [](int i, int n, int) { return Place{6 * i + 5 + n, 56}; };

  module.solution_header = [](int, int) {
    SolutionHeader h;
    h.box = Rect{1, 8, 4, 25};
    h.box_title = "";
    h.problem_text = Place{2, 9};
    h.texts = {{2, 30, "This is one of your problems."}, {3, 30, "You can see the solution in the window below."}};
    h.window_top = 7;
    h.window_left = 3;
    h.window_right = 76;
    h.visible_rows = 13;
    h.text_cols = 70;
    return h;
  };
}
