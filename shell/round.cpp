#include "shell/round.h"

#include <string>

#include "shell/arith.h"
#include "shell/prompts.h"
#include "shell/viewers.h"
#include "textwin/textwin.h"

int set_window = 0;
int choice_window = 0;

namespace {

int problem_attr() { return palette::WHITE + palette::BRIGHT + palette::BACKGROUND * palette::BROWN; }
int box_fill_attr() { return palette::BACKGROUND * palette::BROWN; }

const char* const box_titles[3] = {" Problem 1 ", " Problem 2 ", " Problem 3 "};
// Titles must outlive their windows.
std::string set_title_text;
std::string choice_title_text;

bool is_right(int i) {
  const Problem& p = problem_set.problems[i];
  return p.chosen_choice == p.correct_choice;
}

void close_window(int& handle) {
  if (handle) win_close(handle);
  handle = 0;
}

void show_set() {
  const TopicModule& t = topic();
  const int level = session.level;
  set_title_text = t.title;
  set_window = win_open(0, 0, 23, 79, set_title_text.c_str(), 0x2022, 0, 0, 1, ' ');
  win_print_at(1, 32, format("Problem Set #%d", session.set_number).c_str());
  t.write_heading(level);
  for (int i = 0; i < 3; ++i) {
    Rect box = t.problem_box(i, level);
    draw_problem_box(box.top, box.left, box.bottom, box.right, kFrameSingle, session.frame_attribute, box_fill_attr(),
                     box_titles[i]);
    Place at = t.problem_text(i, level);
    const auto& lines = problem_set.problems[i].lines;
    for (size_t n = 0; n < lines.size(); ++n) {
      const Place line = problem_line_place(t, at, static_cast<int>(n), level);
      win_print_at_attr(line.row, line.col, lines[n].c_str(), problem_attr());
    }
  }
  win_show(set_window);
  status_when_ready();
  for (;;) {
    int k = get_key();
    if (k == key::kEnter) return;
    if (k == key::kF1) {
      help_viewer();
      status_when_ready();
    } else if (k == key::kEsc) {
      confirm_quit();
      status_when_ready();
    } else {
      beep();
    }
  }
}

// Writes the texts of choice `choice` of problem i, text n at place(i, n, level), in the set window.
template <typename PlaceOf>
void write_choice_in_set(int i, int choice, PlaceOf place) {
  const auto& texts = problem_set.problems[i].choices[choice];
  for (size_t n = 0; n < texts.size(); ++n) {
    Place at = place(i, static_cast<int>(n), session.level);
    win_print_in(set_window, at.row, at.col, texts[n].c_str());
  }
}

void write_correct_answers(int c_plus_j) {
  const TopicModule& t = topic();
  Place label = t.correct_label(session.level);
  win_print_in(set_window, label.row, label.col, c_plus_j == 2 ? "Correct answer:" : "Correct answers:");
  for (int i = 0; i < 3; ++i)
    if (!is_right(i)) write_choice_in_set(i, problem_set.problems[i].correct_choice, t.correct_text);
}

// The highlight bar: the line of the chosen choice in reverse video across the text width.
void set_highlight(int choice, int attr) {
  Place at = topic().choice_text(choice - 1, 0, session.level);
  win_goto(at.row, 0);
  win_set_attr(choice_window, attr, window_record(choice_window).cols);
}

// One choice on view at a time: the text area scrolls by a choice.
void show_choice_page(int from, int to) {
  const int rows = topic().choice_page_rows;
  if (to > from)
    win_scroll(choice_window, kScrollDown, (to - from) * rows);
  else
    win_scroll(choice_window, kScrollUp, (from - to) * rows);
}

void move_selection(int& chosen, int to) {
  if (topic().selection == ChoiceSelection::highlight) {
    set_highlight(chosen, window_record(choice_window).text_attr);
    chosen = to;
    set_highlight(chosen, 0x70);
  } else {
    show_choice_page(chosen, to);
    chosen = to;
  }
}

// The key of a wait with the message window open: F1 and Esc hide it while they run.
enum class MessageWait { before_retry, final_wait };

}  // namespace

void draw_problem_box(int top, int left, int bottom, int right, int style, int frame_attr, int fill_attr,
                      const char* title) {
  win_box(top, left, bottom, right, style, frame_attr);
  int length = static_cast<int>(std::char_traits<char>::length(title));
  win_print_at_attr(top, left + (right + 1 - left - length) / 2, title, frame_attr);
  win_fill(current_window(), top + 1, left + 1, bottom - 1, right - 1, fill_attr);
}

void choose_answer(int i) {
  const TopicModule& t = topic();
  const int level = session.level;
  const int last = t.choice_count;
  Problem& problem = problem_set.problems[i];
  choice_title_text = format(" Solutions for Problem %d ", i + 1);
  Rect r = t.choice_window(i, level);
  choice_window = win_open(r.top, r.left, r.bottom, r.right, t.choice_window_titled ? choice_title_text.c_str() : nullptr,
                           0x2042, t.choice_window_rows, t.choice_window_cols, 8, ' ');
  for (int p = 0; p < last; ++p) {
    const auto& texts = problem.choices[p];
    for (size_t n = 0; n < texts.size(); ++n) {
      Place at = t.choice_text(p, static_cast<int>(n), level);
      win_print_at(at.row, at.col, texts[n].c_str());
    }
  }
  if (t.decorate_choices) t.decorate_choices(level);
  int chosen = 1;
  if (t.selection == ChoiceSelection::page) win_scroll(choice_window, kScrollUp, window_record(choice_window).rows);
  win_show(choice_window);
  if (t.selection == ChoiceSelection::highlight) set_highlight(chosen, 0x70);
  problem.chosen_choice = static_cast<int16_t>(chosen);
  for (bool done = false; !done;) {
    switch (get_key()) {
      case key::kUp:
        move_selection(chosen, chosen > 1 ? chosen - 1 : last);
        break;
      case key::kDown:
        move_selection(chosen, chosen < last ? chosen + 1 : 1);
        break;
      case key::kEnter:
        done = true;
        break;
      case key::kF1:
        help_viewer();
        status_choose();
        break;
      case key::kEsc:
        confirm_quit();
        status_choose();
        break;
      default:
        beep();
    }
    problem.chosen_choice = static_cast<int16_t>(chosen);
  }
  problem.chosen_choice = static_cast<int16_t>(chosen - 1);
  close_window(choice_window);
  write_choice_in_set(i, problem.chosen_choice, t.echo_text);
}

void mark_answers() {
  const int attr = palette::WHITE + palette::BRIGHT + palette::BACKGROUND * palette::BLUE;
  for (int i = 0; i < 3; ++i) {
    Place at = topic().mark(i, session.level);
    win_print_in_attr(set_window, at.row, at.col, is_right(i) ? "right" : "wrong", attr);
  }
}

void close_round_windows() {
  close_window(choice_window);
  close_window(message_window);
  close_window(set_window);
}

int outcome_of(int c, int j) {
  switch (c) {
    case 3:
      return 0;
    case 2:
      return 1;
    case 1:
      return j == 0 ? 6 : 4 - j;
    default:
      return 7 - j;
  }
}

namespace {

// Waits with the message window open until Enter. Returns true when the wait ended through F10
// (the solution screen was shown and the round's windows are gone).
bool wait_with_message(MessageWait kind, int c_plus_j) {
  for (;;) {
    int k = get_key();
    if (k == key::kEnter) return false;
    if (k == key::kEsc) {
      win_hide(message_window);
      confirm_quit();
      win_show(message_window);
    } else if (k == key::kF1 && kind == MessageWait::before_retry) {
      win_hide(message_window);
      help_viewer();
      win_show(message_window);
    } else if (k == key::kF10 && kind == MessageWait::final_wait && c_plus_j == 2) {
      int k_index = 0;
      while (is_right(k_index)) ++k_index;
      close_window(message_window);
      close_window(set_window);
      show_solution_screen(k_index);
      return true;
    } else {
      beep();
    }
  }
}

}  // namespace

void play_set() {
  const TopicModule& t = topic();
  int c = 0, j = 0;
  t.generate_set();
  show_set();
  status_choose();
  for (int i = 0; i < 3; ++i) {
    choose_answer(i);
    if (is_right(i)) ++c;
  }
  mark_answers();
  first_try_message(c);
  if (c == 2) {
    write_correct_answers(2);
  } else if (c < 2) {
    wait_with_message(MessageWait::before_retry, c);
    close_window(message_window);
    status_choose();
    for (int i = 0; i < 3; ++i) {
      if (is_right(i)) continue;
      Rect area = t.clear_before_retry(i, session.level);
      win_fill(set_window, area.top, area.left, area.bottom, area.right, -1);
      choose_answer(i);
      if (is_right(i)) ++j;
    }
    if (c + j < 3) write_correct_answers(c + j);
    mark_answers();
    second_try_message(c + j, session.fail_count);
  }
  wait_with_message(MessageWait::final_wait, c + j);
  session.outcome = static_cast<int16_t>(outcome_of(c, j));
  close_round_windows();
}
