// A presenter that also writes the frame buffer as a PNG file into a folder each time the
// program waits for a key, numbered in order (0001.png, 0002.png, ...).
#pragma once

#include <memory>
#include <string>

#include "platform/frame_buffer.h"
#include "platform/graphics_output.h"

namespace platform {

std::unique_ptr<GraphicsOutput> with_screenshots(std::unique_ptr<GraphicsOutput> inner, FrameBuffer& fb,
                                                 std::string folder);

}  // namespace platform
