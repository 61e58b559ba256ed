// The memory of the graphics screen: pixels in the 16 colours of the PC, what the graphics
// driver draws into and what a graphics presenter shows. Beside the pixels it keeps two things
// a presenter needs: what changed since the last presentation, and a record of the text drawn
// (which character, in which colours, where), so that a presenter working in character cells
// can show text as text.
//
// The pixels are kept in tiles of 8 x 14 (one character of the font). The screens of the
// graphing program are large areas of one colour, and characters and lines in two: a tile of one
// colour costs nothing beyond its entry, one of two colours a bit mask, and only a tile of three
// or more colours keeps a byte a pixel. A class server runs hundreds of these sessions, so the
// picture costs a few tens of kilobytes instead of a byte for every pixel.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The 16 colours of the PC's graphics adapter, by colour number.
inline constexpr std::array<Rgb, 16> kPcPalette = {{{0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00},
                                                     {0x00, 0xAA, 0xAA}, {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA},
                                                     {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA}, {0x55, 0x55, 0x55},
                                                     {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
                                                     {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55},
                                                     {0xFF, 0xFF, 0xFF}}};

// Pixel coordinates, corners included. Empty when x1 > x2 or y1 > y2.
struct PixelRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool empty() const { return x1 > x2 || y1 > y2; }
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool contains(const PixelRect& r) const { return contains(r.x1, r.y1) && contains(r.x2, r.y2); }
  PixelRect intersect(const PixelRect& r) const;
  PixelRect unite(const PixelRect& r) const;
  bool operator==(const PixelRect&) const = default;
};

// One character drawn with the font: its code page 437 code, colours, and the top-left pixel
// of its 8 x 14 box.
struct TextMark {
  uint8_t ch = ' ';
  uint8_t fg = 15, bg = 0;
  int16_t x = 0, y = 0;
  PixelRect box() const;
  bool operator==(const TextMark&) const = default;
};

// A drawing that reads as a character, such as an arrowhead, noted for presenters that show
// characters: the cell of the anchor pixel shows the character; elsewhere the noted pixels are
// part of that character, not drawings of their own. Believed while every noted pixel still has
// its colour.
struct SymbolNote {
  static constexpr int kMaxSide = 16;
  uint8_t ch = 0;  // code page 437
  uint8_t colour = 0;
  PixelRect area;  // at most kMaxSide x kMaxSide
  int anchor_x = 0, anchor_y = 0;
  std::array<uint16_t, kMaxSide> rows{};  // bit x - area.x1 of row y - area.y1: a noted pixel
  bool noted(int x, int y) const {
    return area.contains(x, y) && (rows[static_cast<size_t>(y - area.y1)] >> (x - area.x1) & 1);
  }
};

// The tiles the pixels are kept in.
inline constexpr int kTileWidth = 8;
inline constexpr int kTileHeight = 14;

// What changed in the frame buffer between two presentations: the tiles written to, and the
// smallest rectangle around the pixels that changed.
class Damage {
 public:
  bool empty() const { return bounds_.empty(); }
  PixelRect bounds() const { return bounds_; }
  // Whether a pixel of `r` may have changed: a changed tile counts as changed whole.
  bool touches(const PixelRect& r) const;
  bool tile_changed(int tile_x, int tile_y) const {
    const int t = tile_y * tiles_x_ + tile_x;
    return tiles_[static_cast<size_t>(t >> 6)] >> (t & 63) & 1;
  }
  int tiles_x() const { return tiles_x_; }
  int tiles_y() const { return tiles_y_; }
  // The changed tiles as few rectangles: the runs of changed tiles of each row of tiles, joined
  // with the runs below them that span the same columns; cut to the screen.
  std::vector<PixelRect> rects() const;

 private:
  friend class FrameBuffer;
  PixelRect bounds_;
  int width_ = 0, height_ = 0, tiles_x_ = 0, tiles_y_ = 0;
  std::vector<uint64_t> tiles_;  // a bit a tile
};

class FrameBuffer {
 public:
  FrameBuffer(int width = 640, int height = 350, bool monochrome = false);

  int width() const { return width_; }
  int height() const { return height_; }
  bool monochrome() const { return monochrome_; }
  // A presenter that can only show two shades (a terminal without colours) says so before the
  // program asks, so the program chooses its monochrome colours.
  void set_monochrome(bool on) { monochrome_ = on; }
  PixelRect bounds() const { return {0, 0, width_ - 1, height_ - 1}; }
  // The 80 x 25 character grid laid over the pixels: width / 80, and height / 25 rounded
  // to the nearest whole pixel (exactly half rounds down).
  int cell_width() const { return cell_width_; }
  int cell_height() const { return cell_height_; }

  // Reading; coordinates must be inside the screen.
  uint8_t at(int x, int y) const;
  // Pixels x .. x + count - 1 of row y into `out`.
  void read_row(int x, int y, int count, uint8_t* out) const;
  // The one colour every pixel of `r` (inside the screen) has, if they all have one.
  std::optional<uint8_t> solid_colour(const PixelRect& r) const;
  // A tile of exactly two colours, as its mask (a row a byte, bit 7 the left pixel; set bits
  // are `high`), for a presenter that learns from the shape itself. Null for any other tile.
  const uint8_t* two_colour_tile(int tile_x, int tile_y, uint8_t* low, uint8_t* high) const;

  // A tile in its small form, for a reader that works eight pixels at a time: two colours and
  // its mask rows (a row a byte, bit 7 the left pixel; set bits are `high`; a tile of one colour
  // has both colours the same and no bit set). Null for a tile of more colours, or one the
  // screen's right edge cuts (then read_row).
  const uint8_t* tile_masks(int tile_x, int tile_y, uint8_t* low, uint8_t* high) const;

  // Writing; every change counts in the damage. Coordinates must be inside the screen.
  void set(int x, int y, uint8_t colour);
  // The pixels of `r` (inside the screen) from `colours`, row by row `stride` apart. Whole tiles
  // take their new form at once, without passing through a byte a pixel.
  void write_rect(const PixelRect& r, const uint8_t* colours, int stride);
  void fill(const PixelRect& r, uint8_t colour);  // cut to the screen
  // Every colour c of `r` becomes 15 - c (cut to the screen).
  void invert(const PixelRect& r);
  // Character `code` of the font, opaque (`fg` on `bg`), with its box's top-left pixel at
  // (x, y); only the pixels inside `clip`.
  void paint_glyph(int x, int y, uint8_t code, uint8_t fg, uint8_t bg, const PixelRect& clip);
  // Tiles that took a third colour pixel by pixel keep a byte a pixel until this gives them
  // back their small form where it fits; the driver calls it after each drawing operation.
  void settle();

  // Text record. A mark is kept in the grid cell nearest to its box; a later mark there replaces
  // it. A mark is only believed while the pixels still show that character (see `shown_text`).
  void record_text(const TextMark& mark);
  // The text shown in grid cell (row, col): the recorded mark if the pixels under its box still
  // show that character in those colours (a blank row at the box's edge may be another colour).
  std::optional<TextMark> shown_text(int row, int col) const;
  // The mark recorded in the cell, whether or not the pixels still show it.
  std::optional<TextMark> recorded_text(int row, int col) const;
  // Whether the mark recorded in the cell, if any, reaches beyond the cell (a character placed
  // off the grid, or cells smaller than the font).
  bool mark_reaches_out(int row, int col) const;
  // Every recorded mark whose box lies inside `r` (for saving with an image, or moving).
  std::vector<TextMark> marks_inside(const PixelRect& r) const;
  bool mark_matches_pixels(const TextMark& mark) const;

  // The pixels of `colour` inside `area` (cut to kMaxSide x kMaxSide) read as character `ch`, at
  // the cell of (anchor_x, anchor_y). A note over the area of an earlier one replaces it.
  void note_symbol(const PixelRect& area, int anchor_x, int anchor_y, uint8_t ch, uint8_t colour);
  // The notes whose pixels all still have their colour.
  std::vector<SymbolNote> shown_symbols() const;
  const std::vector<SymbolNote>& symbols() const { return symbols_; }

  // What changed since the last take_damage (empty if nothing); taking it starts afresh.
  PixelRect damage() const { return damage_bounds_; }
  Damage take_damage();
  void damage_all();

  // Whether the graphics display is selected (the driver's display switch) and whether the
  // driver has ended graphics.
  bool graphics_shown = false;
  bool ended = false;

 private:
  // A tile is one colour (`colours` low four bits), two (a mask: set bits the high four bits'
  // colour, clear ones the low four bits'), or a byte a pixel.
  enum Kind : uint8_t { kSolid, kTwo, kFull };
  struct Tile {
    Kind kind = kSolid;
    uint8_t colours = 0;
    uint16_t slot = 0;  // of its mask or its pixels; a character of the font: kGlyphSlot + code
  };
  // A tile that shows a character on the grid uses the font's own rows as its mask, until it
  // is changed in part: text costs no mask of its own.
  static constexpr uint16_t kGlyphSlot = 0x8000;
  using Mask = std::array<uint8_t, 16>;  // a row a byte, bit 7 the left pixel; two bytes spare
  using Pixels = std::array<uint8_t, kTileWidth * kTileHeight>;
  struct StoredMark {  // a mark relative to its cell's top-left pixel; dx -128: none
    uint8_t ch = 0, colours = 0;
    int8_t dx = -128, dy = 0;
  };

  int tile_of(int x, int y) const { return (y / kTileHeight) * tiles_x_ + x / kTileWidth; }
  // The part of a rectangle that lies in one tile, in pixels and in the tile's own coordinates.
  struct TilePart {
    int tile;
    PixelRect part;
    int dx1, dx2, dy1, dy2;
    bool whole;  // the tile's every pixel on the screen
  };
  // Each tile `r` (cut to the screen) touches, row by row.
  template <typename Visit>
  void each_tile(const PixelRect& r, Visit visit);
  // The pixels of tile `t` inside the screen, as tile coordinates.
  int valid_width(int t) const;
  int valid_height(int t) const;
  uint8_t valid_bits(int t) const { return static_cast<uint8_t>(0xFF00 >> valid_width(t)); }
  uint8_t pixel_of(const Tile& tile, int dx, int dy) const;
  const uint8_t* mask_of(const Tile& tile) const;
  Mask mask_copy(const Tile& tile) const;
  // Gives tile `t` (of two colours) mask `m`, a mask of its own if it shared the font's.
  void store_mask(int t, const Mask& m);
  uint8_t* writable_mask(int t);
  void release(Tile& tile);  // its mask or pixels back to the free slots
  void make_solid(Tile& tile, uint8_t colour);
  void make_full(int t);
  void normalise_two(int t);
  void compact(int t);
  void store_tile(int t, const uint8_t* pixels);  // kTileWidth x kTileHeight, valid part used
  void changed(int t, const PixelRect& r) {
    mark_tile(t);
    damage_bounds_ = damage_bounds_.unite(r);
  }
  void mark_tile(int t) { damaged_tiles_[static_cast<size_t>(t >> 6)] |= uint64_t{1} << (t & 63); }
  uint16_t new_mask();
  uint16_t new_pixels();
  int cell_index_of(const TextMark& mark) const;

  int width_, height_;
  int cell_width_, cell_height_;
  bool monochrome_;
  int tiles_x_, tiles_y_;
  std::vector<Tile> tiles_;
  std::deque<Mask> masks_;
  std::vector<uint16_t> free_masks_;
  std::deque<Pixels> pixels_;
  std::vector<uint16_t> free_pixels_;
  std::vector<uint16_t> unsettled_;  // tiles turned to a byte a pixel since the last settle
  std::vector<StoredMark> marks_;    // by grid cell, row * 80 + col
  std::vector<SymbolNote> symbols_;
  PixelRect damage_bounds_;
  std::vector<uint64_t> damaged_tiles_;  // a bit a tile, as in Damage
};

}  // namespace platform
