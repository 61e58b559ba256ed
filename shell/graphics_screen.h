// The shell's screen on the graphics layer, used by the graphing program: the same round,
// messages, viewers and session end, drawn in graphics windows.
#pragma once

#include "graphics/graphics.h"
#include "shell/screen.h"

ShellScreen& graphics_screen();
// The session on the graphics screen (the presenter installed with gr_install_output). Ends by
// throwing platform::ProgramExit.
[[noreturn]] void run_graphics_session();
// The pixel rectangle of a window as it was last opened (for a topic that draws into it).
const GraphRect& graphics_window_rect(ShellWindow w);

// The plane scale of the solution window.
inline constexpr double kSolutionPlaneScale = 0.7;
