#include "platform/frame_buffer.h"

#include <algorithm>

#include "platform/font/font8x14.h"

namespace platform {

namespace {
constexpr int kGridCols = 80;
constexpr int kGridRows = 25;
}  // namespace

PixelRect PixelRect::intersect(const PixelRect& r) const {
  return {std::max(x1, r.x1), std::max(y1, r.y1), std::min(x2, r.x2), std::min(y2, r.y2)};
}

PixelRect PixelRect::unite(const PixelRect& r) const {
  if (empty()) return r;
  if (r.empty()) return *this;
  return {std::min(x1, r.x1), std::min(y1, r.y1), std::max(x2, r.x2), std::max(y2, r.y2)};
}

PixelRect TextMark::box() const { return {x, y, x + kFontWidth - 1, y + kFontHeight - 1}; }

FrameBuffer::FrameBuffer(int width, int height, bool monochrome)
    : width_(width),
      height_(height),
      monochrome_(monochrome),
      pixels_(static_cast<size_t>(width) * height, 0),
      marks_(kGridCols * kGridRows) {
  damage_all();
}

void FrameBuffer::set(int x, int y, uint8_t colour) {
  uint8_t& p = pixels_[y * width_ + x];
  if (p == colour) return;
  p = colour;
  damage_ = damage_.unite({x, y, x, y});
}

void FrameBuffer::fill(const PixelRect& r, uint8_t colour) {
  PixelRect c = r.intersect(bounds());
  if (c.empty()) return;
  for (int y = c.y1; y <= c.y2; ++y) {
    uint8_t* first = &pixels_[y * width_ + c.x1];
    uint8_t* last = first + (c.x2 - c.x1 + 1);
    if (std::all_of(first, last, [colour](uint8_t p) { return p == colour; })) continue;
    std::fill(first, last, colour);
    damage_ = damage_.unite({c.x1, y, c.x2, y});
  }
}

PixelRect FrameBuffer::take_damage() {
  PixelRect d = damage_;
  damage_ = {};
  return d;
}

// Nearest cell by the box's top-left corner; a box exactly half-way between two cells goes to
// the later one.
int FrameBuffer::cell_index_of(const TextMark& mark) const {
  int cw = std::max(cell_width(), 1), ch = std::max(cell_height(), 1);
  int col = (mark.x + cw / 2) / cw;
  int row = (mark.y + ch / 2) / ch;
  if (mark.x < 0 || mark.y < 0 || col >= kGridCols || row >= kGridRows) return -1;
  return row * kGridCols + col;
}

void FrameBuffer::record_text(const TextMark& mark) {
  if (!bounds().contains(mark.box())) return;
  int index = cell_index_of(mark);
  if (index >= 0) marks_[index] = mark;
}

// Rows of the character that have ink must show it exactly. A row without ink at the top or
// bottom edge of the box may have turned another colour as a whole (an inverted row's rectangle
// reaches one pixel row into the next line): the character is still there to read. Anywhere
// else a row must be the text's background, so a line drawn across a blank does not pass for it.
bool FrameBuffer::mark_matches_pixels(const TextMark& mark) const {
  constexpr int kEdgeRows = 2;
  if (!bounds().contains(mark.box())) return false;
  for (int dy = 0; dy < kFontHeight; ++dy) {
    const uint8_t* p = row(mark.y + dy) + mark.x;
    bool ink = kFont8x14[mark.ch][dy] != 0;
    bool edge = dy < kEdgeRows || dy >= kFontHeight - kEdgeRows;
    uint8_t blank = edge ? p[0] : mark.bg;
    for (int dx = 0; dx < kFontWidth; ++dx) {
      uint8_t expected = ink ? (font_pixel(mark.ch, dx, dy) ? mark.fg : mark.bg) : blank;
      if (p[dx] != expected) return false;
    }
  }
  return true;
}

std::optional<TextMark> FrameBuffer::shown_text(int row, int col) const {
  if (row < 0 || row >= kGridRows || col < 0 || col >= kGridCols) return std::nullopt;
  const std::optional<TextMark>& mark = marks_[row * kGridCols + col];
  if (mark && mark_matches_pixels(*mark)) return mark;
  return std::nullopt;
}

std::vector<TextMark> FrameBuffer::marks_inside(const PixelRect& r) const {
  std::vector<TextMark> found;
  for (const auto& mark : marks_) {
    if (mark && r.contains(mark->box())) found.push_back(*mark);
  }
  return found;
}

}  // namespace platform
