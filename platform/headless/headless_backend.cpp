/*
 * Keeps the screen in memory and plays keys from a queue, so a test can script a session and then
 * inspect what was drawn. Drawing calls go to one CellScreen, which the text helpers read back.
 * The hook given to read_key lets a test look at that screen between keys.
 */
#include "platform/headless/headless_backend.h"

namespace platform {

void HeadlessBackend::write_cells(int row, int col, const Cell* cells, int count) {
  writes_.push_back({row, col, count});
  screen_.write(row, col, cells, count);
}

void HeadlessBackend::read_cells(int row, int col, Cell* cells, int count) const {
  screen_.read(row, col, cells, count);
}

void HeadlessBackend::set_cursor(int row, int col) {
  cursor_row_ = row;
  cursor_col_ = col;
}

void HeadlessBackend::scroll_rect_up(int top, int left, int bottom, int right, int line_count, uint8_t attr) {
  screen_.scroll_up(top, left, bottom, right, line_count, attr);
}

// The hook runs before the queue is checked, so it also runs when the script is spent, and keys it
// pushes can satisfy this same read. It gets 0 on the first call, since the count rises only after
// a key is taken.
int HeadlessBackend::read_key() {
  if (before_key_) before_key_(keys_read_);
  if (keys_.empty()) throw KeyScriptExhausted();
  int k = keys_.front();
  keys_.pop_front();
  ++keys_read_;
  return k;
}

void HeadlessBackend::push_keys(const std::vector<int>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

std::string HeadlessBackend::row_text(int row) const { return text(row, 0, kScreenCols); }

// Stops at the right edge: with 80 columns, asking for 5 characters from column 78 gives 2.
std::string HeadlessBackend::text(int row, int col, int length) const {
  std::string s;
  for (int c = col; c < col + length && c < kScreenCols; ++c) s.push_back(static_cast<char>(screen_.at(row, c).ch));
  return s;
}

std::string HeadlessBackend::screen_text() const {
  std::string s;
  for (int r = 0; r < kScreenRows; ++r) {
    s += row_text(r);
    if (r + 1 < kScreenRows) s.push_back('\n');
  }
  return s;
}

// set_cursor stores positions unclamped, so a cursor placed outside the grid counts as hidden.
bool HeadlessBackend::cursor_visible() const {
  return cursor_row_ >= 0 && cursor_row_ < kScreenRows && cursor_col_ >= 0 && cursor_col_ < kScreenCols;
}

}  // namespace platform
