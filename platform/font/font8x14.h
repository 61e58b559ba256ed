// The 8 x 14 font of the graphics screen, code page 437 order, one byte a row, bit 7 the left
// pixel. The table is generated at build time from Debian console fonts (make_font_table).
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kFontWidth = 8;
inline constexpr int kFontHeight = 14;

extern const uint8_t kFont8x14[256][kFontHeight];

inline bool font_pixel(uint8_t code, int x, int y) { return (kFont8x14[code][y] >> (7 - x)) & 1; }

}  // namespace platform
