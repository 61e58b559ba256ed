// Colours, position, clip, alignment, device queries, saved states, display switch.
#include <algorithm>
#include <cstring>

#include "graphics/driver/driver_state.h"

namespace gd_detail {

// The one state all drawing calls share, built on first use. The initialisers follow the order of
// DriverState's fields, so a field added there in the middle needs its value here at the same
// place.
DriverState& state() {
  static DriverState s{platform::FrameBuffer(), 15, 0, 0, 0, platform::PixelRect{0, 0, 639, 349}, kGdAlignLeft,
                       kGdAlignTop, {}, {}};
  return s;
}

// Corners may come in any order: {10, 5, 2, 9} becomes {2, 5, 10, 9}.
platform::PixelRect to_pixels(const GraphRect& r) {
  return {std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)};
}

}  // namespace gd_detail

using gd_detail::state;

namespace {

// Layout of a saved state: a tag, then 16-bit fields in this order.
constexpr uint8_t kStateTag[2] = {'G', 'S'};
// Field i lies at byte 2 + 2 * i, so kClipX1, number 4, starts at byte 10.
enum StateField { kPen, kFill, kX, kY, kClipX1, kClipY1, kClipX2, kClipY2, kAlignH, kAlignV, kFieldCount };
// Ten fields and the tag take 22 of the 30 bytes; gd_save_state leaves the rest zero.
static_assert(2 + 2 * kFieldCount <= kGdStateBytes);

// Low byte first. Negative values survive the round trip: -3 is stored as FD FF, and get16's cast
// to int16_t restores the sign.
void put16(uint8_t* at, int v) {
  at[0] = static_cast<uint8_t>(v & 0xFF);
  at[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
int get16(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }

}  // namespace

platform::FrameBuffer& gd_frame_buffer() { return state().fb; }

void gd_note_symbol(const GraphRect& area, int16_t x, int16_t y, int16_t ch) {
  auto& s = state();
  s.fb.note_symbol(gd_detail::to_pixels(area), x, y, static_cast<uint8_t>(ch & 0xFF), s.pen);
}

void gd_reset(int width, int height, bool monochrome) {
  auto& s = state();
  // The buffer is assigned in place, so a reference from gd_frame_buffer() stays valid. This comes
  // before the clip, which is taken from the new bounds.
  s.fb = platform::FrameBuffer(width, height, monochrome);
  s.pen = 15;
  s.fill = 0;
  s.x = s.y = 0;
  s.clip = s.fb.bounds();
  s.align_h = kGdAlignLeft;
  s.align_v = kGdAlignTop;
  s.image_marks.clear();
  s.image_order.clear();
}

void gd_fill_colour(int16_t colour) { state().fill = gd_detail::colour_of(colour); }
void gd_pen_colour(int16_t colour) { state().pen = gd_detail::colour_of(colour); }
void gd_end() { state().fb.ended = true; }

void gd_display(int16_t mode) {
  auto& s = state();
  // Any mode other than kGdDisplayGraphics counts as text. Showing graphics again also cancels an
  // earlier gd_end.
  s.fb.graphics_shown = mode == kGdDisplayGraphics;
  if (s.fb.graphics_shown) s.fb.ended = false;
  s.fb.damage_all();
}

void gd_set_clip(const GraphRect& rect) {
  auto& s = state();
  // plot() tests nothing but the clip before writing a pixel, so this intersection is what keeps
  // drawing inside the buffer.
  s.clip = gd_detail::to_pixels(rect).intersect(s.fb.bounds());
}

void gd_move_to(int16_t x, int16_t y) {
  // The position is not clipped: a line may start off the screen, and only its pixels inside the
  // clip are drawn.
  state().x = x;
  state().y = y;
}

void gd_text_align(int16_t horizontal, int16_t vertical) {
  state().align_h = horizontal;
  state().align_v = vertical;
}

int16_t gd_query(int16_t index) {
  const auto& fb = state().fb;
  switch (index) {
    case kGdQueryWidth: return static_cast<int16_t>(fb.width());
    case kGdQueryHeight: return static_cast<int16_t>(fb.height());
    case kGdQueryPlanes: return fb.monochrome() ? 1 : 4;
    case kGdQueryBitsPerPlane: return 1;
    default: return 0;
  }
}

void gd_screen_rect(GraphRect& rect) {
  const auto& fb = state().fb;
  // Corners are inclusive, so a width of 640 gives x2 = 639.
  rect = {0, 0, static_cast<int16_t>(fb.width() - 1), static_cast<int16_t>(fb.height() - 1)};
}

void gd_set_rect(GraphRect& rect, int16_t x1, int16_t y1, int16_t x2, int16_t y2) { rect = {x1, y1, x2, y2}; }

void gd_save_state(uint8_t* buffer) {
  const auto& s = state();
  std::memset(buffer, 0, kGdStateBytes);
  std::memcpy(buffer, kStateTag, 2);
  // The values must stand in the order of StateField, because gd_restore_state finds them by those
  // numbers.
  const int fields[kFieldCount] = {s.pen, s.fill, s.x, s.y, s.clip.x1, s.clip.y1, s.clip.x2, s.clip.y2,
                                   s.align_h, s.align_v};
  for (int i = 0; i < kFieldCount; ++i) put16(buffer + 2 + 2 * i, fields[i]);
}

void gd_restore_state(const uint8_t* buffer) {
  // Without the tag nothing is changed, not even in part.
  if (std::memcmp(buffer, kStateTag, 2) != 0) return;
  auto& s = state();
  auto field = [&](int i) { return get16(buffer + 2 + 2 * i); };
  s.pen = gd_detail::colour_of(static_cast<int16_t>(field(kPen)));
  s.fill = gd_detail::colour_of(static_cast<int16_t>(field(kFill)));
  s.x = field(kX);
  s.y = field(kY);
  // Intersected again because gd_reset may have made the screen smaller since the state was saved.
  s.clip = platform::PixelRect{field(kClipX1), field(kClipY1), field(kClipX2), field(kClipY2)}.intersect(s.fb.bounds());
  s.align_h = static_cast<int16_t>(field(kAlignH));
  s.align_v = static_cast<int16_t>(field(kAlignV));
}
