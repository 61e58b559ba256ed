// The shell's screen on the graphics layer, used by the graphing program: the same round,
// messages, viewers and session end, drawn in graphics windows.
#pragma once

#include <span>

#include "graphics/graphics.h"
#include "shell/screen.h"

ShellScreen& graphics_screen();
// The session on the graphics screen (the presenter installed with gr_install_output). Ends by
// throwing platform::ProgramExit.
[[noreturn]] void run_graphics_session();
// The pixel rectangle of a window as it was last opened (for a topic that draws into it).
const GraphRect& graphics_window_rect(ShellWindow w);

// The help window with a paged text: opened over the screen (its image saved), page 0 shown.
// The help viewer then hands its keys to the paging.
HelpWindow open_paged_help(const Rect& cells, const char* title, std::span<const GraphTextLine> lines,
                           int16_t pages);

// The plane scale of the solution window.
inline constexpr double kSolutionPlaneScale = 0.7;
