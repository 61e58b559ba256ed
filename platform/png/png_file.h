// The graphics screen as a PNG file (libpng): the frame buffer's pixels in the PC palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/frame_buffer.h"

namespace platform {

// Writes a palette PNG of the whole frame buffer. False with the reason in `error`.
bool write_png(const FrameBuffer& fb, const std::string& path, std::string* error);

// Any PNG file as 8-bit RGB rows (for tests and comparisons).
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
  Rgb at(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};
bool read_png(const std::string& path, RgbImage* image, std::string* error);

}  // namespace platform
