#include "shell/viewers.h"

#include <string>

#include "platform/keycodes.h"
#include "shell/prompts.h"
#include "shell/screen.h"
#include "shell/shell.h"

namespace {

constexpr int kBrightWhite = 0x0F;

void put_help_status(HelpStatus style) {
  const std::string& own = topic().prompts.help;
  switch (style) {
    case HelpStatus::keys_highlighted:
      put_status(own, {{1, "Use", -1},
                       {5, "PgUp, PgDn, Home, End, \x18, \x19", kBrightWhite},
                       {33, "to move the text. Press ", -1},
                       {57, "Esc", kBrightWhite},
                       {61, "to exit Help.", -1}});
      break;
    case HelpStatus::brackets:
      put_status(own, {{1, "Use [PgUp], [PgDn], \x18, \x19 to move the text. Press [Esc] to exit Help.", -1}});
      break;
    case HelpStatus::brackets_no_home:
      put_status(own, {{1, "Use [PgUp],[PgDn], \x18, and \x19 to move the text. Press [Esc] to exit Help.", -1}});
      break;
  }
}

}  // namespace

void help_viewer() {
  const TopicModule& t = topic();
  ShellScreen& screen = shell_screen();
  HelpWindow help = t.help_text();
  screen.show_help(help);
  put_help_status(t.help_status);
  const bool home_end = t.help_status != HelpStatus::brackets_no_home;
  for (;;) {
    int k = screen.get_key();
    if (k == key::kEsc) break;
    if (!screen.help_key(help, k, home_end)) screen.beep();
  }
  screen.close_help(help);
}

void wait_for_next_step() {
  ShellScreen& screen = shell_screen();
  for (;;) {
    int k = screen.get_key();
    if (k == key::kEnter) return;
    if (k == key::kF1) {
      help_viewer();
      status_solution();
    } else {
      screen.beep();
    }
  }
}

void show_solution_screen(int k) {
  const TopicModule& t = topic();
  ShellScreen& screen = shell_screen();
  const int height = t.solution_height(k);
  const SolutionHeader header = t.solution_header(k, session.level);
  screen.open_window(ShellWindow::backdrop, Rect{0, 0, 23, 79}, t.title);
  for (const TextAt& text : header.texts) screen.write(ShellWindow::backdrop, {text.row, text.col}, text.text);
  screen.draw_problem_box(ShellWindow::backdrop, header.box, header.box_title.c_str());
  const auto& lines = problem_set.problems[k].lines;
  for (size_t n = 0; n < lines.size(); ++n)
    screen.write(ShellWindow::backdrop, problem_line_place(t, header.problem_text, static_cast<int>(n), session.level),
                 lines[n], Ink::problem);
  for (const TextAt& text : header.problem_texts)
    screen.write(ShellWindow::backdrop, {text.row, text.col}, text.text, Ink::problem);
  screen.show_window(ShellWindow::backdrop);

  const int page = header.visible_rows;
  screen.open_window(ShellWindow::solution,
                     Rect{header.window_top, header.window_left, header.window_top + page + 1, header.window_right},
                     header.window_title.c_str(), height, header.text_cols);
  // A solution drawn step by step waits for keys, so its status line comes first.
  status_solution();
  t.show_solution(k);
  screen.scroll_solution_to_top(height);
  screen.show_window(ShellWindow::solution);
  for (;;) {
    int key_code = screen.get_key();
    if (key_code == key::kEsc) break;
    if (key_code == key::kF1) {
      help_viewer();
      status_solution();
    } else if (!screen.solution_key(key_code, page, height)) {
      screen.beep();
    }
  }
  screen.close_window(ShellWindow::solution);
  screen.close_window(ShellWindow::backdrop);
}

void solve_together() {
  int k = 0;
  while (k < 2 && problem_set.problems[k].chosen_choice == problem_set.problems[k].correct_choice) ++k;
  show_solution_screen(k);
}
