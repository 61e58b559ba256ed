#include "shell/graphics_program.h"

#include <memory>

#include "platform/graphics_output.h"
#include "platform/terminal/terminal_signals.h"
#include "shell/entry.h"
#include "shell/graphics_screen.h"
#include "shell/signal_save.h"

int graphics_tutor_main(int argc, char** argv, const TopicModule& module) {
  std::unique_ptr<platform::GraphicsOutput> output;
  ProgramDisplay display;
  display.screen = &graphics_screen();
  display.start = [&output](std::string* error) {
    // In a terminal the end signals are taken (and a failed check saves) before the terminal
    // is asked anything: the session is safe from its first moment on.
    platform::terminal_signals::set_abort_save(save_from_signal);
    output = platform::start_graphics_output(gd_frame_buffer(), error);
    if (!output) return false;
    gr_install_output(output.get());
    return true;
  };
  display.restore = [&output] {
    if (output) output->restore();
    // A presenter that did not start may have left the terminal raw after asking it something.
    platform::terminal_signals::uninstall();
  };
  display.ended_from_outside = [] { return platform::terminal_signals::hangup_requested(); };
  return tutor_entry(argc, argv, module, display);
}
