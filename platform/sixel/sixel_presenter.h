// The graphics screen as real pixels on a terminal that draws sixel images (xterm -ti vt340,
// mlterm, foot, WezTerm, ...). After each drawing step only the changed region is sent, cut to
// whole character cells. Keys, signals, resizes and restore as in the text programs.
// Chosen by itself only where the picture fits pixel for pixel.
#pragma once

#include <memory>
#include <string>

#include "platform/frame_buffer.h"
#include "platform/graphics_output.h"

namespace platform {

// With `required` false it starts only when the terminal answers that it has sixel graphics and
// has room for the picture pixel for pixel.
std::unique_ptr<GraphicsOutput> start_sixel_presenter(FrameBuffer& frame_buffer, bool required, std::string* error);

}  // namespace platform
