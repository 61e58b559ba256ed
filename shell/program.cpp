/*
 * Connects a topic's session to a real terminal: tutor_main hands tutor_entry the callbacks that
 * start and restore the display. run_session installs the text screen first, because the shell
 * draws through shell_screen(), which throws without one. reset_shell_state installs it again
 * after clearing the session.
 */
#include "shell/program.h"

#include <memory>

#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_signals.h"
#include "shell/entry.h"
#include "shell/session_end.h"
#include "shell/signal_save.h"
#include "shell/text_screen.h"
#include "textwin/textwin.h"

void run_session() {
  install_shell_screen(&text_screen());
  run_shell_session();
}

void reset_shell_state() {
  reset_session_state();
  reset_text_screen();
  install_shell_screen(&text_screen());
  set_hangup_handler(save_and_leave_on_hangup);
}

int tutor_main(int argc, char** argv, const TopicModule& module) {
  // Declared before the callbacks that hold it by reference; it stays null when the start fails,
  // hence the test in restore.
  std::unique_ptr<platform::Backend> terminal;
  ProgramDisplay display;
  display.screen = &text_screen();
  display.start = [&terminal](std::string* error) {
    platform::terminal_signals::set_abort_save(save_from_signal);
    terminal = platform::start_terminal_backend(error);
    if (!terminal) return false;
    platform::install_backend(terminal.get());
    set_hangup_handler(save_and_leave_on_hangup);
    return true;
  };
  display.restore = [&terminal] {
    if (terminal) terminal->restore();
    platform::terminal_signals::uninstall();
  };
  display.ended_from_outside = [] { return platform::terminal_signals::hangup_requested(); };
  return tutor_entry(argc, argv, module, display);
}
