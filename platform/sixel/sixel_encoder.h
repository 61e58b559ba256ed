// Pixels of the frame buffer as sixel images, for terminals that draw them. The picture has the
// 16 PC colours only, so the encoder is a small one of our own: colour registers for the colours
// an image uses; each six-pixel band read once, eight pixels at a time from the frame buffer's
// tiles, then written colour by colour; runs of one sixel as repeats.
#pragma once

#include <string>

#include "platform/frame_buffer.h"

namespace platform {

// The sixel image of `region` of the frame buffer, scaled to `out_width` x `out_height` pixels
// (the region's own size for a one-to-one picture), every pixel painted. Pixels of the region
// outside the frame buffer are black. The result starts with the sixel introducer (ESC P ... q)
// and ends with the string terminator (ESC \).
std::string encode_sixel(const FrameBuffer& fb, const PixelRect& region, int out_width, int out_height);

// An image of the picture from its top-left corner down to the last changed row, one to one,
// in which only the pixels of the changed tiles are painted: the terminal keeps the rest of
// what it shows (the transparent background of sixel). For a terminal whose cell size is not
// known, so that a part of the picture cannot be placed at a cell of its own: the image starts
// at the picture's corner, and what lies above and left of the change costs a byte a band.
std::string encode_sixel_changes(const FrameBuffer& fb, const Damage& damage);

}  // namespace platform
