// The 80 x 25 cell array that stands in for text video memory. Both back ends keep one;
// the terminal back end also mirrors it onto the real terminal.
#pragma once

#include <array>

#include "platform/backend.h"

namespace platform {

class CellScreen {
 public:
  CellScreen();
  void write(int row, int col, const Cell* cells, int count);
  void read(int row, int col, Cell* cells, int count) const;
  void scroll_up(int top, int left, int bottom, int right, int line_count, uint8_t attr);
  const Cell& at(int row, int col) const { return cells_[row * kScreenCols + col]; }

 private:
  std::array<Cell, kScreenRows * kScreenCols> cells_;
};

}  // namespace platform
