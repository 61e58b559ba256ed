/*
 * Stands in for a real screen by taking the frame buffer's damage at each presentation and
 * recording its bounds, while keys come from a scripted queue. Text is read back from what the
 * frame buffer says is shown.
 */
#include "platform/headless/headless_graphics.h"

#include "platform/backend.h"

namespace platform {

// Adds an entry on every call, so presents_ and the length of regions_ stay equal.
void HeadlessGraphics::present() {
  ++presents_;
  regions_.push_back(fb_.take_damage().bounds());
}

int HeadlessGraphics::read_key() {
  present();
  if (before_key_) before_key_(keys_read_);
  if (keys_.empty()) throw KeyScriptExhausted();
  int k = keys_.front();
  keys_.pop_front();
  ++keys_read_;
  return k;
}

std::string HeadlessGraphics::row_text(int row) const {
  std::string s;
  for (int col = 0; col < kScreenCols; ++col) {
    auto mark = fb_.shown_text(row, col);
    s.push_back(mark ? static_cast<char>(mark->ch) : ' ');
  }
  return s;
}

std::string HeadlessGraphics::screen_text() const {
  std::string s;
  for (int r = 0; r < kScreenRows; ++r) {
    s += row_text(r);
    if (r + 1 < kScreenRows) s.push_back('\n');
  }
  return s;
}

// For example, background 1 with foreground 14 gives 30 (0x1E).
int HeadlessGraphics::text_attr(int row, int col) const {
  auto mark = fb_.shown_text(row, col);
  return mark ? (mark->bg << 4) | mark->fg : -1;
}

}  // namespace platform
