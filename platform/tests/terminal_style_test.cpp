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

// The PC's sixteen as the nearest colours of the 256-colour palette's fixed part: every one a
// colour of its own, none of the theme's first sixteen, brown a brown (af5f00), not a yellow.
TEST(PcPalette, NearestColoursOfThe256Palette) {
  const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(palette_colour(pc, Palette::pc_256), expected[pc]) << "PC colour " << pc;
    EXPECT_EQ(pc_colour_of(expected[pc], Palette::pc_256), pc);
    EXPECT_EQ(palette_colour(pc, Palette::terminal), ansi_colour(pc));
  }
  EXPECT_EQ(palette_colour(6, Palette::pc_direct), 0xAA5500);
  EXPECT_EQ(palette_colour(0, Palette::pc_direct), 8);  // below 8 would be the theme's own colours
  EXPECT_EQ(pc_colour_of(3, Palette::pc_256), -1);
}

TEST(PcPalette, ChosenOnlyWhereTheTerminalHasTheColoursAndTheUserDidNotSayOtherwise) {
  EXPECT_EQ(choose_palette(256, false, false), Palette::pc_256);
  EXPECT_EQ(choose_palette(0x1000000, true, false), Palette::pc_direct);
  EXPECT_EQ(choose_palette(256, false, true), Palette::terminal);
  EXPECT_EQ(choose_palette(16, false, false), Palette::terminal);
  EXPECT_EQ(choose_palette(8, false, false), Palette::terminal);
  // Bright colours are colours of their own, never bold; the blink bit still blinks.
  EXPECT_EQ(terminal_style(0x9E, 256, false, Palette::pc_256), (TerminalStyle{227, 19, false, true}));
  // A bright background (the graphics screens) is the bright colour itself.
  EXPECT_EQ(terminal_style(0xE0, 256, true, Palette::pc_256), (TerminalStyle{16, 227}));
  // Monochrome is unchanged by the palette.
  EXPECT_EQ(terminal_style(0x70, 0, false, Palette::pc_256), terminal_style(0x70, 0));
}

}  // namespace
}  // namespace platform
