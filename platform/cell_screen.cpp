/*
 * Keeps the program's one backend pointer and a row-major in-memory screen whose writes, reads and
 * scrolls are clipped to its bounds.
 */
#include "platform/cell_screen.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int kCellCount = kScreenRows * kScreenCols;
Backend* g_backend = nullptr;
}  // namespace

// Callable only once install_backend has stored a non-null pointer, which has_backend tests.
Backend& backend() { return *g_backend; }
void install_backend(Backend* b) { g_backend = b; }
bool has_backend() { return g_backend != nullptr; }

CellScreen::CellScreen() { cells_.fill(Cell{' ', 0x07}); }

// Runs longer than the screen stop at its last cell, as memory past the screen is not ours.
void CellScreen::write(int row, int col, const Cell* cells, int count) {
  int start = row * kScreenCols + col;
  for (int n = 0; n < count; ++n) {
    int at = start + n;
    if (at >= 0 && at < kCellCount) cells_[at] = cells[n];
  }
}

void CellScreen::read(int row, int col, Cell* cells, int count) const {
  int start = row * kScreenCols + col;
  for (int n = 0; n < count; ++n) {
    int at = start + n;
    // Positions off the screen read as default blanks, so all count entries get filled.
    cells[n] = (at >= 0 && at < kCellCount) ? cells_[at] : Cell{};
  }
}

void CellScreen::scroll_up(int top, int left, int bottom, int right, int line_count, uint8_t attr) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, kScreenRows - 1);
  right = std::min(right, kScreenCols - 1);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  // Zero, negative or too large counts blank the whole rectangle.
  int lines = line_count <= 0 || line_count >= height ? height : line_count;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      int from = r + lines;
      cells_[r * kScreenCols + c] = from <= bottom ? cells_[from * kScreenCols + c] : Cell{' ', attr};
    }
  }
}

}  // namespace platform
