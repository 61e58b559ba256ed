#include "shell/program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/program_exit.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/arith.h"
#include "shell/command_line.h"
#include "shell/level_loop.h"
#include "shell/prompts.h"
#include "shell/records.h"
#include "shell/round.h"
#include "shell/session_end.h"
#include "shell/viewers.h"
#include "textwin/textwin.h"

namespace {

std::time_t fixed_clock_value = 0;
std::time_t fixed_clock() { return fixed_clock_value; }

// ALGEBRA_TUTOR_CLOCK=<seconds> pins the clock, so that a class demonstration or a test sees
// known problem sets.
void apply_clock_setting() {
  const char* value = std::getenv("ALGEBRA_TUTOR_CLOCK");
  if (!value || !*value) return;
  char* end = nullptr;
  long long seconds = std::strtoll(value, &end, 10);
  if (*end != '\0') return;
  fixed_clock_value = static_cast<std::time_t>(seconds);
  set_clock(fixed_clock);
}

int report_save_errors(const char* program, int status) {
  for (const std::string& e : save_errors()) std::fprintf(stderr, "%s: could not save %s\n", program, e.c_str());
  return save_errors().empty() ? status : 2;
}

}  // namespace

void run_session() {
  screen_init(0);
  session.frame_attribute = 0x70;
  if (detect_adapter() == kAdapterMono) {
    palette::BACKGROUND = 0;
    palette::BROWN = 7;
    session.frame_attribute = 0x0F;
  }
  run_level_loop({play_set, show_frank_warning, solve_together, end_session});
  platform::leave_program(0);  // end_session does not return; this is never reached
}

void reset_shell_state() {
  session = SessionState{};
  problem_set = ProblemSet{};
  set_window = choice_window = message_window = 0;
  reset_session_end();
  save_errors().clear();
  set_hangup_handler(save_and_leave_on_hangup);
}

int tutor_main(int argc, char** argv, const TopicModule& module) {
  const char* program = argc > 0 ? std::strrchr(argv[0], '/') ? std::strrchr(argv[0], '/') + 1 : argv[0] : "tutor";
  CommandLine line = parse_command_line(argc, argv);
  if (line.action == CommandLine::Action::help) {
    std::fputs(help_text(program, module.title).c_str(), stdout);
    return 0;
  }
  if (line.action == CommandLine::Action::version) {
    std::printf("%s %s\n", program, TUTOR_VERSION);
    return 0;
  }
  if (line.action == CommandLine::Action::refuse) {
    std::fprintf(stderr, "%s: %s\n%s", program, line.error.c_str(), usage_text(program).c_str());
    return 2;
  }

  install_topic(&module);
  session.student_name = line.screen_name;
  session.given_name = line.name;
  session.level = static_cast<int16_t>(line.level);
  session.set_number = static_cast<int16_t>(line.set_number);
  apply_clock_setting();

  std::string error;
  auto terminal = platform::start_terminal_backend(&error);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 1;
  }
  platform::install_backend(terminal.get());
  set_hangup_handler(save_and_leave_on_hangup);

  int status = 0;
  std::string failure;
  try {
    run_session();
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  } catch (const std::exception& e) {
    save_progress_now();
    failure = e.what();
    status = 1;
  }
  terminal->restore();
  if (!failure.empty()) std::fprintf(stderr, "%s: internal error: %s\n", program, failure.c_str());
  return report_save_errors(program, status);
}
