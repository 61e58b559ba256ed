// Where a set of three systems stands on the graphics grid (inclusive cells of the windows;
// texts from the first cell inside the window named), and the prompts in this program's words.
#include "shell/arith.h"
#include "shell/screen.h"
#include "topics/topic51/round_layout.h"

namespace {

// The equations stand further left at level 3, where they are longer.
int equation_column(int level) { return level == 3 ? 2 : 4; }

// Boxes occupy cells 3..22, rows 6i+5..6i+8; a text in a box at (row, col) is at set-window
// place (6i+5 + row, 3 + col), one cell in from the box's frame band.
Place in_box(int i, int row, int col) { return Place{6 * i + 5 + row, 3 + col}; }

}  // namespace

void use_graphing_round_layout(TopicModule& m) {
  m.choice_count = 4;
  m.rules.choices_from_zero = true;
  m.rules.message_wait_ends_after_interrupt = true;
  m.rules.correct_answer_before_message = true;

  m.write_heading = [](int) { shell_screen().write(ShellWindow::set, {2, 5}, "Solve systems:"); };
  m.problem_box = [](int i, int) { return Rect{6 * i + 5, 3, 6 * i + 8, 22}; };
  m.problem_text = [](int i, int level) { return in_box(i, 0, equation_column(level)); };

  m.choice_window = [](int i, int) { return Rect{3 * i + 5, 51, 3 * i + 15, 77}; };
  m.choice_window_titled = true;
  m.selection = ChoiceSelection::highlight;
  m.choice_text = [](int p, int, int) { return Place{2 * p + 1, 7}; };
  m.decorate_choices = nullptr;

  m.echo_text = [](int i, int, int) { return Place{6 * i + 5, 23}; };
  m.mark = [](int i, int) { return Place{6 * i + 6, 23}; };
  // The echo and the mark: pixels from cell 23 of row 6i+6 to the left edge of cell 51, row 6i+9.
  m.clear_before_retry = [](int i, int) { return Rect{6 * i + 5, 22, 6 * i + 7, 49}; };
  m.correct_label = [](int) { return Place{2, 52}; };
  m.correct_text = [](int i, int, int) { return Place{6 * i + 5, 56}; };

  m.solution_header = [](int k, int level) {
    SolutionHeader h;
    h.box = Rect{1, 3, 4, 22};
    h.box_title = format(" Problem %d ", k + 1);
    h.problem_text = Place{1, 3 + equation_column(level)};  // the box at cells 3..22, rows 1..4
    h.texts = {{1, 30, "This is one of your problems."},
               {2, 30, "You can see the solution in"},
               {3, 30, "the window below."}};
    h.window_top = 6;
    h.window_left = 23;
    h.window_right = 76;
    h.visible_rows = 14;
    h.window_title = " Step-by-Step Solution ";
    return h;
  };

  PromptTexts& p = m.prompts;
  p.when_ready = "When ready, press Enter. Need help? Try key F1. Press Esc to quit.";
  p.choose = "Use arrow keys to make a selection, then press Enter. F1 - Help.";
  p.quit = "To quit press Esc again. Press any other key to continue this session.";
  p.solution = "Enter - next step. Esc - return to problem session. F1 - Help.";
  p.help = "Use [PgUp], [PgDn], and arrow keys to move the text. Press [Esc] to exit Help.";
  p.all_right = "Press Enter to continue...";
  p.two_right = "To see the solution press key F10; press Enter to continue.";
  p.try_again = "Press Enter when ready. F1 - Help.";
  p.after_retry = "Press Enter to continue...";
  p.disk = "Please, replace disk #%d in drive A with disk #1.";
  p.disk_enter = "Press Enter when ready.";
}
