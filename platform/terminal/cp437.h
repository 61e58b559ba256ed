// Code page 437, the character set of the PC text screen, as the terminal shows it. Every one of
// the 256 codes has a visible glyph (the control codes too), so no byte of a student's name or a
// text can ever reach the terminal as a control character.
#pragma once

#include <cstdint>

namespace platform {

// The Unicode glyph of a code. 0x00 and 0x20 are both a blank; every other code has its own glyph.
char32_t cp437_to_unicode(uint8_t code);

// The code whose glyph is `ch`, or -1 when code page 437 has no such glyph (0x20 for a blank).
int unicode_to_cp437(char32_t ch);

// How a code is shown on a terminal that cannot show Unicode: a line-drawing character of the
// terminal's alternate character set (`acs` is its VT100 letter, e.g. 'q' for a horizontal line),
// else a printable ASCII stand-in (`ascii`, always 0x20..0x7E; also what a terminal without line
// drawing shows).
struct AsciiGlyph {
  char ascii;
  char acs;  // 0: none, use `ascii`
};
AsciiGlyph cp437_to_ascii(uint8_t code);

}  // namespace platform
