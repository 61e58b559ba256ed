#include "platform/terminal/terminal_style.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AnsiColour, SwapsRedAndBlueKeepsBright) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(ansi_colour(pc), expected[pc]) << "PC colour " << pc;
    EXPECT_EQ(pc_colour(ansi_colour(pc)), pc);
  }
}

struct StyleCase {
  uint8_t attr;
  int colours;
  TerminalStyle expected;
};

TEST(TerminalStyle, ColourTerminals) {
  const StyleCase cases[] = {
      {0x07, 256, {7, 0}},
      {0x1E, 256, {11, 4}},                      // yellow on blue: bright foreground as colour 11
      {0x1E, 16, {11, 4}},
      {0x1E, 8, {3, 4, true}},                   // eight colours: brown in bold
      {0x70, 8, {0, 7}},                         // black on light grey
      {0x47, 256, {7, 1}},                       // red background
      {0x36, 256, {3, 6}},                       // brown on cyan
      {0x08, 8, {0, 0, true}},                   // dark grey
      {0xCE, 256, {11, 1, false, true}},         // blink: background from bits 4-6 only
      {0x9F, 8, {7, 4, true, true}},
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(terminal_style(c.attr, c.colours), c.expected) << "attribute " << std::hex << int(c.attr);
  }
}

TEST(TerminalStyle, MonochromeUsesReverseBoldUnderline) {
  const StyleCase cases[] = {
      {0x07, 0, {}},
      {0x70, 0, {-1, -1, false, false, true}},
      {0x0F, 0, {-1, -1, true}},
      {0x01, 0, {-1, -1, false, false, false, true}},
      {0x09, 0, {-1, -1, true, false, false, true}},
      {0x87, 0, {-1, -1, false, true}},
      {0x1E, 0, {-1, -1, true, false, true}},
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(terminal_style(c.attr, c.colours), c.expected) << "attribute " << std::hex << int(c.attr);
  }
}

}  // namespace
}  // namespace platform
