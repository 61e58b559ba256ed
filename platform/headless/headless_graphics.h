// An in-memory graphics presenter for tests: keys from a script, the frame buffer and its text
// readable, presentations counted, no screen. When the script runs out the read fails loudly
// (KeyScriptExhausted) instead of blocking.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame_buffer.h"
#include "platform/graphics_output.h"
#include "platform/headless/headless_backend.h"

namespace platform {

class HeadlessGraphics : public GraphicsOutput {
 public:
  explicit HeadlessGraphics(FrameBuffer& frame_buffer) : fb_(frame_buffer) {}

  void present() override;
  int read_key() override;
  void beep() override { ++beeps_; }
  void restore() override { restored_ = true; }
  const char* name() const override { return "headless"; }

  // Script: keys are taken in order. A hook, if set, runs before each key is handed out (with
  // the number of keys read so far), after the presentation, so a test can look at the screen.
  void push_keys(const std::vector<int>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  void set_before_key(std::function<void(int keys_read)> hook) { before_key_ = std::move(hook); }

  const FrameBuffer& frame_buffer() const { return fb_; }
  // The text shown on grid row `row` (0..24) as 80 code page 437 characters; a cell that shows
  // no text (a drawing, an empty area) is a space.
  std::string row_text(int row) const;
  std::string screen_text() const;  // the 25 rows joined by '\n'
  // The colours of the text shown in a cell, as an attribute byte (bg << 4 | fg), or -1.
  int text_attr(int row, int col) const;

  int beeps() const { return beeps_; }
  int keys_read() const { return keys_read_; }
  size_t keys_left() const { return keys_.size(); }
  int presents() const { return presents_; }
  bool restored() const { return restored_; }
  // The damage region each presentation flushed, in order.
  const std::vector<PixelRect>& presented_regions() const { return regions_; }

 private:
  FrameBuffer& fb_;
  std::deque<int> keys_;
  std::function<void(int)> before_key_;
  std::vector<PixelRect> regions_;
  int beeps_ = 0;
  int keys_read_ = 0;
  int presents_ = 0;
  bool restored_ = false;
};

}  // namespace platform
