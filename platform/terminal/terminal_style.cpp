#include "platform/terminal/terminal_style.h"

namespace platform {

TerminalStyle terminal_style(uint8_t attr, int colours, bool bright_background) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & (bright_background && colours >= 16 ? 0x0F : 0x07);
  const bool bright = (fg & 0x08) != 0;
  TerminalStyle style;
  style.blink = !bright_background && (attr & 0x80) != 0;
  if (colours <= 0) {
    style.reverse = bg != 0;
    style.bold = bright;
    style.underline = (fg & 0x07) == 1;
    return style;
  }
  style.bg = ansi_colour(bg);
  if (bright && colours >= 16) {
    style.fg = ansi_colour(fg);
  } else {
    style.fg = ansi_colour(fg & 0x07);
    style.bold = bright;
  }
  return style;
}

}  // namespace platform
