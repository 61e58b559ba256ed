// State shared by the files of the graphics driver; not part of its interface.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "graphics/driver.h"
#include "platform/frame_buffer.h"

namespace gd_detail {

struct DriverState {
  platform::FrameBuffer fb;
  uint8_t pen = 15;
  uint8_t fill = 0;
  int x = 0, y = 0;
  platform::PixelRect clip;
  int16_t align_h = kGdAlignLeft, align_v = kGdAlignTop;
  // The text marks under each image read, by buffer address, so that writing the image back
  // brings its text back into the record. Bounded: only the latest few images are kept.
  std::map<const uint8_t*, std::vector<platform::TextMark>> image_marks;
  std::vector<const uint8_t*> image_order;
};
DriverState& state();

inline uint8_t colour_of(int16_t c) { return static_cast<uint8_t>(c & 15); }

// A GraphRect as pixel coordinates, corners ordered.
platform::PixelRect to_pixels(const GraphRect& r);

// One pixel, if inside the clip rectangle (which never reaches outside the screen).
inline void plot(int x, int y, uint8_t colour) {
  DriverState& s = state();
  if (s.clip.contains(x, y)) s.fb.set(x, y, colour);
}

}  // namespace gd_detail
