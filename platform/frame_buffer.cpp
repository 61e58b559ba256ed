// The frame buffer's rectangles, its text record and what changed.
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

bool Damage::touches(const PixelRect& r) const {
  PixelRect c = r.intersect(bounds_);
  if (c.empty()) return false;
  for (int ty = c.y1 / kTileHeight; ty <= c.y2 / kTileHeight; ++ty) {
    for (int tx = c.x1 / kTileWidth; tx <= c.x2 / kTileWidth; ++tx) {
      if (tile_changed(tx, ty)) return true;
    }
  }
  return false;
}

std::vector<PixelRect> Damage::rects() const {
  // Open rectangles: the tile columns of a run and the rectangle growing downwards.
  struct Open {
    int first, last;
    PixelRect rect;
  };
  std::vector<PixelRect> done;
  std::vector<Open> open, next;
  const PixelRect screen{0, 0, width_ - 1, height_ - 1};
  if (bounds_.empty()) return done;
  // Only the tiles around the changed pixels can have changed.
  const int tx1 = bounds_.x1 / kTileWidth, tx2 = bounds_.x2 / kTileWidth + 1;
  const int ty1 = bounds_.y1 / kTileHeight, ty2 = bounds_.y2 / kTileHeight + 1;
  for (int ty = ty1; ty <= ty2; ++ty) {
    next.clear();
    for (int tx = tx1; ty < ty2 && tx < tx2;) {
      if (!tile_changed(tx, ty)) {
        ++tx;
        continue;
      }
      int first = tx;
      while (tx < tx2 && tile_changed(tx, ty)) ++tx;
      PixelRect band = PixelRect{first * kTileWidth, ty * kTileHeight, tx * kTileWidth - 1,
                                 (ty + 1) * kTileHeight - 1}.intersect(screen);
      auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.first == first && o.last == tx - 1; });
      if (same != open.end()) {
        next.push_back({first, tx - 1, same->rect.unite(band)});
        open.erase(same);
      } else {
        next.push_back({first, tx - 1, band});
      }
    }
    for (const Open& o : open) done.push_back(o.rect);
    open.swap(next);
  }
  return done;
}

FrameBuffer::FrameBuffer(int width, int height, bool monochrome)
    : width_(width),
      height_(height),
      cell_width_(width / 80),
      cell_height_(height / 25 + ((height % 25) * 2 > 25 ? 1 : 0)),
      monochrome_(monochrome),
      tiles_x_((width + kTileWidth - 1) / kTileWidth),
      tiles_y_((height + kTileHeight - 1) / kTileHeight),
      tiles_(static_cast<size_t>(tiles_x_) * tiles_y_),
      marks_(kGridCols * kGridRows),
      damaged_tiles_((tiles_.size() + 63) / 64, 0) {
  damage_all();
}

Damage FrameBuffer::take_damage() {
  settle();
  Damage d;
  d.bounds_ = damage_bounds_;
  d.width_ = width_;
  d.height_ = height_;
  d.tiles_x_ = tiles_x_;
  d.tiles_y_ = tiles_y_;
  d.tiles_.assign(damaged_tiles_.size(), 0);
  d.tiles_.swap(damaged_tiles_);
  damage_bounds_ = {};
  return d;
}

void FrameBuffer::damage_all() {
  damage_bounds_ = bounds();
  std::fill(damaged_tiles_.begin(), damaged_tiles_.end(), ~uint64_t{0});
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
  if (index < 0) return;
  int cw = std::max(cell_width(), 1), ch = std::max(cell_height(), 1);
  int dx = mark.x - (index % kGridCols) * cw, dy = mark.y - (index / kGridCols) * ch;
  // The nearest cell is at most half a cell away; a cell too large for the record's offsets
  // (a screen of several thousand pixels) keeps no text.
  if (dx < -127 || dx > 127 || dy < -127 || dy > 127) return;
  const StoredMark stored{mark.ch, static_cast<uint8_t>((mark.bg & 15) << 4 | (mark.fg & 15)),
                          static_cast<int8_t>(dx), static_cast<int8_t>(dy)};
  StoredMark& kept = marks_[index];
  if (kept.ch == stored.ch && kept.colours == stored.colours && kept.dx == stored.dx && kept.dy == stored.dy) return;
  kept = stored;
  // Another mark over the same pixels (a blank in other colours) changes what a cell shows.
  const PixelRect box = mark.box();
  for (int y = box.y1 / kTileHeight; y <= box.y2 / kTileHeight; ++y) {
    for (int x = box.x1 / kTileWidth; x <= box.x2 / kTileWidth; ++x) mark_tile(y * tiles_x_ + x);
  }
  damage_bounds_ = damage_bounds_.unite(box);
}

std::optional<TextMark> FrameBuffer::recorded_text(int row, int col) const {
  if (row < 0 || row >= kGridRows || col < 0 || col >= kGridCols) return std::nullopt;
  const StoredMark& m = marks_[row * kGridCols + col];
  if (m.dx == -128) return std::nullopt;
  int cw = std::max(cell_width(), 1), ch = std::max(cell_height(), 1);
  return TextMark{m.ch, static_cast<uint8_t>(m.colours & 15), static_cast<uint8_t>(m.colours >> 4),
                  static_cast<int16_t>(col * cw + m.dx), static_cast<int16_t>(row * ch + m.dy)};
}

bool FrameBuffer::mark_reaches_out(int row, int col) const {
  if (row < 0 || row >= kGridRows || col < 0 || col >= kGridCols) return false;
  const StoredMark& m = marks_[row * kGridCols + col];
  if (m.dx == -128) return false;
  return m.dx < 0 || m.dy < 0 || m.dx + kFontWidth > cell_width() || m.dy + kFontHeight > cell_height();
}

// Rows of the character that have ink must show it exactly. A row without ink at the top or
// bottom edge of the box may have turned another colour as a whole (an inverted row's rectangle
// reaches one pixel row into the next line): the character is still there to read. Anywhere
// else a row must be the text's background, so a line drawn across a blank does not pass for it.
bool FrameBuffer::mark_matches_pixels(const TextMark& mark) const {
  constexpr int kEdgeRows = 2;
  if (!bounds().contains(mark.box())) return false;
  // The usual case, a character on the grid in a tile of its own colours, reads off the mask.
  if (mark.x % kTileWidth == 0 && mark.y % kTileHeight == 0) {
    const Tile& tile = tiles_[tile_of(mark.x, mark.y)];
    if (tile.kind == kTwo && tile.colours == ((mark.fg & 15) << 4 | (mark.bg & 15)) &&
        (tile.slot == kGlyphSlot + mark.ch || std::equal(kFont8x14[mark.ch], kFont8x14[mark.ch] + kFontHeight, mask_of(tile))))
      return true;
    // A blank (a space) on a tile of its background.
    if (tile.kind == kSolid && tile.colours == (mark.bg & 15) &&
        std::all_of(kFont8x14[mark.ch], kFont8x14[mark.ch] + kFontHeight, [](uint8_t row) { return row == 0; }))
      return true;
  }
  uint8_t p[kFontWidth];
  for (int dy = 0; dy < kFontHeight; ++dy) {
    read_row(mark.x, mark.y + dy, kFontWidth, p);
    const uint8_t ink = kFont8x14[mark.ch][dy];
    bool edge = dy < kEdgeRows || dy >= kFontHeight - kEdgeRows;
    uint8_t blank = edge && ink == 0 ? p[0] : mark.bg;
    for (int dx = 0; dx < kFontWidth; ++dx) {
      uint8_t expected = (ink >> (7 - dx)) & 1 ? mark.fg : blank;
      if (p[dx] != expected) return false;
    }
  }
  return true;
}

std::optional<TextMark> FrameBuffer::shown_text(int row, int col) const {
  std::optional<TextMark> mark = recorded_text(row, col);
  if (mark && mark_matches_pixels(*mark)) return mark;
  return std::nullopt;
}

void FrameBuffer::note_symbol(const PixelRect& area, int anchor_x, int anchor_y, uint8_t ch, uint8_t colour) {
  constexpr size_t kMostNotes = 8;
  SymbolNote note;
  note.ch = ch;
  note.colour = static_cast<uint8_t>(colour & 15);
  note.area = area.intersect(bounds());
  note.area.x2 = std::min(note.area.x2, note.area.x1 + SymbolNote::kMaxSide - 1);
  note.area.y2 = std::min(note.area.y2, note.area.y1 + SymbolNote::kMaxSide - 1);
  if (note.area.empty() || !note.area.contains(anchor_x, anchor_y)) return;
  note.anchor_x = anchor_x;
  note.anchor_y = anchor_y;
  for (int y = note.area.y1; y <= note.area.y2; ++y) {
    for (int x = note.area.x1; x <= note.area.x2; ++x) {
      if (at(x, y) == note.colour) note.rows[static_cast<size_t>(y - note.area.y1)] |= static_cast<uint16_t>(1 << (x - note.area.x1));
    }
  }
  std::erase_if(symbols_, [&](const SymbolNote& old) { return !old.area.intersect(note.area).empty(); });
  if (symbols_.size() >= kMostNotes) symbols_.erase(symbols_.begin());
  symbols_.push_back(note);
  // The cells under it look different now.
  for (int y = note.area.y1 / kTileHeight; y <= note.area.y2 / kTileHeight; ++y) {
    for (int x = note.area.x1 / kTileWidth; x <= note.area.x2 / kTileWidth; ++x) mark_tile(y * tiles_x_ + x);
  }
  damage_bounds_ = damage_bounds_.unite(note.area);
}

std::vector<SymbolNote> FrameBuffer::shown_symbols() const {
  std::vector<SymbolNote> shown;
  for (const SymbolNote& note : symbols_) {
    bool intact = true;
    for (int y = note.area.y1; y <= note.area.y2 && intact; ++y) {
      for (int x = note.area.x1; x <= note.area.x2 && intact; ++x) intact = !note.noted(x, y) || at(x, y) == note.colour;
    }
    if (intact) shown.push_back(note);
  }
  return shown;
}

std::vector<TextMark> FrameBuffer::marks_inside(const PixelRect& r) const {
  std::vector<TextMark> found;
  if (r.empty()) return found;
  // A mark is kept in the cell nearest its box's corner, so within a cell of the box.
  const int cw = std::max(cell_width(), 1), ch = std::max(cell_height(), 1);
  const int row1 = std::max(r.y1 / ch - 1, 0), row2 = std::min(r.y2 / ch + 1, kGridRows - 1);
  const int col1 = std::max(r.x1 / cw - 1, 0), col2 = std::min(r.x2 / cw + 1, kGridCols - 1);
  for (int row = row1; row <= row2; ++row) {
    for (int col = col1; col <= col2; ++col) {
      if (marks_[static_cast<size_t>(row * kGridCols + col)].dx == -128) continue;  // none here
      std::optional<TextMark> mark = recorded_text(row, col);
      if (mark && r.contains(mark->box())) found.push_back(*mark);
    }
  }
  return found;
}

}  // namespace platform
