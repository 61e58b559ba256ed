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
TerminalStyle terminal_style(uint8_t attr, int colours, bool bright_background = false);

}  // namespace platform
