// Characters in the 8 x 14 font, opaque: the pen colour on the fill colour.
#include <cstring>

#include "graphics/driver/driver_state.h"
#include "platform/font/font8x14.h"

using gd_detail::state;
using platform::kFontHeight;
using platform::kFontWidth;

namespace {

// Draws one character with its box's top-left corner at (x, y) and records it as text when
// the whole box could be drawn.
void draw_glyph(uint8_t code, int x, int y) {
  auto& s = state();
  s.fb.paint_glyph(x, y, code, s.pen, s.fill, s.clip);
  platform::TextMark mark{code, s.pen, s.fill, static_cast<int16_t>(x), static_cast<int16_t>(y)};
  if (s.clip.contains(mark.box())) s.fb.record_text(mark);
}

// Draws `length` characters at the current position as the alignment places them.
void draw_run(const uint8_t* codes, int length) {
  auto& s = state();
  int width = length * kFontWidth;
  int left = s.x;
  if (s.align_h == kGdAlignCentre) left -= width / 2;
  if (s.align_h == kGdAlignRight) left -= width;
  int top = s.y;
  if (s.align_v == kGdAlignBottom) top -= kFontHeight - 1;
  if (s.align_v == kGdAlignMiddle) top -= kFontHeight / 2;
  for (int i = 0; i < length; ++i) draw_glyph(codes[i], left + i * kFontWidth, top);
  if (s.align_h == kGdAlignLeft) s.x += width;
}

}  // namespace

void gd_draw_char(int16_t ch) {
  uint8_t code = static_cast<uint8_t>(ch & 0xFF);
  draw_run(&code, 1);
}

void gd_draw_text(const char* text, int16_t max_length) {
  if (text == nullptr || max_length <= 0) return;
  int length = static_cast<int>(strnlen(text, static_cast<size_t>(max_length)));
  draw_run(reinterpret_cast<const uint8_t*>(text), length);
}
