// The memory of the graphics screen: pixels in the 16 colours of the PC, what the graphics
// driver draws into and what a graphics presenter shows. Beside the pixels it keeps two things
// a presenter needs: the region changed since the last presentation, and a record of the text
// drawn (which character, in which colours, where), so that a presenter working in character
// cells can show text as text.
#pragma once

#include <array>
#include <cstdint>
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
  int cell_width() const { return width_ / 80; }
  int cell_height() const { return height_ / 25 + ((height_ % 25) * 2 > 25 ? 1 : 0); }

  uint8_t at(int x, int y) const { return pixels_[y * width_ + x]; }
  const uint8_t* row(int y) const { return &pixels_[y * width_]; }
  // Writes change the damage region; coordinates must be inside the screen.
  void set(int x, int y, uint8_t colour);
  void fill(const PixelRect& r, uint8_t colour);

  // Text record. A mark is kept in the grid cell nearest to its box; a later mark there replaces
  // it. A mark is only believed while the pixels still show that character (see `shown_text`).
  void record_text(const TextMark& mark);
  // The text shown in grid cell (row, col): the recorded mark if the pixels under its box still
  // show that character in those colours (a blank row at the box's edge may be another colour).
  std::optional<TextMark> shown_text(int row, int col) const;
  // Every recorded mark whose box lies inside `r` (for saving with an image, or moving).
  std::vector<TextMark> marks_inside(const PixelRect& r) const;
  bool mark_matches_pixels(const TextMark& mark) const;

  // The region changed since the last take_damage (empty if none); taking it resets it.
  PixelRect damage() const { return damage_; }
  PixelRect take_damage();
  void damage_all() { damage_ = bounds(); }

  // Whether the graphics display is selected (the driver's display switch) and whether the
  // driver has ended graphics.
  bool graphics_shown = false;
  bool ended = false;

 private:
  int cell_index_of(const TextMark& mark) const;

  int width_, height_;
  bool monochrome_;
  std::vector<uint8_t> pixels_;
  std::vector<std::optional<TextMark>> marks_;  // by grid cell, row * 80 + col
  PixelRect damage_;
};

}  // namespace platform
