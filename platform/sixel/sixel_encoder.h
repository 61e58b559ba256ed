// Pixels of the frame buffer as a sixel image (through libsixel), for terminals that draw them.
#pragma once

#include <string>

#include "platform/frame_buffer.h"

namespace platform {

// The sixel image of `region` of the frame buffer, scaled to `out_width` x `out_height` pixels
// (the region's own size for a one-to-one picture). Pixels of the region outside the frame
// buffer are black. The result starts with the sixel introducer (ESC P ... q) and ends with
// the string terminator.
std::string encode_sixel(const FrameBuffer& fb, const PixelRect& region, int out_width, int out_height);

}  // namespace platform
