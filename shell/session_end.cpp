#include "shell/session_end.h"

#include "platform/program_exit.h"
#include "shell/arith.h"
#include "shell/records.h"
#include "shell/round.h"
#include "shell/shell.h"
#include "platform/keycodes.h"
#include "shell/screen.h"
#include "shell/signal_save.h"

namespace {

// What a hangup saves: until the session is over, the student's progress (as on quitting);
// once the evaluation is on the screen, the session-end line.
bool session_over = false;

std::string quit_line() {
  return format("%d %d %d %d", session.level, session.set_number, topic().chapter(), topic().section());
}

std::string end_line() {
  const std::string& name = session.given_name.empty() ? session.student_name : session.given_name;
  return topic().name_in_end_line ? format("%s 1 1 0 0", name.c_str()) : std::string("1 1 0 0");
}

std::string record_line() {
  return format("topic %d.%d, %d problems, level %d\n", topic().chapter(), topic().section(),
                (session.set_number - 1) * 3, session.level);
}

// A failure names what the file should have held, so that a teacher can put it right by hand
// and the student's place is not lost.
std::string unsaved(const std::string& error, std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return error + " (it should hold \"" + line + "\")";
}

void save(const std::string& rec_line) {
  note_saving_started();
  if (auto e = write_rec(rec_line)) save_errors().push_back(unsaved(*e, rec_line));
  const std::string record = record_line();
  if (auto e = append_record(record)) save_errors().push_back(unsaved(*e, record));
  note_saving_finished();
}

void win_print_at(int row, int col, const std::string& text) {
  shell_screen().write(ShellWindow::evaluation, {row, col}, text);
}

void write_evaluation() {
  const char* name = session.student_name.c_str();
  const int level = session.level;
  // Levels past 3 have no advice: the session ended with the last level mastered.
  if (const auto advice = level >= 1 && level <= 3 ? topic().closing_advice.at(level) : std::nullopt) {
    if (advice->interrupted) {
      win_print_at(2, 8, format("Sorry, %s, but I have to interrupt the session.", name));
      win_print_at(4, 8, "I believe that you experience serious difficulties with");
      win_print_at(6, 8, "this topic.");
      win_print_at(8, 24, "My recommendations:");
    } else {
      win_print_at(2, 8, format("Well, %s, the session is over.", name));
      win_print_at(4, 8, "Looks like you could use some additional help.");
      win_print_at(7, 24, "My recommendations:");
    }
    for (const TextLine& line : advice->recommendations) win_print_at(line.row, line.col, line.text);
  } else if (session.level == 4) {
    const char* rating = static_cast<double>(session.level_result) >= excellent_threshold ? "Excellent work, %s!"
                                                                                           : "Good work, %s!";
    win_print_at(4, 9, format(rating, name));
    win_print_at(6, 9, "The session is over.");
  }
}

}  // namespace

void wait_for_disk_one() {
  ShellScreen& screen = shell_screen();
  const PromptTexts& own = topic().prompts;
  std::optional<int> n = read_disk_id();
  // The number text shows the disk read first for as long as the prompt repeats.
  std::string number = n ? format("%d", *n) : std::string();
  if (number.size() > 3) number = number.substr(0, 3);
  while (n != 1) {
    screen.open_window(ShellWindow::disk, Rect{8, 13, 14, 67}, nullptr);
    if (own.disk.empty()) {
      screen.write(ShellWindow::disk, {1, 1}, "Please, replace disk #   in drive A with disk #1.");
      screen.write(ShellWindow::disk, {1, 23}, number);
    } else {
      std::string line = own.disk;
      if (size_t at = line.find("%d"); at != std::string::npos) line.replace(at, 2, number);
      screen.write(ShellWindow::disk, {1, 1}, line);
    }
    screen.write(ShellWindow::disk, {3, 1}, own.disk_enter.empty() ? "Press [Enter] when ready." : own.disk_enter);
    screen.show_window(ShellWindow::disk);
    while (screen.get_key() != key::kEnter) screen.beep();
    screen.close_window(ShellWindow::disk);
    n = read_disk_id();
  }
}

void quit_session() {
  shell_screen().clear_for_quit();
  wait_for_disk_one();
  save(quit_line());
  shell_screen().finish();
  platform::leave_program(0);
}

void end_session() {
  session_over = true;
  ShellScreen& screen = shell_screen();
  screen.open_window(ShellWindow::evaluation, Rect{0, 0, 24, 79}, topic().title());
  write_evaluation();
  win_print_at(topic().exit_prompt_row, 8, "Press [Esc] key to exit to the system.");
  screen.show_window(ShellWindow::evaluation);
  while (screen.get_key() != key::kEsc) screen.beep();
  screen.close_window(ShellWindow::evaluation);
  wait_for_disk_one();
  // The files first: the graphing program's screen ends the program when it closes.
  save(end_line());
  screen.finish();
  platform::leave_program(0);
}
void reset_session_end() { session_over = false; }

bool session_is_over() { return session_over; }

void save_progress_now() { save(session_over ? end_line() : quit_line()); }

void save_and_leave_on_hangup() {
  save_progress_now();
  platform::leave_program(0);
}
