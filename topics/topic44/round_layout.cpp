// The set screen of topic44: the boxes stand one under another on the left, the answers beside
// them, and the choice window opens on the right at the height of its problem.
#include "shell/arith.h"
#include "textwin/textwin.h"
#include "topics/topic44/line_problems.h"
#include "topics/topic44/topic44_parts.h"

namespace topic44 {

namespace {

int row_of(int i) { return 6 * i + 6; }
// The problem lines differ in length by level; each level's stands at its own indent.
int problem_column(int level) { return level == 1 ? 5 : level == 2 ? 6 : 4; }

}  // namespace

void use_line_round_layout(TopicModule& module) {
  module.choice_count = kChoiceCount;
  module.write_heading = [](int) {
    win_print_at(1, 1, "Find equations of the");
    win_print_at(2, 1, "lines in standard form:");
  };
  module.problem_box = [](int i, int) { return Rect{6 * i + 4, 1, 6 * i + 8, 32}; };
  module.problem_text = [](int i, int level) { return Place{row_of(i), problem_column(level)}; };

  module.choice_window = [](int i, int) {
    static constexpr int tops[3] = {5, 9, 14};
    return Rect{tops[i], 48, tops[i] + 7, 73};
  };
  module.choice_window_titled = true;
  module.choice_window_rows = 0;
  module.choice_window_cols = 0;
  module.selection = ChoiceSelection::highlight;
  module.choice_text = [](int p, int, int) { return Place{p + 1, 4}; };
  module.decorate_choices = nullptr;

  module.echo_text = [](int i, int, int) { return Place{row_of(i), 34}; };
  module.mark = [](int i, int) { return Place{row_of(i) + 1, 34}; };
  module.clear_before_retry = [](int i, int) { return Rect{row_of(i) - 1, 34, row_of(i) + 1, 50}; };
  module.correct_label = [](int) { return Place{2, 52}; };
  module.correct_text = [](int i, int, int) { return Place{row_of(i), 56}; };

  module.solution_header = [](int k, int level) {
    SolutionHeader h;
    h.box = Rect{1, 2, 5, 32};
    h.box_title = format("Problem %d", k + 1);
    h.problem_text = Place{3, problem_column(level)};
    h.texts = {{2, 35, "This is one of your problems."},
               {3, 35, "You can see the solution in"},
               {4, 35, "the window below."}};
    h.window_top = 8;
    h.window_left = 3;
    h.window_right = 76;
    h.visible_rows = kSolutionPage;
    h.text_cols = 70;
    return h;
  };
}

}  // namespace topic44
