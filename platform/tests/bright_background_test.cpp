#include <gtest/gtest.h>

#include "platform/terminal/terminal_style.h"

namespace platform {
namespace {

TEST(BrightBackground, TheTopBitBrightensTheBackgroundWhereTheTerminalHasSixteenColours) {
  // Black (0) on bright yellow (14).
  TerminalStyle s = terminal_style(0xE0, 256, true);
  EXPECT_EQ(s.bg, ansi_colour(14));
  EXPECT_EQ(s.fg, ansi_colour(0));
  EXPECT_FALSE(s.blink);
  // Eight colours: the plain colour; and without the option the old meaning, blinking.
  EXPECT_EQ(terminal_style(0xE0, 8, true).bg, ansi_colour(6));
  EXPECT_FALSE(terminal_style(0xE0, 8, true).blink);
  EXPECT_EQ(terminal_style(0xE0, 256).bg, ansi_colour(6));
  EXPECT_TRUE(terminal_style(0xE0, 256).blink);
}

}  // namespace
}  // namespace platform
