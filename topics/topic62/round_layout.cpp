// Where a set of three equations stands: each box with its answer beside it, and the choice
// window at the right, lower for the later problems.
#include "shell/arith.h"
#include "shell/shell.h"
#include "textwin/textwin.h"
#include "topics/topic62/factoring_problems.h"
#include "topics/topic62/topic62_parts.h"

namespace topic62 {

namespace {
// The short equations of level 1 stand indented in their box.
int problem_col(int level) { return level == 1 ? 10 : 8; }
}  // namespace

void use_factoring_round_layout(TopicModule& module) {
  module.choice_count = kChoiceCount;
  module.write_heading = [](int) { win_print_at(2, 8, "Solve equations:"); };
  module.problem_box = [](int i, int) { return Rect{6 * i + 4, 5, 6 * i + 8, 27}; };
  module.problem_text = [](int i, int level) { return Place{6 * i + 6, problem_col(level)}; };

  module.choice_window = [](int i, int) {
    static constexpr int tops[3] = {5, 9, 14};
    return Rect{tops[i], 48, tops[i] + 7, 73};
  };
  module.choice_window_titled = true;
  module.choice_window_rows = 0;
  module.choice_window_cols = 0;
  module.selection = ChoiceSelection::highlight;
  module.choice_text = [](int p, int n, int) { return Place{p + 1, n == 0 ? 1 : 13}; };
  module.decorate_choices = nullptr;

  // The two roots one above the other beside the box, the mark under them.
  module.echo_text = [](int i, int n, int) { return Place{6 * i + 5 + n, 29}; };
  module.mark = [](int i, int) { return Place{6 * i + 7, 29}; };
  module.clear_before_retry = [](int i, int) { return Rect{6 * i + 5, 29, 6 * i + 7, 45}; };
  module.correct_label = [](int) { return Place{2, 52}; };
  module.correct_text = [](int i, int n, int) { return Place{6 * i + 5 + n, 56}; };

  module.solution_header = [](int k, int level) {
    SolutionHeader h;
    h.box = Rect{1, 2, 5, 24};
    h.box_title = format(" Problem %d ", k + 1);
    h.problem_text = Place{3, level == 1 ? 7 : 5};
    h.texts = {{2, 27, "This is one of your problems."},
               {3, 27, "You can see the solution in"},
               {4, 27, "the window below."}};
    h.window_top = 8;
    h.window_left = 3;
    h.window_right = 76;
    h.visible_rows = kSolutionPage;
    h.text_cols = 70;
    return h;
  };
}

}  // namespace topic62
