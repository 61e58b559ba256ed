// The graphics screen on any terminal, as characters and colours (cell_mapping.h), through the
// same terminal machinery as the text programs: size message, resizes, hangup and restore. On a
// terminal without colours (or with NO_COLOR set) it marks the frame buffer monochrome.
#pragma once

#include <memory>
#include <string>

#include "platform/frame_buffer.h"
#include "platform/graphics_output.h"

namespace platform {

std::unique_ptr<GraphicsOutput> start_cells_presenter(FrameBuffer& frame_buffer, std::string* error);

}  // namespace platform
