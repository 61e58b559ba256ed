/*
 * Runs the key loops of the worked solution and of the help text, each holding control until Esc.
 * For a solution, the topic's lines are collected first, because their row count sizes the window;
 * then the window is opened, filled, drawn on if the topic draws, and shown. Help can be opened on
 * top of it, and leaves its own status line behind, so whoever calls it from a solution must put
 * the solution's line back.
 */
#include "shell/viewers.h"

#include <algorithm>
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
      // The numbers place each part right after the one before: the 27 characters from 5 end at
      // 31, a blank follows, and the next part starts at 33. Changing a text means moving the
      // parts after it.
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
  HelpWindow help = screen.open_help(t.help, session.level);
  screen.show_help(help);
  put_help_status(t.help_status);
  // The plain brackets style keeps Home and End on although its status line does not name them.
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
    // Esc has no case here, so it beeps like other keys and the wait goes on until Enter.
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

namespace {

// The box title with the problem's number in place of its "%d".
std::string numbered(const char* title, int k) {
  std::string text = title;
  // Problems count from 0 inside and from 1 on the screen, so k = 1 puts "2" in the title. A title
  // without "%d" stays as it is.
  if (size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(k + 1));
  return text;
}

// The problem's choices (their first texts), joined by blanks.
std::string joined_choices(const Problem& problem) {
  std::string line;
  for (const auto& choice : problem.choices) line += (line.empty() ? "" : " ") + choice.at(0);
  return line;
}

}  // namespace

SolutionText worked_solution(int k) {
  const TopicModule& t = topic();
  // For example, a window from column 1 to 78 has 76 columns inside its frame: a text_cols of 60
  // is raised to 76, while 100 stays 100.
  const SolutionHeader& header = t.solution_header.at(session.level);
  // The text area is never narrower than the window's interior.
  SolutionText text(std::max(header.text_cols, header.window_right - header.window_left - 1));
  if (t.write_solution) t.write_solution(k, text);
  return text;
}

void open_solution_window(const SolutionText& text) {
  const SolutionHeader& header = topic().solution_header.at(session.level);
  // The frame takes a row above and below the text: top 5 with 10 visible rows gives bottom 16,
  // and rows 6 to 15 show text. The full text height goes along separately, as it may exceed what
  // is visible.
  shell_screen().open_window(
      ShellWindow::solution,
      Rect{header.window_top, header.window_left, header.window_top + header.visible_rows + 1, header.window_right},
      header.window_title, text.rows(), header.text_cols);
}

void write_solution_text(const SolutionText& text) {
  for (const TextLine& line : text.lines())
    shell_screen().write(ShellWindow::solution, {line.row, line.col}, line.text, line.ink);
}

void show_solution_screen(int k) {
  const TopicModule& t = topic();
  ShellScreen& screen = shell_screen();
  const SolutionHeader& header = t.solution_header.at(session.level);
  const SolutionText text = worked_solution(k);
  const int height = text.rows();

  const Problem& problem = problem_set.problems[k];
  screen.open_window(ShellWindow::backdrop, Rect{0, 0, 23, 79}, t.title());
  for (const TextLine& line : header.texts) screen.write(ShellWindow::backdrop, {line.row, line.col}, line.text, line.ink);
  const std::string box_title = numbered(header.box_title, k);
  screen.draw_problem_box(ShellWindow::backdrop, header.box, box_title.c_str());
  for (size_t n = 0; n < problem.lines.size(); ++n)
    screen.write(ShellWindow::backdrop, problem_line_place(t, header.problem_text, static_cast<int>(n)),
                 problem.lines[n], Ink::problem);
  if (header.choices_line) screen.write(ShellWindow::backdrop, *header.choices_line, joined_choices(problem), Ink::problem);
  screen.show_window(ShellWindow::backdrop);

  const int page = header.visible_rows;
  open_solution_window(text);
  // A solution drawn step by step waits for keys, so its status line comes first.
  status_solution();
  write_solution_text(text);
  // Drawing needs the window already open and comes after the text, so it lands on top of it. It
  // may call wait_for_next_step, which reads keys before the loop below starts.
  if (t.draw_solution) t.draw_solution(k);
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
  // Closed in the reverse of the order they were opened, the solution lying over the backdrop.
  screen.close_window(ShellWindow::solution);
  screen.close_window(ShellWindow::backdrop);
}

void solve_together() {
  // Picks the first of the three problems answered wrong. The search stops at k = 2 without
  // testing it, so the index stays in range, and the third problem is shown when the first two are
  // right.
  int k = 0;
  while (k < 2 && problem_set.problems[k].chosen_choice == problem_set.problems[k].correct_choice) ++k;
  show_solution_screen(k);
}
