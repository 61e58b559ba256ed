#include "platform/font/font8x14.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

int ink(uint8_t code) {
  int n = 0;
  for (int y = 0; y < kFontHeight; ++y) n += __builtin_popcount(kFont8x14[code][y]);
  return n;
}

TEST(GraphicsFont, EveryCodePageGlyphIsDrawnAndTheLineGlyphsJoinAtTheEdges) {
  // Only the blanks (0x00, 0x20 and the no-break space 0xFF) have no ink.
  std::set<std::vector<uint8_t>> shapes;
  for (int code = 0; code < 256; ++code) {
    bool blank = code == 0x00 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(ink(static_cast<uint8_t>(code)) == 0, blank) << "code " << code;
    if (!blank) shapes.insert(std::vector<uint8_t>(kFont8x14[code], kFont8x14[code] + kFontHeight));
  }
  EXPECT_GE(shapes.size(), 250u);  // a real font: (nearly) every glyph its own
  EXPECT_EQ(ink(0xDB), 8 * 14);    // full block
  // Box-drawing glyphs reach the cell's edges, so frames join from cell to cell.
  for (uint8_t code : {0xC4, 0xCD, 0xC5}) EXPECT_EQ(kFont8x14[code][7] | kFont8x14[code][6], 0xFF) << int(code);
  for (uint8_t code : {0xB3, 0xBA, 0xC5}) {
    EXPECT_NE(kFont8x14[code][0], 0) << int(code);
    EXPECT_NE(kFont8x14[code][13], 0) << int(code);
  }
  EXPECT_NE(ink('x'), ink('y'));
}

}  // namespace
}  // namespace platform
