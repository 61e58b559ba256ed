// Images of rectangles: a small header (a tag, the width and the height) and then the pixels,
// four bits each, two to a byte, rows padded to whole bytes, as the 16-colour hardware keeps them.
#include <algorithm>

#include "graphics/driver/driver_state.h"

using gd_detail::state;
using gd_detail::to_pixels;

namespace {

constexpr int kHeaderBytes = 6;
constexpr uint8_t kTag[2] = {'G', 'I'};
constexpr size_t kImagesRemembered = 8;

int row_bytes(int width) { return (width + 1) / 2; }

void remember_marks(const uint8_t* buffer, std::vector<platform::TextMark> marks) {
  auto& s = state();
  auto& order = s.image_order;
  order.erase(std::remove(order.begin(), order.end(), buffer), order.end());
  order.push_back(buffer);
  s.image_marks[buffer] = std::move(marks);
  if (order.size() > kImagesRemembered) {
    s.image_marks.erase(order.front());
    order.erase(order.begin());
  }
}

}  // namespace

int32_t gd_image_size(const GraphRect& rect) {
  platform::PixelRect r = to_pixels(rect);
  if (r.empty()) return 0;
  return kHeaderBytes + static_cast<int32_t>(row_bytes(r.x2 - r.x1 + 1)) * (r.y2 - r.y1 + 1);
}

void gd_read_image(const GraphRect& rect, uint8_t* buffer) {
  auto& s = state();
  platform::PixelRect r = to_pixels(rect);
  int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  buffer[0] = kTag[0];
  buffer[1] = kTag[1];
  buffer[2] = static_cast<uint8_t>(w & 0xFF);
  buffer[3] = static_cast<uint8_t>(w >> 8);
  buffer[4] = static_cast<uint8_t>(h & 0xFF);
  buffer[5] = static_cast<uint8_t>(h >> 8);
  uint8_t* out = buffer + kHeaderBytes;
  std::fill(out, out + static_cast<size_t>(row_bytes(w)) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int px = r.x1 + x, py = r.y1 + y;
      uint8_t colour = s.fb.bounds().contains(px, py) ? s.fb.at(px, py) : 0;
      out[y * row_bytes(w) + x / 2] |= static_cast<uint8_t>(x % 2 ? colour : colour << 4);
    }
  }
  // Kept relative to the image's corner, as it may be written back elsewhere.
  std::vector<platform::TextMark> marks = s.fb.marks_inside(r);
  for (auto& mark : marks) {
    mark.x = static_cast<int16_t>(mark.x - r.x1);
    mark.y = static_cast<int16_t>(mark.y - r.y1);
  }
  remember_marks(buffer, std::move(marks));
}

void gd_write_image(const GraphRect& rect, const uint8_t* buffer) {
  if (buffer[0] != kTag[0] || buffer[1] != kTag[1]) return;
  auto& s = state();
  int w = buffer[2] | (buffer[3] << 8), h = buffer[4] | (buffer[5] << 8);
  platform::PixelRect r = to_pixels(rect);
  const uint8_t* in = buffer + kHeaderBytes;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t byte = in[y * row_bytes(w) + x / 2];
      gd_detail::plot(r.x1 + x, r.y1 + y, static_cast<uint8_t>(x % 2 ? byte & 15 : byte >> 4));
    }
  }
  // The text the image held is text again where it landed.
  auto found = s.image_marks.find(buffer);
  if (found == s.image_marks.end()) return;
  for (platform::TextMark mark : found->second) {
    mark.x = static_cast<int16_t>(mark.x + r.x1);
    mark.y = static_cast<int16_t>(mark.y + r.y1);
    if (s.clip.contains(mark.box())) s.fb.record_text(mark);
  }
}
