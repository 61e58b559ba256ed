// The set screen of topic61. Every answer is four lines high, so echoes and correct answers
// take four rows beside their box, and the choice window pages through the choices.
#include "shell/arith.h"
#include "shell/shell.h"
#include "textwin/textwin.h"
#include "topics/topic61/root_problems.h"
#include "topics/topic61/topic61_parts.h"

namespace topic61 {

namespace {
// Tops at rows 4, 10 and 16 for problems 0 to 2; the box, echo, mark and correct answer of a
// problem are placed from it.
int top_of(int i) { return 6 * i + 4; }
}  // namespace

// Fills in the layout fields of the module; the lambdas capture nothing and work out their places
// from the indexes they are given.
void use_root_round_layout(TopicModule& module) {
  module.choice_count = kChoiceCount;
  module.write_heading = [](int) { win_print_at(2, 8, "Solve equations:"); };
  module.problem_box = [](int i, int) { return Rect{top_of(i), 5, top_of(i) + 4, 27}; };
  // Level 1 equations are shorter, so they start four columns further right.
  module.problem_text = [](int i, int level) { return Place{top_of(i) + 2, level == 1 ? 12 : 8}; };

  // Steps of 5 against the 6 of the boxes: the windows span rows 5 to 10, 10 to 15 and 15 to 20.
  module.choice_window = [](int i, int) { return Rect{5 * i + 5, 48, 5 * i + 10, 73}; };
  module.choice_window_titled = true;
  module.choice_window_rows = kChoiceCount * kChoiceLines;
  module.choice_window_cols = 23;
  module.selection = ChoiceSelection::page;
  module.choice_page_rows = kChoiceLines;
  module.choice_text = [](int p, int n, int) { return Place{kChoiceLines * p + n, 5}; };
  module.decorate_choices = [](int) {
    for (int p = 0; p < kChoiceCount; ++p) win_print_at(kChoiceLines * p + 1, 1, format("#%d", p + 1).c_str());
  };

  module.echo_text = [](int i, int n, int) { return Place{top_of(i) + n, 29}; };
  // Lands on the fourth echo row, so the rectangle cleared before a retry, rows 4 to 7 for the
  // first problem, takes it in too.
  module.mark = [](int i, int) { return Place{top_of(i) + 3, 29}; };
  module.clear_before_retry = [](int i, int) { return Rect{top_of(i), 29, top_of(i) + 3, 45}; };
  module.correct_label = [](int) { return Place{2, 52}; };
  module.correct_text = [](int i, int n, int) { return Place{top_of(i) + n, 56}; };

  module.solution_header = [](int k, int level) {
    SolutionHeader h;
    h.box = Rect{1, 2, 5, 24};
    h.box_title = format(" Problem %d ", k + 1);
    h.problem_text = Place{3, level == 1 ? 10 : 5};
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

}  // namespace topic61
