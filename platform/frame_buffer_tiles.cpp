// The frame buffer's pixels, tile by tile. A tile keeps the smallest of its three forms that
// holds its pixels: one colour, two colours and a mask, or a byte a pixel. Operations that cover
// a whole tile (a fill, a character on the grid, an inversion) work on the form itself; the
// rest go pixel by pixel.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/frame_buffer.h"
#include "platform/font/font8x14.h"

namespace platform {

namespace {

uint8_t low(uint8_t colours) { return colours & 15; }
uint8_t high(uint8_t colours) { return colours >> 4; }
// `first` takes the low four bits and `second` the high four: pair(1, 7) is 0x71, from which low()
// gives 1 and high() gives 7. Where this is used with a mask, clear bits show `first` and set bits
// `second`.
uint8_t pair(uint8_t first, uint8_t second) { return static_cast<uint8_t>((second & 15) << 4 | (first & 15)); }
uint8_t bit(int dx) { return static_cast<uint8_t>(0x80 >> dx); }

// Bits dx1..dx2 of a mask row.
uint8_t span_bits(int dx1, int dx2) { return static_cast<uint8_t>((0xFF >> dx1) & (0xFF00 >> (dx2 + 1))); }

}  // namespace

// A tile at the right or bottom edge may hang over the screen. On a screen 100 pixels wide, the
// tile column starting at pixel 96 has 4 valid columns, and valid_bits gives 0xF0 for it.
int FrameBuffer::valid_width(int t) const { return std::min(kTileWidth, width_ - (t % tiles_x_) * kTileWidth); }
int FrameBuffer::valid_height(int t) const { return std::min(kTileHeight, height_ - (t / tiles_x_) * kTileHeight); }

// The rectangle is cut to the screen first, so an empty one or one wholly outside visits nothing.
// Columns 6 to 17 reach three tiles, as dx 6..7, 0..7 and 0..1.
template <typename Visit>
void FrameBuffer::each_tile(const PixelRect& r, Visit visit) {
  const PixelRect c = r.intersect(bounds());
  if (c.empty()) return;
  for (int ty = c.y1 / kTileHeight; ty <= c.y2 / kTileHeight; ++ty) {
    for (int tx = c.x1 / kTileWidth; tx <= c.x2 / kTileWidth; ++tx) {
      const int t = ty * tiles_x_ + tx, x0 = tx * kTileWidth, y0 = ty * kTileHeight;
      const PixelRect area{x0, y0, x0 + valid_width(t) - 1, y0 + valid_height(t) - 1};
      TilePart at{t, c.intersect(area), 0, 0, 0, 0, false};
      at.dx1 = at.part.x1 - x0, at.dx2 = at.part.x2 - x0;
      at.dy1 = at.part.y1 - y0, at.dy2 = at.part.y2 - y0;
      // Compared with the tile's visible area, so a tile cut by the screen's edge still counts as
      // whole when all of its visible pixels are covered.
      at.whole = at.part == area;
      visit(at);
    }
  }
}

// The mask comes back with every bit clear, reused or new, and callers rely on this: they set only
// the bits they need. Slots must stay below kGlyphSlot, because that is how mask_of tells a tile's
// own mask from a font row. Growing a deque at its end leaves references to the other masks valid.
uint16_t FrameBuffer::new_mask() {
  if (!free_masks_.empty()) {
    uint16_t slot = free_masks_.back();
    free_masks_.pop_back();
    masks_[slot].fill(0);
    return slot;
  }
  masks_.emplace_back();
  masks_.back().fill(0);
  return static_cast<uint16_t>(masks_.size() - 1);
}

// Unlike new_mask, this does not clear a reused slot, so the caller must write the whole tile.
uint16_t FrameBuffer::new_pixels() {
  if (!free_pixels_.empty()) {
    uint16_t slot = free_pixels_.back();
    free_pixels_.pop_back();
    return slot;
  }
  pixels_.emplace_back();
  return static_cast<uint16_t>(pixels_.size() - 1);
}

void FrameBuffer::release(Tile& tile) {
  // A slot at or above kGlyphSlot names a character of the font, not an entry of masks_, so it
  // must not enter the free list.
  if (tile.kind == kTwo && tile.slot < kGlyphSlot) free_masks_.push_back(tile.slot);
  if (tile.kind == kFull) free_pixels_.push_back(tile.slot);
  // As a solid tile it owns no slot, so releasing it again gives nothing back twice. `colours` is
  // left alone; the caller sets it.
  tile.kind = kSolid;
  tile.slot = 0;
}

void FrameBuffer::make_solid(Tile& tile, uint8_t colour) {
  // The old slot has to go back before the tile is overwritten, or nothing would refer to it any
  // more.
  release(tile);
  tile = Tile{kSolid, static_cast<uint8_t>(colour & 15), 0};
}

// Only for a tile of two colours: a solid tile's slot 0 would name some other tile's mask.
const uint8_t* FrameBuffer::mask_of(const Tile& tile) const {
  return tile.slot >= kGlyphSlot ? kFont8x14[tile.slot - kGlyphSlot] : masks_[tile.slot].data();
}

FrameBuffer::Mask FrameBuffer::mask_copy(const Tile& tile) const {
  Mask m{};
  // Only the 14 rows of the tile are copied, since the source may be a font character; the two
  // spare bytes stay zero.
  std::memcpy(m.data(), mask_of(tile), kTileHeight);
  return m;
}

// Copies on the first write: a tile sharing the rows of character 65 has slot 0x8041, and gets a
// mask of its own holding the same rows before anything is changed. Code that alters mask bits in
// place must go through here, because the font's rows serve every tile showing that character.
uint8_t* FrameBuffer::writable_mask(int t) {
  Tile& tile = tiles_[t];
  if (tile.slot >= kGlyphSlot) {
    const Mask m = mask_copy(tile);
    tile.slot = new_mask();
    masks_[tile.slot] = m;
  }
  return masks_[tile.slot].data();
}

void FrameBuffer::store_mask(int t, const Mask& m) {
  // The tile must already be of two colours with a valid slot; store_tile arranges that before it
  // calls this.
  std::memcpy(writable_mask(t), m.data(), m.size());
}

uint8_t FrameBuffer::pixel_of(const Tile& tile, int dx, int dy) const {
  switch (tile.kind) {
    case kSolid: return low(tile.colours);
    case kTwo: return mask_of(tile)[dy] & bit(dx) ? high(tile.colours) : low(tile.colours);
    case kFull: return pixels_[tile.slot][dy * kTileWidth + dx];
  }
  return 0;
}

// Leaves a tile already in this form alone. Otherwise the pixels are read out of the old form
// before release gives its mask back, as that slot may then be reused.
void FrameBuffer::make_full(int t) {
  Tile& tile = tiles_[t];
  if (tile.kind == kFull) return;
  uint16_t slot = new_pixels();
  Pixels& p = pixels_[slot];
  for (int dy = 0; dy < kTileHeight; ++dy) {
    for (int dx = 0; dx < kTileWidth; ++dx) p[dy * kTileWidth + dx] = pixel_of(tile, dx, dy);
  }
  release(tile);
  tile = Tile{kFull, 0, slot};
  // The tile is listed so that settle can try to shrink it. It may be listed again later, or have
  // changed form by then; compact passes over tiles that are not a byte a pixel.
  unsettled_.push_back(static_cast<uint16_t>(t));
}

// A mask with no bit set, or every pixel's bit set, is one colour.
void FrameBuffer::normalise_two(int t) {
  Tile& tile = tiles_[t];
  const uint8_t* m = mask_of(tile);
  // Only visible rows and columns are judged. The comparison with `valid` needs the bits beyond
  // the right edge to be clear, so code writing masks must not set them.
  const int h = valid_height(t);
  const uint8_t valid = valid_bits(t);
  bool none = true, all = true;
  for (int dy = 0; dy < h; ++dy) {
    none = none && m[dy] == 0;
    all = all && m[dy] == valid;
  }
  if (none) make_solid(tile, low(tile.colours));
  else if (all) make_solid(tile, high(tile.colours));
}

// A byte-a-pixel tile of one or two colours goes back to the small form.
void FrameBuffer::compact(int t) {
  Tile& tile = tiles_[t];
  if (tile.kind != kFull) return;
  const Pixels& p = pixels_[tile.slot];
  const int w = valid_width(t), h = valid_height(t);
  // The top-left pixel is always visible, so its colour becomes the low one. -1 matches no colour
  // and means that no second one has been met.
  int first = p[0], second = -1;
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) {
      int c = p[dy * kTileWidth + dx];
      if (c == first || c == second) continue;
      if (second >= 0) return;  // three colours: stays as it is
      second = c;
    }
  }
  if (second < 0) {
    make_solid(tile, static_cast<uint8_t>(first));
    return;
  }
  uint16_t slot = new_mask();
  Mask& m = masks_[slot];
  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) {
      if (p[dy * kTileWidth + dx] == second) m[dy] |= bit(dx);
    }
  }
  // `p` is read until the loop above is done, so its slot is freed only here. The tile is then
  // overwritten directly, without release, which would free the slot a second time.
  free_pixels_.push_back(tile.slot);
  tile = Tile{kTwo, pair(static_cast<uint8_t>(first), static_cast<uint8_t>(second)), slot};
}

void FrameBuffer::settle() {
  // A tile that still has three colours drops off the list but keeps its bytes; a later partial
  // fill, write_rect or partial inversion tries compact on it again.
  for (uint16_t t : unsettled_) compact(t);
  unsettled_.clear();
  // Tiles of three colours are rare and most pass (a line across a tile of two other colours):
  // once none is left, their memory goes back.
  if (free_pixels_.size() == pixels_.size() && !pixels_.empty()) {
    // Both go together: the free list's slots are indexes into pixels_ and would point at nothing
    // once it is emptied. Equal sizes mean that no tile holds a slot.
    pixels_ = {};
    free_pixels_ = {};
  }
}

uint8_t FrameBuffer::at(int x, int y) const {
  return pixel_of(tiles_[tile_of(x, y)], x % kTileWidth, y % kTileHeight);
}

// Goes tile by tile along the row: 10 pixels from x = 5 are read as 3 from the first tile and 7
// from the next.
void FrameBuffer::read_row(int x, int y, int count, uint8_t* out) const {
  const int dy = y % kTileHeight;
  while (count > 0) {
    const Tile& tile = tiles_[tile_of(x, y)];
    const int dx = x % kTileWidth, n = std::min(count, kTileWidth - dx);
    if (tile.kind == kSolid) {
      std::memset(out, low(tile.colours), static_cast<size_t>(n));
    } else if (tile.kind == kTwo) {
      // All eight pixels at once: each set bit of the row becomes a byte of 0xFF.
      static const std::array<uint64_t, 256> spread = [] {
        std::array<uint64_t, 256> table{};
        for (int m = 0; m < 256; ++m) {
          uint8_t bytes[8];
          for (int i = 0; i < 8; ++i) bytes[i] = m & (0x80 >> i) ? 0xFF : 0;
          // The entry is filled through its bytes in memory order, so the leftmost pixel comes
          // first whatever the machine's byte order. Mask row 0x81 gives 0xFF, six zeros, 0xFF.
          std::memcpy(&table[static_cast<size_t>(m)], bytes, 8);
        }
        return table;
      }();
      constexpr uint64_t kEach = 0x0101010101010101ULL;
      // A clear bit leaves the low colour, and a set bit flips it into the high one: for low 2 and
      // high 7 the flip is 5, and 2 ^ 5 = 7.
      const uint64_t lows = low(tile.colours) * kEach, flips = (low(tile.colours) ^ high(tile.colours)) * kEach;
      uint8_t row[8];
      const uint64_t pixels = lows ^ (spread[mask_of(tile)[dy]] & flips);
      std::memcpy(row, &pixels, 8);
      // The eight pixels go through `row` because `out` may have room for fewer, and the run may
      // start inside the tile.
      std::memcpy(out, row + dx, static_cast<size_t>(n));
    } else {
      std::memcpy(out, &pixels_[tile.slot][dy * kTileWidth + dx], static_cast<size_t>(n));
    }
    out += n;
    x += n;
    count -= n;
  }
}

std::optional<uint8_t> FrameBuffer::solid_colour(const PixelRect& r) const {
  if (r.empty()) return std::nullopt;
  // A byte-a-pixel tile goes on to the loop below: until it is settled it may hold just one
  // colour, so its form alone decides nothing.
  if (r.x1 % kTileWidth == 0 && r.y1 % kTileHeight == 0 && r.x2 - r.x1 == kTileWidth - 1 && r.y2 - r.y1 == kTileHeight - 1) {
    const Tile& tile = tiles_[tile_of(r.x1, r.y1)];  // one whole tile, the grid's usual cell
    if (tile.kind == kSolid) return low(tile.colours);
    if (tile.kind == kTwo) return std::nullopt;
  }
  std::optional<uint8_t> colour;
  for (int ty = r.y1 / kTileHeight; ty <= r.y2 / kTileHeight; ++ty) {
    for (int tx = r.x1 / kTileWidth; tx <= r.x2 / kTileWidth; ++tx) {
      const int t = ty * tiles_x_ + tx;
      const Tile& tile = tiles_[t];
      if (tile.kind == kSolid) {
        if (colour && *colour != low(tile.colours)) return std::nullopt;
        // A solid tile needs one comparison however much of it `r` covers.
        colour = low(tile.colours);
        continue;
      }
      // A tile of several colours may still have one where `r` covers it, unless `r` covers it
      // whole (a tile of two colours always has both).
      PixelRect part = r.intersect({tx * kTileWidth, ty * kTileHeight, tx * kTileWidth + valid_width(t) - 1,
                                    ty * kTileHeight + valid_height(t) - 1});
      if (tile.kind == kTwo && part.x2 - part.x1 + 1 == valid_width(t) && part.y2 - part.y1 + 1 == valid_height(t))
        return std::nullopt;
      for (int y = part.y1; y <= part.y2; ++y) {
        for (int x = part.x1; x <= part.x2; ++x) {
          uint8_t c = pixel_of(tile, x % kTileWidth, y % kTileHeight);
          if (colour && *colour != c) return std::nullopt;
          colour = c;
        }
      }
    }
  }
  return colour;
}

// Goes by the form, so a byte-a-pixel tile not yet settled gives null even if it shows two
// colours. On null the outputs are not written. The pointer leads into the font or into masks_, so
// use it before the tile is drawn on again.
const uint8_t* FrameBuffer::two_colour_tile(int tile_x, int tile_y, uint8_t* low_colour, uint8_t* high_colour) const {
  const Tile& tile = tiles_[tile_y * tiles_x_ + tile_x];
  if (tile.kind != kTwo) return nullptr;
  *low_colour = low(tile.colours);
  *high_colour = high(tile.colours);
  return mask_of(tile);
}

const uint8_t* FrameBuffer::tile_masks(int tile_x, int tile_y, uint8_t* low_colour, uint8_t* high_colour) const {
  // Shared by the solid tiles, which have no mask of their own to point at. It is static because
  // the pointer outlives the call.
  static constexpr Mask kNoBits{};
  const int t = tile_y * tiles_x_ + tile_x;
  const Tile& tile = tiles_[t];
  if (tile.kind == kFull || valid_width(t) != kTileWidth) return nullptr;
  *low_colour = low(tile.colours);
  *high_colour = tile.kind == kSolid ? *low_colour : high(tile.colours);
  return tile.kind == kSolid ? kNoBits.data() : mask_of(tile);
}

// Writing the colour a pixel already has returns early and leaves no damage. In a solid tile of
// colour 1, setting its top-left pixel to 7 gives colours 0x71 with mask row 0x80; setting it back
// to 1 clears the last bit, and normalise_two makes the tile solid again.
void FrameBuffer::set(int x, int y, uint8_t colour) {
  colour &= 15;
  const int t = tile_of(x, y), dx = x % kTileWidth, dy = y % kTileHeight;
  Tile& tile = tiles_[t];
  switch (tile.kind) {
    case kSolid:
      if (low(tile.colours) == colour) return;
      {
        uint8_t was = low(tile.colours);
        uint16_t slot = new_mask();
        tile = Tile{kTwo, pair(was, colour), slot};
      }
      masks_[tile.slot][dy] = bit(dx);
      normalise_two(t);  // a tile of one pixel (a narrow screen's edge)
      break;
    case kTwo: {
      // The row is tested through mask_of first, so a write that changes nothing does not cost a
      // character tile its shared font rows.
      const uint8_t row = mask_of(tile)[dy];
      if (colour == high(tile.colours)) {
        if (row & bit(dx)) return;
        writable_mask(t)[dy] |= bit(dx);
      } else if (colour == low(tile.colours)) {
        if (!(row & bit(dx))) return;
        writable_mask(t)[dy] &= static_cast<uint8_t>(~bit(dx));
      } else {
        // A third colour does not fit a mask. make_full changes the tile in place, so tile.slot
        // below is already the new pixel slot. The tile stays in this form until settle or
        // compact, which spares a conversion for each pixel drawn.
        make_full(t);
        pixels_[tile.slot][dy * kTileWidth + dx] = colour;
        break;
      }
      normalise_two(t);
      break;
    }
    case kFull: {
      uint8_t& p = pixels_[tile.slot][dy * kTileWidth + dx];
      if (p == colour) return;
      p = colour;
      break;
    }
  }
  changed(t, {x, y, x, y});
}

// `p` holds a full 8 x 14 block even for a tile cut by the screen's edge, since the last form
// copies all of it. The tile is compared with what it shows first, so storing an equal picture
// changes neither form nor damage.
void FrameBuffer::store_tile(int t, const uint8_t* p) {
  const int w = valid_width(t), h = valid_height(t);
  const int x0 = (t % tiles_x_) * kTileWidth, y0 = (t / tiles_x_) * kTileHeight;
  uint8_t now[kTileWidth];
  bool same = true;
  for (int dy = 0; dy < h && same; ++dy) {
    read_row(x0, y0 + dy, w, now);
    same = std::memcmp(now, p + dy * kTileWidth, static_cast<size_t>(w)) == 0;
  }
  if (same) return;
  int first = p[0], second = -1;
  bool more = false;
  for (int dy = 0; dy < h && !more; ++dy) {
    for (int dx = 0; dx < w; ++dx) {
      const int c = p[dy * kTileWidth + dx];
      if (c == first || c == second) continue;
      if (second >= 0) {
        more = true;
        break;
      }
      second = c;
    }
  }
  Tile& tile = tiles_[t];
  if (second < 0) {
    make_solid(tile, static_cast<uint8_t>(first));
  } else if (!more) {
    Mask m{};
    for (int dy = 0; dy < h; ++dy) {
      for (int dx = 0; dx < w; ++dx) {
        if (p[dy * kTileWidth + dx] == second) m[dy] |= bit(dx);
      }
    }
    // A tile already of two colours keeps its slot, and store_mask separates it from the font if
    // needed. Any other gives its storage back before taking a mask.
    if (tile.kind != kTwo) {
      make_solid(tile, 0);
      tile = Tile{kTwo, 0, new_mask()};
    }
    tile.colours = pair(static_cast<uint8_t>(first), static_cast<uint8_t>(second));
    store_mask(t, m);
  } else {
    if (tile.kind != kFull) {
      make_solid(tile, 0);
      // Not put on the unsettled list: the scan above has just found at least three colours, so
      // compact could not shrink it.
      tile = Tile{kFull, 0, new_pixels()};
    }
    std::memcpy(pixels_[tile.slot].data(), p, kTileWidth * kTileHeight);
  }
  // One differing pixel is enough to report the whole visible tile as damaged.
  changed(t, {x0, y0, x0 + w - 1, y0 + h - 1});
}

void FrameBuffer::write_rect(const PixelRect& r, const uint8_t* colours, int stride) {
  uint8_t block[kTileWidth * kTileHeight];
  // Indexed from the corner of `r` itself, not from the part being visited, so each tile finds its
  // own pixels in the source.
  auto source = [&](int x, int y) { return colours[static_cast<size_t>(y - r.y1) * stride + (x - r.x1)]; };
  each_tile(r, [&](const TilePart& at) {
    const PixelRect& part = at.part;
    if (at.whole) {
      const int x0 = part.x1, y0 = part.y1;
      for (int y = part.y1; y <= part.y2; ++y) {
        for (int x = part.x1; x <= part.x2; ++x) block[(y - y0) * kTileWidth + (x - x0)] = source(x, y) & 15;
      }
      store_tile(at.tile, block);
      return;
    }
    // Part of a tile: pixel by pixel, given back its small form at once, so that no more than
    // one tile at a time keeps a byte a pixel.
    for (int y = part.y1; y <= part.y2; ++y) {
      for (int x = part.x1; x <= part.x2; ++x) set(x, y, source(x, y));
    }
    compact(at.tile);
  });
}

// Tries the cheapest form first: a whole tile becomes solid, a part of a solid or two-colour tile
// is done on mask bits, and only what does not fit goes through a byte a pixel.
void FrameBuffer::fill(const PixelRect& r, uint8_t colour) {
  colour &= 15;
  each_tile(r, [&](const TilePart& at) {
      const int t = at.tile;
      Tile& tile = tiles_[t];
      const PixelRect& part = at.part;
      const int dx1 = at.dx1, dx2 = at.dx2, dy1 = at.dy1, dy2 = at.dy2;
      const bool whole = at.whole;
      if (tile.kind == kSolid && low(tile.colours) == colour) return;
      if (whole) {
        make_solid(tile, colour);
        changed(t, part);
        return;
      }
      // Columns 2 to 4 give 0x3F & 0xF8, which is 0x38.
      const uint8_t span = span_bits(dx1, dx2);
      if (tile.kind == kSolid) {
        uint8_t was = low(tile.colours);
        uint16_t slot = new_mask();
        tile = Tile{kTwo, pair(was, colour), slot};
        // No normalise_two is needed: the fill leaves part of the visible tile uncovered and its
        // colour differs, so both colours are present.
        for (int dy = dy1; dy <= dy2; ++dy) masks_[slot][dy] = span;
        changed(t, part);
        return;
      }
      if (tile.kind == kTwo) {
        // Worked on as a copy, so a fill that changes nothing leaves a shared font character
        // shared.
        Mask m = mask_copy(tile);
        const Mask before = m;
        const uint8_t colours_before = tile.colours;
        bool done = true;
        if (colour == high(tile.colours)) {
          for (int dy = dy1; dy <= dy2; ++dy) m[dy] |= span;
        } else if (colour == low(tile.colours)) {
          for (int dy = dy1; dy <= dy2; ++dy) m[dy] &= static_cast<uint8_t>(~span);
        } else {
          // A third colour: the pixels left outside keep one colour, or this becomes a tile of three.
          bool outside_set = false, outside_clear = false;
          const uint8_t valid = valid_bits(t);
          for (int dy = 0; dy < valid_height(t); ++dy) {
            // The visible pixels of this row that the fill leaves alone: all of them in rows above
            // or below it, those beside the span otherwise.
            const uint8_t outside = dy >= dy1 && dy <= dy2 ? static_cast<uint8_t>(valid & ~span) : valid;
            outside_set = outside_set || (m[dy] & outside) != 0;
            outside_clear = outside_clear || (~m[dy] & outside) != 0;
          }
          if (!outside_set || !outside_clear) {
            // The colour surviving outside becomes the low one and the fill the high one. With
            // colours 0 and 7, filling over all the 7s with 4 gives pair(0, 4), and the mask is
            // then just the filled area.
            tile.colours = pair(outside_set ? high(tile.colours) : low(tile.colours), colour);
            for (int dy = 0; dy < kTileHeight; ++dy) m[dy] = dy >= dy1 && dy <= dy2 ? span : 0;
          } else {
            done = false;
          }
        }
        if (done) {
          if (m != before) store_mask(t, m);
          // The colours are compared too: a third colour covering exactly the set bits leaves the
          // mask as it was, yet the pixels change.
          if (m != before || tile.colours != colours_before) changed(t, part);
          normalise_two(t);
          return;
        }
        make_full(t);
      }
      Pixels& p = pixels_[tile.slot];
      bool any = false;
      for (int dy = dy1; dy <= dy2; ++dy) {
        for (int dx = dx1; dx <= dx2; ++dx) {
          uint8_t& px = p[dy * kTileWidth + dx];
          any = any || px != colour;
          px = colour;
        }
      }
      if (any) changed(t, part);
      // The fill may have covered the last pixels of a third colour, so the small form may fit
      // again.
      compact(t);
  });
}

// For colours 0 to 15, 15 - c equals c ^ 15, so the inversion is done on bits. No colour is its
// own inverse, so every visited pixel changes and the damage is noted without a comparison.
void FrameBuffer::invert(const PixelRect& r) {
  each_tile(r, [&](const TilePart& at) {
      const int t = at.tile;
      Tile& tile = tiles_[t];
      const int dx1 = at.dx1, dx2 = at.dx2, dy1 = at.dy1, dy2 = at.dy2;
      changed(t, at.part);
      if (at.whole) {
        if (tile.kind == kFull) {
          for (uint8_t& px : pixels_[tile.slot]) px ^= 15;
        } else if (tile.kind == kTwo) {
          // Flips both colours at once and leaves the mask alone, so a character keeps sharing the
          // font's rows: 0x71 becomes 0x8E, low 14 and high 8.
          tile.colours ^= 0xFF;
        } else {
          tile.colours = low(tile.colours) ^ 15;
        }
        return;
      }
      const uint8_t span = span_bits(dx1, dx2);
      if (tile.kind == kSolid) {
        // The inverted part is the second colour.
        uint16_t slot = new_mask();
        tile = Tile{kTwo, pair(low(tile.colours), low(tile.colours) ^ 15), slot};
        for (int dy = dy1; dy <= dy2; ++dy) masks_[slot][dy] = span;
        return;
      }
      if (tile.kind == kTwo && high(tile.colours) == (low(tile.colours) ^ 15)) {
        // Two colours that are each other's inverse (the edge of an earlier inversion) stay two.
        uint8_t* m = writable_mask(t);
        // With inverse colours such as 0 and 15, swapping which of the two a pixel shows is the
        // inversion. Inverting the same part again clears its bits, and normalise_two makes the
        // tile solid.
        for (int dy = dy1; dy <= dy2; ++dy) m[dy] ^= span;
        normalise_two(t);
        return;
      }
      make_full(t);
      Pixels& p = pixels_[tile.slot];
      for (int dy = dy1; dy <= dy2; ++dy) {
        for (int dx = dx1; dx <= dx2; ++dx) p[dy * kTileWidth + dx] ^= 15;
      }
      // Inverting part of a tile of 0 and 7 can leave 0, 7, 15 and 8, so the small form is taken
      // only where it fits.
      compact(t);
  });
}

void FrameBuffer::paint_glyph(int x, int y, uint8_t code, uint8_t fg, uint8_t bg, const PixelRect& clip) {
  fg &= 15;
  bg &= 15;
  const uint8_t* rows = kFont8x14[code];
  const PixelRect whole{x, y, x + kFontWidth - 1, y + kFontHeight - 1};
  const PixelRect box = whole.intersect(clip).intersect(bounds());
  if (box.empty()) return;
  // A character on the grid becomes its tile, sharing the font's rows as the mask.
  if (x % kTileWidth == 0 && y % kTileHeight == 0 && box == whole) {
    const int t = tile_of(x, y);
    if (valid_width(t) == kTileWidth && valid_height(t) == kTileHeight) {
      Tile& tile = tiles_[t];
      const bool none = std::all_of(rows, rows + kFontHeight, [](uint8_t r) { return r == 0; });
      const bool all = std::all_of(rows, rows + kFontHeight, [](uint8_t r) { return r == 0xFF; });
      if (none || all || fg == bg) {  // one colour after all (a space, say)
        const uint8_t colour = none ? bg : fg;
        if (tile.kind == kSolid && low(tile.colours) == colour) return;
        make_solid(tile, colour);
      } else {
        const uint16_t slot = static_cast<uint16_t>(kGlyphSlot + code);
        // Repainting the same character in the same colours causes no damage, even if the tile
        // holds its rows in a mask of its own. Only the order with `bg` low and `fg` high is
        // recognised here.
        if (tile.kind == kTwo && tile.colours == pair(bg, fg) &&
            (tile.slot == slot || std::equal(rows, rows + kFontHeight, mask_of(tile))))
          return;
        release(tile);
        tile = Tile{kTwo, pair(bg, fg), slot};
      }
      changed(t, box);
      return;
    }
  }
  // A box off the grid or cut by `clip` is drawn pixel by pixel, across at most four tiles. Rows
  // and bits are counted from x and y, not from the cut box, so a cut character shows its proper
  // part.
  for (int py = box.y1; py <= box.y2; ++py) {
    const uint8_t row = rows[py - y];
    for (int px = box.x1; px <= box.x2; ++px) set(px, py, row & bit(px - x) ? fg : bg);
  }
  // Painting over other colours can take a tile through three or more before the last pixel is
  // set; now that the character is done, it may fit a mask again.
  settle();
}

}  // namespace platform
