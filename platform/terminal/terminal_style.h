// How a PC attribute byte looks on a terminal. Pure functions, so the mapping is testable without
// a terminal.
#pragma once

#include <cstdint>

namespace platform {

// The PC numbers its eight colours blue = 1, green = 2, red = 4; the terminal (ANSI) red = 1,
// green = 2, blue = 4. Swapping bits 0 and 2 converts one into the other, in both directions;
// bit 3 (bright) stays.
constexpr int ansi_colour(int pc_colour) {
  return (pc_colour & 0x0A) | ((pc_colour & 1) << 2) | ((pc_colour & 4) >> 2);
}
constexpr int pc_colour(int ansi) { return ansi_colour(ansi); }

// Which colours stand for the PC's sixteen.
enum class Palette {
  // The terminal's own 8 or 16 colours, as its theme shows them (brown is its colour 3, which
  // most themes show as a yellow).
  terminal,
  // The colours of the 256-colour palette nearest to the PC's (16..255, which themes leave alone).
  pc_256,
  // The PC's colours exactly, as 24-bit values (a terminal with direct colour).
  pc_direct,
};

// The PC's sixteen colours as its colour display showed them, 0xRRGGBB.
uint32_t pc_rgb(int pc_colour);
// The colour of the 256-colour palette's fixed part (the 6 x 6 x 6 cube and the grey ramp,
// 16..255) nearest to `rgb`.
int nearest_256_colour(uint32_t rgb);
// The terminal colour number that shows PC colour `pc` (0..15) in `palette`.
int palette_colour(int pc, Palette palette);
// The PC colour shown by terminal colour `number` in `palette`, or -1 (for tests that read a
// terminal's screen back).
int pc_colour_of(int number, Palette palette);

// The palette a terminal gets: its colour count, whether it takes 24-bit colours, and whether the
// user asked to keep its own colours.
Palette choose_palette(int colours, bool direct_colour, bool keep_own_palette);

struct TerminalStyle {
  int fg = -1;  // terminal colour number, -1: the terminal's default (no colour)
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool operator==(const TerminalStyle&) const = default;
};

// `colours` is the terminal's colour count, 0 for a monochrome screen. With 16 colours or more a
// bright foreground is colour 8..15, with fewer it is the plain colour in bold. The blink bit
// blinks; the background is the low three bits of the high nibble.
// Monochrome: a non-black background shows as reverse video, intensity as bold and foreground
// 1 as underline, the way a monochrome PC screen shows those attributes.
// With `bright_background` the attribute's top bit makes the background bright (colours 8..15)
// instead of blinking, as the PC's graphics screens and its "intensity background" mode have
// it; on a terminal with fewer than 16 colours the background stays one of the eight.
// With a PC palette every one of the sixteen is a colour of its own (no bold for bright).
TerminalStyle terminal_style(uint8_t attr, int colours, bool bright_background = false,
                             Palette palette = Palette::terminal);

}  // namespace platform
