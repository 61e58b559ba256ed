// Images of rectangles: a small header (a tag, the width and the height) and then the pixels,
// four bits each, two to a byte, rows padded to whole bytes, as the 16-colour hardware keeps them.
#include <algorithm>
#include <vector>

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
  // Only the part on the screen is read; the rest of the image is black.
  const platform::PixelRect on_screen = r.intersect(s.fb.bounds());
  std::vector<uint8_t> row(static_cast<size_t>(std::max(on_screen.x2 - on_screen.x1 + 1, 0)));
  for (int py = on_screen.y1; py <= on_screen.y2 && !on_screen.empty(); ++py) {
    s.fb.read_row(on_screen.x1, py, static_cast<int>(row.size()), row.data());
    uint8_t* line = out + static_cast<size_t>(py - r.y1) * row_bytes(w);
    for (size_t i = 0; i < row.size(); ++i) {
      const int x = on_screen.x1 + static_cast<int>(i) - r.x1;
      line[x / 2] |= static_cast<uint8_t>(x % 2 ? row[i] : row[i] << 4);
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
  // Drawn through the clip rectangle, a band of tile rows at a time.
  const platform::PixelRect target = platform::PixelRect{r.x1, r.y1, r.x1 + w - 1, r.y1 + h - 1}.intersect(s.clip);
  if (!target.empty()) {
    const int tw = target.x2 - target.x1 + 1;
    std::vector<uint8_t> band(static_cast<size_t>(tw) * platform::kTileHeight);
    for (int top = target.y1; top <= target.y2;) {
      const int bottom = std::min(target.y2, (top / platform::kTileHeight + 1) * platform::kTileHeight - 1);
      for (int py = top; py <= bottom; ++py) {
        const uint8_t* line = in + static_cast<size_t>(py - r.y1) * row_bytes(w);
        uint8_t* out = &band[static_cast<size_t>(py - top) * tw];
        for (int i = 0; i < tw; ++i) {
          const int x = target.x1 + i - r.x1;
          const uint8_t byte = line[x / 2];
          out[i] = static_cast<uint8_t>(x % 2 ? byte & 15 : byte >> 4);
        }
      }
      s.fb.write_rect({target.x1, top, target.x2, bottom}, band.data(), tw);
      top = bottom + 1;
    }
  }
  s.fb.settle();
  // The text the image held is text again where it landed.
  auto found = s.image_marks.find(buffer);
  if (found == s.image_marks.end()) return;
  for (platform::TextMark mark : found->second) {
    mark.x = static_cast<int16_t>(mark.x + r.x1);
    mark.y = static_cast<int16_t>(mark.y + r.y1);
    if (s.clip.contains(mark.box())) s.fb.record_text(mark);
  }
}
