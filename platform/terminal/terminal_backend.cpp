/*
 * Keeps the program's cells in memory and mirrors them to an ncurses screen. Writes and scrolls
 * change the stored cells first, then paint the affected positions; painting calls back here for
 * the glyph and attribute. Reads come from the stored cells, not the terminal. Painted cells
 * become visible at the next read_key or ring_pause, which flush.
 */
#include "platform/terminal/terminal_backend.h"

#include <algorithm>

#include "platform/cell_screen.h"
#include "platform/terminal/cp437.h"

namespace platform {

namespace {

// The ring effect's busy-wait rounds as time: a window grows or shrinks in at most about 3 ms,
// so a key that closes one window and opens another is still answered within 10 ms.
constexpr long kRingRoundNs = 500;
constexpr long kRingPauseCapNs = 5'000'000;

class TerminalBackend : public Backend {
 public:
  TerminalBackend()
      : screen_([this](int row, int col) {
          const Cell& cell = cells_.at(row, col);
          return ShownGlyph{cp437_to_unicode(cell.ch), cp437_to_ascii(cell.ch), cell.attr};
        }) {}

  bool start(std::string* error, TerminalOptions options) { return screen_.start(error, options); }

  void write_cells(int row, int col, const Cell* cells, int count) override {
    cells_.write(row, col, cells, count);
    int start = row * kScreenCols + col;
    // The run is painted as linear offsets, clipped to the grid, so it continues on the next row:
    // row 2, column 78, count 4 reaches row 3, column 1.
    int first = std::max(start, 0);
    int last = std::min(start + count, kScreenRows * kScreenCols);
    for (int at = first; at < last; ++at) screen_.paint(at / kScreenCols, at % kScreenCols);
  }

  void read_cells(int row, int col, Cell* cells, int count) const override {
    cells_.read(row, col, cells, count);
  }

  void set_cursor(int row, int col) override { screen_.set_cursor(row, col); }

  void scroll_rect_up(int top, int left, int bottom, int right, int lines, uint8_t attr) override {
    cells_.scroll_up(top, left, bottom, right, lines, attr);
    // Bottom and right are inclusive.
    for (int r = std::max(top, 0); r <= std::min(bottom, kScreenRows - 1); ++r) {
      for (int c = std::max(left, 0); c <= std::min(right, kScreenCols - 1); ++c) screen_.paint(r, c);
    }
  }

  void beep() override { screen_.beep(); }
  int read_key() override { return screen_.read_key(); }
  // Zero colours, as before start or with NO_COLOR set, means monochrome.
  int adapter_class() const override { return screen_.colours() > 0 ? kAdapterColour : kAdapterMonochrome; }

  void ring_pause(int rounds) override {
    // 4,000 rounds give 2 ms; the cap applies from 10,000. Zero rounds still flush.
    screen_.pause(rounds <= 0 ? 0 : std::min(static_cast<long>(rounds) * kRingRoundNs, kRingPauseCapNs));
  }

  void restore() override { screen_.restore(); }

 private:
  CellScreen cells_;  // before screen_, which paints from it as it starts
  TerminalScreen screen_;
};

}  // namespace

std::unique_ptr<Backend> start_terminal_backend(std::string* error, TerminalOptions options) {
  std::string ignored;
  // start writes its reason through the pointer unchecked.
  if (error == nullptr) error = &ignored;
  auto backend = std::make_unique<TerminalBackend>();
  if (!backend->start(error, options)) return nullptr;
  return backend;
}

}  // namespace platform
