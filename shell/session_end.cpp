#include "shell/session_end.h"

#include "platform/program_exit.h"
#include "shell/arith.h"
#include "shell/records.h"
#include "shell/round.h"
#include "shell/shell.h"
#include "textwin/textwin.h"

namespace {

// What a hangup saves: until the session is over, the student's progress (as on quitting);
// once the evaluation is on the screen, the session-end line.
bool session_over = false;

std::string quit_line() {
  return format("%d %d %d %d", session.level, session.set_number, topic().chapter, topic().section);
}

std::string end_line() {
  const std::string& name = session.given_name.empty() ? session.student_name : session.given_name;
  return topic().name_in_end_line ? format("%s 1 1 0 0", name.c_str()) : std::string("1 1 0 0");
}

std::string record_line() {
  return format("topic %d.%d, %d problems, level %d\n", topic().chapter, topic().section,
                (session.set_number - 1) * 3, session.level);
}

// A failure names what the file should have held, so that a teacher can put it right by hand
// and the student's place is not lost.
std::string unsaved(const std::string& error, std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return error + " (it should hold \"" + line + "\")";
}

void save(const std::string& rec_line) {
  if (auto e = write_rec(rec_line)) save_errors().push_back(unsaved(*e, rec_line));
  const std::string record = record_line();
  if (auto e = append_record(record)) save_errors().push_back(unsaved(*e, record));
}

[[noreturn]] void save_and_leave(const std::string& rec_line) {
  save(rec_line);
  platform::leave_program(0);
}

void write_evaluation() {
  const char* name = session.student_name.c_str();
  if (auto advice = topic().closing_advice(session.level)) {
    if (advice->interrupted) {
      win_print_at(2, 8, format("Sorry, %s, but I have to interrupt the session.", name).c_str());
      win_print_at(4, 8, "I believe that you experience serious difficulties with");
      win_print_at(6, 8, "this topic.");
      win_print_at(8, 24, "My recommendations:");
    } else {
      win_print_at(2, 8, format("Well, %s, the session is over.", name).c_str());
      win_print_at(4, 8, "Looks like you could use some additional help.");
      win_print_at(7, 24, "My recommendations:");
    }
    for (const TextAt& line : advice->recommendations) win_print_at(line.row, line.col, line.text.c_str());
  } else if (session.level == 4) {
    const char* rating = static_cast<double>(session.level_result) >= excellent_threshold ? "Excellent work, %s!"
                                                                                           : "Good work, %s!";
    win_print_at(4, 9, format(rating, name).c_str());
    win_print_at(6, 9, "The session is over.");
  }
}

}  // namespace

void wait_for_disk_one() {
  std::optional<int> n = read_disk_id();
  // The number text shows the disk read first for as long as the prompt repeats.
  std::string number = n ? format("%d", *n) : std::string();
  if (number.size() > 3) number = number.substr(0, 3);
  while (n != 1) {
    int h = win_open(8, 13, 14, 67, nullptr, 0x2022, 0, 0, 2, ' ');
    win_print_at(1, 1, "Please, replace disk #   in drive A with disk #1.");
    win_print_at(1, 23, number.c_str());
    win_print_at(3, 1, "Press [Enter] when ready.");
    win_show(h);
    while (get_key() != key::kEnter) beep();
    win_close(h);
    n = read_disk_id();
  }
}

void quit_session() {
  close_round_windows();
  direct_output = 1;
  win_clear();
  direct_output = 0;
  wait_for_disk_one();
  save(quit_line());
  win_close_all();
  platform::leave_program(0);
}

void end_session() {
  session_over = true;
  int h = win_open(0, 0, 24, 79, topic().title, 0x2022, 0, 0, 1, ' ');
  write_evaluation();
  win_print_at(topic().exit_prompt_row, 8, "Press [Esc] key to exit to the system.");
  win_show(h);
  while (get_key() != key::kEsc) beep();
  win_close(h);
  wait_for_disk_one();
  win_close_all();
  save_and_leave(end_line());
}

void reset_session_end() { session_over = false; }

void save_progress_now() { save(session_over ? end_line() : quit_line()); }

void save_and_leave_on_hangup() {
  save_progress_now();
  platform::leave_program(0);
}
