// Where a set of three equations stands: each box with its answer beside it, and the choice
// window at the right, lower for the later problems.
#include "shell/arith.h"
#include "shell/shell.h"
#include "textwin/textwin.h"
#include "topics/topic63/square_problems.h"
#include "topics/topic63/topic63_parts.h"

namespace topic63 {

namespace {
// The short equations of level 1 stand indented in their box.
int problem_col(int level) { return level == 1 ? 10 : 8; }
}  // namespace

// Fills the module's layout fields; the callbacks capture nothing and compute positions from the
// zero-based problem index and the level.
void use_square_round_layout(TopicModule& module) {
  module.choice_count = kChoiceCount;
  module.set_counter = Place{1, 30};
  module.set_counter_reverse = true;
  module.write_heading = [](int) {
    win_print_at(1, 4, "Complete the square in");
    win_print_at(2, 4, "each of the following:");
  };
  // Boxes are five rows high and start six apart, which leaves a blank row between them: rows 4 to
  // 8, 10 to 14 and 16 to 20.
  module.problem_box = [](int i, int) { return Rect{6 * i + 4, 4, 6 * i + 8, 26}; };
  module.problem_text = [](int i, int level) { return Place{6 * i + 6, problem_col(level)}; };

  module.choice_window = [](int i, int) {
    // The tops do not follow the boxes' step of six: the third window starts at 14 and ends at row
    // 21. The table has three entries, so i must be 0 to 2.
    static constexpr int tops[3] = {5, 10, 14};
    return Rect{tops[i], 48, tops[i] + 7, 76};
  };
  module.choice_window_titled = true;
  module.choice_window_rows = 0;
  module.choice_window_cols = 0;
  module.selection = ChoiceSelection::highlight;
  module.choice_text = [](int p, int, int) { return Place{p + 1, 3}; };
  module.decorate_choices = nullptr;

  module.echo_text = [](int i, int, int) { return Place{6 * i + 6, 28}; };
  module.mark = [](int i, int) { return Place{6 * i + 7, 28}; };
  // Covers the echo's row and the mark's row, so the first try is gone before the second is
  // written.
  module.clear_before_retry = [](int i, int) { return Rect{6 * i + 5, 28, 6 * i + 7, 50}; };
  module.correct_label = [](int) { return Place{2, 55}; };
  // Same row as the echo, so the given and the correct answer can be compared across the screen.
  module.correct_text = [](int i, int, int) { return Place{6 * i + 6, 54}; };

  module.solution_header = [](int k, int level) {
    SolutionHeader h;
    h.box = Rect{1, 2, 5, 24};
    h.box_title = format("Problem %d", k + 1);
    // This box stands two columns further left than on the set screen, so the text columns 10 and
    // 8 become 8 and 6.
    h.problem_text = Place{3, level == 1 ? 8 : 6};
    h.texts = {{2, 28, "This is one of your problems."},
               {3, 28, "You can see the solution in"},
               {4, 28, "the window below."}};
    h.window_top = 8;
    h.window_left = 3;
    h.window_right = 76;
    h.visible_rows = kSolutionPage;
    h.text_cols = 70;
    return h;
  };
}

}  // namespace topic63
