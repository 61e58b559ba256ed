/*
 * Plays one problem set from generation to outcome code. play_set shows the problems, collects a
 * choice for each, marks them and, with fewer than two right, lets the student retry the wrong
 * ones. The state passes through problem_set: choose_answer stores chosen_choice and is_right
 * compares it with the correct one, so marks, counts and corrections agree. The set window stays
 * open underneath until the end, and outcome_of turns the two counts into the code the level loop
 * judges.
 */
#include "shell/round.h"

#include <string>

#include "platform/keycodes.h"
#include "shell/arith.h"
#include "shell/prompts.h"
#include "shell/screen.h"
#include "shell/viewers.h"

namespace {

const char* const box_titles[3] = {" Problem 1 ", " Problem 2 ", " Problem 3 "};

// Valid only after choose_answer has returned: while its window is open, chosen_choice may count
// from 1, but correct_choice is compared as 0-based.
bool is_right(int i) {
  const Problem& p = problem_set.problems[i];
  return p.chosen_choice == p.correct_choice;
}

void show_set() {
  const TopicModule& t = topic();
  ShellScreen& screen = shell_screen();
  const int level = session.level;
  screen.open_window(ShellWindow::set, Rect{0, 0, 23, 79}, t.title());
  if (t.set_counter_reverse)
    screen.write(ShellWindow::set, t.set_counter, format(" Problem Set #%d ", session.set_number), Ink::reverse);
  else
    screen.write(ShellWindow::set, t.set_counter, format("Problem Set #%d", session.set_number));
  for (const TextLine& line : t.heading.at(level)) screen.write(ShellWindow::set, {line.row, line.col}, line.text, line.ink);
  for (int i = 0; i < 3; ++i) {
    screen.draw_problem_box(ShellWindow::set, t.problem_boxes.at(level)[i], box_titles[i]);
    const Place at = t.problem_texts.at(level)[i];
    const auto& lines = problem_set.problems[i].lines;
    for (size_t n = 0; n < lines.size(); ++n)
      screen.write(ShellWindow::set, problem_line_place(t, at, static_cast<int>(n)), lines[n], Ink::problem);
  }
  screen.show_window(ShellWindow::set);
  status_when_ready();
  for (;;) {
    int k = screen.get_key();
    if (k == key::kEnter) return;
    if (k == key::kF1) {
      help_viewer();
      status_when_ready();
    } else if (k == key::kEsc) {
      confirm_quit();
      status_when_ready();
    } else {
      screen.beep();
    }
  }
}

// Writes the texts of choice `choice` of problem i in the set window, the first at `at` and each
// next one a row further down.
void write_choice_in_set(int i, int choice, Place at) {
  const auto& texts = problem_set.problems[i].choices[choice];
  for (size_t n = 0; n < texts.size(); ++n)
    shell_screen().write(ShellWindow::set, Place{at.row + static_cast<int>(n), at.col}, texts[n]);
}

// Writes corrections just for the problems still wrong, so it must run after the last answer is
// stored. A total of 2 leaves one wrong problem, hence the singular label.
void write_correct_answers(int c_plus_j) {
  const TopicModule& t = topic();
  shell_screen().write(ShellWindow::set, t.correct_label, c_plus_j == 2 ? "Correct answer:" : "Correct answers:");
  for (int i = 0; i < 3; ++i)
    if (!is_right(i))
      write_choice_in_set(i, problem_set.problems[i].correct_choice, t.correct_answers.at(session.level)[i]);
}

// The selection moves from choice `from` to choice `to` (0-based).
void move_selection(int from, int to) {
  const TopicModule& t = topic();
  ShellScreen& screen = shell_screen();
  const ChoicePlaces& places = t.choice_places.at(session.level);
  if (t.selection == ChoiceSelection::highlight) {
    screen.mark_choice(places.of(from, 0).row, false);
    screen.mark_choice(places.of(to, 0).row, true);
  } else {
    // Wrapping needs no special case: with 3 rows per choice, going from choice 4 to choice 0
    // moves the text by -12.
    screen.scroll_choices((to - from) * places.rows_per_choice);
  }
}

// The key of a wait with the message window open: F1 and Esc hide it while they run.
enum class MessageWait { before_retry, final_wait };

}  // namespace

void choose_answer(int i) {
  const TopicModule& t = topic();
  ShellScreen& screen = shell_screen();
  const int level = session.level;
  const int last = t.choice_count - 1;  // 0-based
  // chosen_choice counts from `base` while the window is open.
  const int base = t.rules.choices_from_zero ? 0 : 1;
  Problem& problem = problem_set.problems[i];
  const ChoicePlaces& places = t.choice_places.at(level);
  screen.open_window(ShellWindow::choice, t.choice_windows[i],
                     t.choice_window_titled ? format(" Solutions for Problem %d ", i + 1).c_str() : nullptr,
                     t.choice_window_rows, t.choice_window_cols);
  for (int p = 0; p <= last; ++p) {
    const auto& texts = problem.choices[p];
    for (size_t n = 0; n < texts.size(); ++n)
      screen.write(ShellWindow::choice, places.of(p, static_cast<int>(n)), texts[n]);
  }
  for (const TextLine& label : t.choice_labels) screen.write(ShellWindow::choice, {label.row, label.col}, label.text, label.ink);
  int chosen = 0;
  // Moves the text back by the height of all choices, for example -15 for five choices of 3 rows,
  // so that the page on view matches chosen = 0.
  if (t.selection == ChoiceSelection::page) screen.scroll_choices(-(last + 1) * places.rows_per_choice);
  screen.show_window(ShellWindow::choice);
  if (t.selection == ChoiceSelection::highlight) screen.mark_choice(places.of(chosen, 0).row, true);
  problem.chosen_choice = static_cast<int16_t>(chosen + base);
  for (bool done = false; !done;) {
    int to = chosen;
    switch (screen.get_key()) {
      case key::kUp:
        // Up from the first choice wraps to the last, and Down from the last to the first.
        to = chosen > 0 ? chosen - 1 : last;
        break;
      case key::kDown:
        to = chosen < last ? chosen + 1 : 0;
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
        screen.beep();
    }
    // Help, a declined quit and a wrong key leave `to` unchanged, so the selection survives them.
    if (to != chosen) {
      move_selection(chosen, to);
      chosen = to;
    }
    problem.chosen_choice = static_cast<int16_t>(chosen + base);
  }
  // Back to 0-based before anyone uses it as an index into choices or compares it in is_right.
  problem.chosen_choice = static_cast<int16_t>(chosen);
  screen.close_window(ShellWindow::choice);
  write_choice_in_set(i, problem.chosen_choice, t.echoes.at(level)[i]);
}

// Runs a second time after a retry. Both words have five letters, so the new mark covers the old
// one completely.
void mark_answers() {
  for (int i = 0; i < 3; ++i)
    shell_screen().write(ShellWindow::set, topic().marks.at(session.level)[i], is_right(i) ? "right" : "wrong", Ink::mark);
}

// Needs no knowledge of how the round ended: after F10 the message and set windows are already
// closed, and closing them again does nothing.
void close_round_windows() {
  ShellScreen& screen = shell_screen();
  screen.close_window(ShellWindow::choice);
  screen.close_window(ShellWindow::message);
  screen.close_window(ShellWindow::set);
}

// With one right at first, j = 0, 1, 2 gives 6, 3, 2; with none, j = 0 to 3 gives 7, 6, 5, 4.
// Codes 0 to 5 are rows of the level loop's tables, so a new code below 6 would need a row there;
// 6 and 7 mean fewer than two right in the end.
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
  ShellScreen& screen = shell_screen();
  // The graphing program closes the message for a declined quit or the help and goes on.
  const bool ends = topic().rules.message_wait_ends_after_interrupt;
  // Enter returns with the message still open, so the caller closes it. Help works only before the
  // retry and the solution only in the final wait, where it can no longer give an answer away;
  // elsewhere these keys beep.
  for (;;) {
    int k = screen.get_key();
    if (k == key::kEnter) return false;
    if (k == key::kEsc) {
      if (ends) {
        screen.close_window(ShellWindow::message);
        confirm_quit();
        return false;
      }
      screen.hide_window(ShellWindow::message);
      confirm_quit();
      screen.show_window(ShellWindow::message);
    } else if (k == key::kF1 && kind == MessageWait::before_retry) {
      if (ends) {
        screen.close_window(ShellWindow::message);
        help_viewer();
        return false;
      }
      screen.hide_window(ShellWindow::message);
      help_viewer();
      screen.show_window(ShellWindow::message);
    } else if (k == key::kF10 && kind == MessageWait::final_wait && c_plus_j == 2) {
      // A total of 2 means exactly one problem is wrong, so the search stops at index 2 at the
      // latest.
      int k_index = 0;
      while (is_right(k_index)) ++k_index;
      screen.close_window(ShellWindow::message);
      screen.close_window(ShellWindow::set);
      show_solution_screen(k_index);
      return true;
    } else {
      screen.beep();
    }
  }
}

}  // namespace

// A set with two or three right at first skips the retry, and j stays 0. session.outcome is
// written last, once both counts are final, and run_level_loop reads it right after this returns.
void play_set() {
  const TopicModule& t = topic();
  ShellScreen& screen = shell_screen();
  int c = 0, j = 0;
  t.generate_set();
  show_set();
  status_choose();
  for (int i = 0; i < 3; ++i) {
    choose_answer(i);
    if (is_right(i)) ++c;
  }
  mark_answers();
  // The topic's rule decides only whether the correction is written before or after the message
  // opens; it is written once either way.
  if (c == 2 && t.rules.correct_answer_before_message) write_correct_answers(2);
  first_try_message(c);
  if (c == 2) {
    if (!t.rules.correct_answer_before_message) write_correct_answers(2);
  } else if (c < 2) {
    wait_with_message(MessageWait::before_retry, c);
    screen.close_window(ShellWindow::message);
    status_choose();
    for (int i = 0; i < 3; ++i) {
      // Problems right at the first try keep their answer and are already in c, so j counts only
      // corrected ones and c + j cannot pass 3.
      if (is_right(i)) continue;
      // The set window stays open through the retry, so a shorter new answer would otherwise leave
      // parts of the earlier text beside it.
      screen.clear_area(ShellWindow::set, t.cleared_before_retry.at(session.level)[i]);
      choose_answer(i);
      if (is_right(i)) ++j;
    }
    if (c + j < 3) write_correct_answers(c + j);
    mark_answers();
    second_try_message(c + j, session.fail_count);
  }
  // The result is not needed, since close_round_windows copes with windows that F10 has already
  // closed.
  wait_with_message(MessageWait::final_wait, c + j);
  session.outcome = static_cast<int16_t>(outcome_of(c, j));
  close_round_windows();
}
