// topic51's module: a set of three systems on the graphics grid (inclusive cells of the
// windows; texts from the first cell inside the window named), the round's ways and prompts in
// this program's words, the systems, the graphed solutions, the help text and the advice.
#include "topics/topic51/parts.h"
#include "topics/topic51/problems.h"
#include "topics/topic51/topic.h"

namespace topic51 {
namespace {

// Boxes occupy cells 3..22, rows 6i+5..6i+8; a text in a box at column c is at set-window
// column 3 + c, one cell in from the box's frame band. The equations stand further left at
// level 3, where they are longer.
constexpr int kEquationColumns[3] = {4, 4, 2};

SolutionHeader solution_header(int level) {
  SolutionHeader h;
  h.box = Rect{1, 3, 4, 22};
  h.box_title = " Problem %d ";
  h.problem_text = Place{1, 3 + kEquationColumns[level - 1]};
  h.texts = three_line_explanation(1, 30);
  h.window_top = 6;
  h.window_left = 23;
  h.window_right = 76;
  h.visible_rows = 14;
  h.window_title = " Step-by-Step Solution ";
  return h;
}

PromptTexts prompts() {
  PromptTexts p;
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
  return p;
}

ClosingAdvice advice(int level) {
  if (level == 1)
    return {true,
            {{11, 8, "Study graphing linear equations. You can use section"},
             {13, 8, "GRAPHING LINEAR EQUATIONS in this program."}}};
  return {true,
          {{10, 8, "1. Study graphing linear equations. You can use section"},
           {11, 11, "GRAPHING LINEAR EQUATIONS in this program."},
           {13, 8, "2. Special cases of dependent equations and inconsistent"},
           {14, 11, "systems are important. Read this material in your textbook."}}};
}

}  // namespace
}  // namespace topic51

const TopicModule& topic51_module() {
  using namespace topic51;
  static const TopicModule module{
      .identity = &kIdentity,
      .choice_count = kChoiceCount,
      .rules = {.choices_from_zero = true,
                .message_wait_ends_after_interrupt = true,
                .correct_answer_before_message = true},
      .prompts = prompts(),
      .generate_set = generate_set,
      .heading = TextLines{{2, 5, "Solve systems:"}},
      .problem_boxes = down(Rect{5, 3, 8, 22}, 6),
      .problem_texts = {down(Place{5, 3 + kEquationColumns[0]}, 6), down(Place{5, 3 + kEquationColumns[1]}, 6),
                        down(Place{5, 3 + kEquationColumns[2]}, 6)},
      .choice_windows = down(Rect{5, 51, 15, 77}, 3),
      .choice_places = ChoicePlaces{1, 2, {{0, 7}}},
      .echoes = down(Place{5, 23}, 6),
      .marks = down(Place{6, 23}, 6),
      // The echo and the mark: pixels from cell 23 of row 6i+6 to the left edge of cell 51, row 6i+9.
      .cleared_before_retry = down(Rect{5, 22, 7, 49}, 6),
      .correct_answers = down(Place{5, 56}, 6),
      .solution_header = {solution_header(1), solution_header(2), solution_header(3)},
      .draw_solution = draw_solution,
      .help = help(),
      .help_status = HelpStatus::brackets_no_home,  // Home and End are not used
      .closing_advice = {advice(1), advice(2), advice(2)},
  };
  return module;
}
