#include "shell/viewers.h"

#include <string>

#include "shell/prompts.h"
#include "shell/round.h"
#include "shell/shell.h"
#include "textwin/textwin.h"

namespace {

constexpr int kBrightWhite = palette::WHITE + palette::BRIGHT;
std::string backdrop_title;
std::string box_title;

void put_help_status(HelpStatus style) {
  switch (style) {
    case HelpStatus::keys_highlighted:
      put_status({{1, "Use", -1},
                  {5, "PgUp, PgDn, Home, End, \x18, \x19", kBrightWhite},
                  {33, "to move the text. Press ", -1},
                  {57, "Esc", kBrightWhite},
                  {61, "to exit Help.", -1}});
      break;
    case HelpStatus::brackets:
      put_status({{1, "Use [PgUp], [PgDn], \x18, \x19 to move the text. Press [Esc] to exit Help.", -1}});
      break;
    case HelpStatus::brackets_no_home:
      put_status({{1, "Use [PgUp],[PgDn], \x18, and \x19 to move the text. Press [Esc] to exit Help.", -1}});
      break;
  }
}

// Scroll keys shared by both viewers; returns false for a key that is not one of them.
bool scroll_key(int handle, int k, int page, int height, bool home_end) {
  switch (k) {
    case key::kUp:
      win_scroll(handle, kScrollUp, 1);
      return true;
    case key::kDown:
      win_scroll(handle, kScrollDown, 1);
      return true;
    case key::kPgUp:
      win_scroll(handle, kScrollUp, page);
      return true;
    case key::kPgDn:
      win_scroll(handle, kScrollDown, page);
      return true;
    case key::kHome:
      if (!home_end) return false;
      win_scroll(handle, kScrollUp, height);
      return true;
    case key::kEnd:
      if (!home_end) return false;
      win_scroll(handle, kScrollDown, height);
      return true;
    default:
      return false;
  }
}

}  // namespace

void help_viewer() {
  const TopicModule& t = topic();
  HelpWindow help = t.help_text();
  win_show(help.handle);
  put_help_status(t.help_status);
  const bool home_end = t.help_status != HelpStatus::brackets_no_home;
  for (;;) {
    int k = get_key();
    if (k == key::kEsc) break;
    if (!scroll_key(help.handle, k, help.page, help.height, home_end)) beep();
  }
  win_close(help.handle);
}

void show_solution_screen(int k) {
  const TopicModule& t = topic();
  const int height = t.solution_height(k);
  const SolutionHeader header = t.solution_header(k, session.level);
  backdrop_title = t.title;
  box_title = header.box_title;
  int backdrop = win_open(0, 0, 23, 79, backdrop_title.c_str(), 0x2022, 0, 0, 1, ' ');
  for (const TextAt& text : header.texts) win_print_at(text.row, text.col, text.text.c_str());
  const Rect& box = header.box;
  draw_problem_box(box.top, box.left, box.bottom, box.right, kFrameSingle, session.frame_attribute,
                   palette::BACKGROUND * palette::BROWN, box_title.c_str());
  const auto& lines = problem_set.problems[k].lines;
  const int problem_attr = palette::WHITE + palette::BRIGHT + palette::BACKGROUND * palette::BROWN;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Place line = problem_line_place(t, header.problem_text, static_cast<int>(n), session.level);
    win_print_at_attr(line.row, line.col, lines[n].c_str(), problem_attr);
  }
  for (const TextAt& text : header.problem_texts)
    win_print_at_attr(text.row, text.col, text.text.c_str(), problem_attr);
  win_show(backdrop);

  const int page = header.visible_rows;
  int solution = win_open(header.window_top, header.window_left, header.window_top + page + 1, header.window_right,
                          " Step-by-Step Solution: ", 0x2002, height, header.text_cols, 10, ' ');
  t.show_solution(k);
  win_scroll(solution, kScrollUp, height);
  status_solution();
  win_show(solution);
  for (;;) {
    int key_code = get_key();
    if (key_code == key::kEsc) break;
    if (key_code == key::kEnter) {
      win_scroll(solution, kScrollDown, page);
    } else if (key_code == key::kF1) {
      help_viewer();
      status_solution();
    } else if (!scroll_key(solution, key_code, page, height, true)) {
      beep();
    }
  }
  win_close(solution);
  win_close(backdrop);
}

void solve_together() {
  int k = 0;
  while (k < 2 && problem_set.problems[k].chosen_choice == problem_set.problems[k].correct_choice) ++k;
  show_solution_screen(k);
}
