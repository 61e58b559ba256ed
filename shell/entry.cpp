/*
 * Takes a program from its arguments to its exit status. tutor_entry fills the shared session from
 * the parsed command line, starts the display, installs its screen and plays the session, which
 * ends by throwing a ProgramExit that carries the status. Once the display has been asked to
 * start, it is restored before any message is printed.
 */
#include "shell/entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

#include "platform/files/standard_output.h"
#include "platform/program_exit.h"
#include "shell/arith.h"
#include "shell/command_line.h"
#include "shell/level_loop.h"
#include "shell/prompts.h"
#include "shell/records.h"
#include "shell/round.h"
#include "shell/session_end.h"
#include "shell/signal_save.h"
#include "shell/viewers.h"

namespace {

// Held here because ClockFunction is a plain function pointer and cannot carry the value itself.
std::time_t fixed_clock_value = 0;
std::time_t fixed_clock() { return fixed_clock_value; }

// ALGEBRA_TUTOR_CLOCK=<seconds> pins the clock, so that a class demonstration or a test sees
// known problem sets.
void apply_clock_setting() {
  const char* value = std::getenv("ALGEBRA_TUTOR_CLOCK");
  if (!value || !*value) return;
  char* end = nullptr;
  long long seconds = std::strtoll(value, &end, 10);
  // A value that is not wholly a number, such as "12x", leaves the clock as it was.
  if (*end != '\0') return;
  fixed_clock_value = static_cast<std::time_t>(seconds);
  set_clock(fixed_clock);
}

int report_save_errors(const char* program, int status) {
  for (const std::string& e : save_errors()) std::fprintf(stderr, "%s: could not save %s\n", program, e.c_str());
  // An unsaved file outranks the status passed in: 0 and 1 both become 2.
  return save_errors().empty() ? status : 2;
}

}  // namespace

void run_shell_session() {
  shell_screen().start();
  run_level_loop({play_set, show_frank_warning, solve_together, end_session});
  platform::leave_program(0);  // end_session does not return; this is never reached
}

void reset_session_state() {
  session = SessionState{};
  problem_set = ProblemSet{};
  reset_session_end();
  save_errors().clear();
}

int tutor_entry(int argc, char** argv, const TopicModule& module, ProgramDisplay& display) {
  // The part after the last slash, so "bin/algebra" gives "algebra"; an empty argument list gives
  // "tutor".
  const char* program = argc > 0 ? std::strrchr(argv[0], '/') ? std::strrchr(argv[0], '/') + 1 : argv[0] : "tutor";
  CommandLine line = parse_command_line(argc, argv);
  if (line.action == CommandLine::Action::help) return platform::print_text(program, help_text(program, module.title()));
  if (line.action == CommandLine::Action::version)
    return platform::print_text(program, std::string(program) + " " + TUTOR_VERSION + "\n");
  if (line.action == CommandLine::Action::refuse) {
    std::fprintf(stderr, "%s: %s\n%s", program, line.error.c_str(), usage_text(program).c_str());
    return 2;
  }

  install_topic(&module);
  session.student_name = line.screen_name;
  session.given_name = line.name;
  // The cast loses nothing, as parse_command_line admits at most 32767.
  session.level = static_cast<int16_t>(line.level);
  session.set_number = static_cast<int16_t>(line.set_number);
  apply_clock_setting();
  arm_signal_save();

  std::string error;
  if (!display.start(&error)) {
    display.restore();
    // The function may be unset, and calling an empty one would throw, so it is tested first.
    if (display.ended_from_outside && display.ended_from_outside()) {
      save_progress_now();
      return report_save_errors(program, 0);
    }
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 1;
  }
  install_shell_screen(display.screen);

  int status = 0;
  std::string failure;
  try {
    run_shell_session();
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  } catch (const std::exception& e) {
    // Progress is saved while the display is still held; the reason waits in failure until restore
    // has run.
    save_progress_now();
    failure = e.what();
    status = 1;
  }
  display.restore();
  if (!failure.empty()) std::fprintf(stderr, "%s: internal error: %s\n", program, failure.c_str());
  return report_save_errors(program, status);
}
