// How the graphics screen looks on a character-cell terminal: every cell of the 80 x 25 grid
// becomes one character in PC colours. Text the driver drew shows as its characters (the same
// code page 437 glyphs as the text programs); a frame line or an axis as a box-drawing
// character; a drawing the driver was told reads as a character (an arrowhead) as that
// character; a split between two colours (a highlight's edge) as a block character; any other
// drawing (grid points, lines) as braille dots in the drawing's colour. Attributes carry 16
// background colours: bit 7 is a bright background here, never blinking.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_buffer.h"
#include "platform/terminal/terminal_screen.h"

namespace platform {

using CellPicture = std::array<ShownGlyph, kScreenRows * kScreenCols>;

// Maps cells one at a time. It remembers which recorded text the pixels still show; after a
// change, `update` learns that anew where the change can have altered it and names the cells
// whose look can have changed.
class CellMapper {
 public:
  explicit CellMapper(const FrameBuffer& fb);
  ShownGlyph map(int row, int col);
  // A cell shows its own pixels, the text of its neighbours that reaches into it, and the
  // background of the cells above and below it: so the cells that can look different after
  // `damage` are the changed ones, those above and below a changed one whose background changed,
  // and those around and above and below a cell whose text appeared or went.
  // Cells of the grid, a bit each.
  class CellSet {
   public:
    bool operator[](int i) const { return words_[static_cast<size_t>(i >> 6)] >> (i & 63) & 1; }
    void set(int i) { words_[static_cast<size_t>(i >> 6)] |= uint64_t{1} << (i & 63); }
    void clear() { words_.fill(0); }
    // visit(i) for each cell of the set, in order.
    template <typename Visit>
    void each(Visit visit) const {
      for (size_t w = 0; w < words_.size(); ++w) {
        for (uint64_t bits = words_[w]; bits; bits &= bits - 1) visit(static_cast<int>(w * 64) + std::countr_zero(bits));
      }
    }

   private:
    std::array<uint64_t, (kScreenRows * kScreenCols + 63) / 64> words_{};
  };
  void update(const Damage& damage, CellSet& affected);

 private:
  // The text cell (row, col) shows, if any.
  std::optional<TextMark> shown(int row, int col);
  int8_t learn(int row, int col);
  // The background a cell shows its neighbours above and below: its text's, or (a blank stretch
  // of an inverted row, say) the colour at its middle; -1 off the grid.
  int background(int row, int col);

  // The look of a cell that is one tile of two colours, by its shape and the backgrounds above
  // and below: the screens repeat a few shapes (a frame, a highlight's edge, a grid point) many
  // times, so most cells are found here.
  struct Remembered {
    std::array<uint8_t, kTileHeight> mask{};
    uint8_t colours = 0;
    int8_t above = 0, below = 0;
    bool used = false;
    ShownGlyph glyph;
  };
  static constexpr size_t kRemembered = 64;

  const FrameBuffer& fb_;
  int reach_;  // how many cells away a character's box can reach
  std::array<Remembered, kRemembered> remembered_{};
  // Of each cell, in a byte: whether its recorded text is shown (bits 0-1: 0 not yet asked,
  // 1 shown, 2 not) and its background() when it last changed (bits 3-7: that plus 2; 0 before).
  std::array<uint8_t, kScreenRows * kScreenCols> cells_{};
  int8_t known(int i) const { return static_cast<int8_t>((cells_[static_cast<size_t>(i)] & 3) == 2 ? -1 : cells_[static_cast<size_t>(i)] & 3); }
  int8_t set_known(int i, int8_t k) {
    uint8_t& c = cells_[static_cast<size_t>(i)];
    c = static_cast<uint8_t>((c & ~3) | (k < 0 ? 2 : k));
    return k;
  }
  int seen_background(int i) const { return (cells_[static_cast<size_t>(i)] >> 3) - 2; }
  void set_seen_background(int i, int bg) {
    uint8_t& c = cells_[static_cast<size_t>(i)];
    c = static_cast<uint8_t>((c & 7) | (bg + 2) << 3);
  }
  std::vector<SymbolNote> symbols_;  // those shown
  std::vector<int> pixels_;
  CellSet changed_, learned_, text_changed_;  // what update() found near the change
};

// The whole grid at once.
CellPicture map_to_cells(const FrameBuffer& fb);

}  // namespace platform
