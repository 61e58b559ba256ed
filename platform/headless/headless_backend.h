// An in-memory back end for tests: the same 80 x 25 cells, keys from a script, the screen
// readable as text and attributes, no pauses. When the script runs out the read fails loudly
// instead of blocking, so a test that expects a prompt it never gets fails instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cell_screen.h"

namespace platform {

struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("the key script ran out while the program waited for a key") {}
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int adapter = kAdapterColour) : adapter_(adapter) {}

  void write_cells(int row, int col, const Cell* cells, int count) override;
  void read_cells(int row, int col, Cell* cells, int count) const override;
  void set_cursor(int row, int col) override;
  void scroll_rect_up(int top, int left, int bottom, int right, int line_count, uint8_t attr) override;
  void beep() override { ++beeps_; }
  int read_key() override;
  int adapter_class() const override { return adapter_; }
  void ring_pause(int rounds) override { ring_pauses_.push_back(rounds); }
  void restore() override { restored_ = true; }

  // Script: keys are taken in order. A hook, if set, runs before each key is handed out
  // (with the number of keys read so far) so a test can look at the screen at that moment.
  void push_keys(const std::vector<int>& keys);
  void set_before_key(std::function<void(int keys_read)> hook) { before_key_ = std::move(hook); }

  // Inspection.
  const Cell& cell(int row, int col) const { return screen_.at(row, col); }
  std::string row_text(int row) const;                 // 80 characters, cp437 bytes
  std::string text(int row, int col, int length) const;
  uint8_t attr(int row, int col) const { return screen_.at(row, col).attr; }
  std::string screen_text() const;                     // 25 lines joined by '\n'
  int beeps() const { return beeps_; }
  int keys_read() const { return keys_read_; }
  size_t keys_left() const { return keys_.size(); }
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  bool cursor_visible() const;
  bool restored() const { return restored_; }
  const std::vector<int>& ring_pauses() const { return ring_pauses_; }
  // Every write_cells call as (row, col, count), to check what a change flushed.
  struct Write { int row, col, count; };
  std::vector<Write>& writes() { return writes_; }

 private:
  CellScreen screen_;
  std::deque<int> keys_;
  std::function<void(int)> before_key_;
  std::vector<int> ring_pauses_;
  std::vector<Write> writes_;
  int adapter_;
  int beeps_ = 0;
  int keys_read_ = 0;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  bool restored_ = false;
};

}  // namespace platform
