#include "shell/graphics_program.h"

#include <memory>

#include "platform/graphics_output.h"
#include "shell/entry.h"
#include "shell/graphics_screen.h"

int graphics_tutor_main(int argc, char** argv, const TopicModule& module) {
  std::unique_ptr<platform::GraphicsOutput> output;
  ProgramDisplay display;
  display.screen = &graphics_screen();
  display.start = [&output](std::string* error) {
    output = platform::start_graphics_output(gd_frame_buffer(), error);
    if (!output) return false;
    gr_install_output(output.get());
    return true;
  };
  display.restore = [&output] {
    if (output) output->restore();
  };
  return tutor_entry(argc, argv, module, display);
}
