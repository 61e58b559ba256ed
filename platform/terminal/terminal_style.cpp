#include "platform/terminal/terminal_style.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {

// The colour display's sixteen: each gun at 0, 0xAA or (bright) 0x55 more, and brown with its
// green halved rather than yellow.
constexpr uint32_t kPcRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The six levels of each gun in the 256-colour palette's cube (16 + 36 r + 6 g + b).
constexpr int kCubeLevels[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

int red(uint32_t rgb) { return static_cast<int>(rgb >> 16 & 0xFF); }
int green(uint32_t rgb) { return static_cast<int>(rgb >> 8 & 0xFF); }
int blue(uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

uint32_t rgb_of_256(int n) {
  if (n >= 232) {
    uint32_t level = static_cast<uint32_t>(8 + 10 * (n - 232));
    return level << 16 | level << 8 | level;
  }
  int i = n - 16;
  return static_cast<uint32_t>(kCubeLevels[i / 36]) << 16 | static_cast<uint32_t>(kCubeLevels[i / 6 % 6]) << 8 |
         static_cast<uint32_t>(kCubeLevels[i % 6]);
}

int distance(uint32_t a, uint32_t b) {
  int dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
  return dr * dr + dg * dg + db * db;
}

// Values below 8 are the terminal's own first colours in a direct-colour terminal's description,
// so black is sent as the nearest value that is a colour of its own.
constexpr uint32_t kLowestDirectColour = 8;

}  // namespace

uint32_t pc_rgb(int pc_colour) { return kPcRgb[pc_colour & 0x0F]; }

int nearest_256_colour(uint32_t rgb) {
  int best = 16;
  for (int n = 17; n < 256; ++n) {
    if (distance(rgb_of_256(n), rgb) < distance(rgb_of_256(best), rgb)) best = n;
  }
  return best;
}

int palette_colour(int pc, Palette palette) {
  pc &= 0x0F;
  switch (palette) {
    case Palette::terminal: return ansi_colour(pc);
    case Palette::pc_256: {
      // Searched once: every cell of every screen asks.
      static const auto nearest = [] {
        std::array<int, 16> table{};
        for (int c = 0; c < 16; ++c) table[static_cast<std::size_t>(c)] = nearest_256_colour(pc_rgb(c));
        return table;
      }();
      return nearest[static_cast<std::size_t>(pc)];
    }
    case Palette::pc_direct: return static_cast<int>(pc_rgb(pc) < kLowestDirectColour ? kLowestDirectColour : pc_rgb(pc));
  }
  return ansi_colour(pc);
}

int pc_colour_of(int number, Palette palette) {
  for (int pc = 0; pc < 16; ++pc) {
    if (palette_colour(pc, palette) == number) return pc;
  }
  return -1;
}

Palette choose_palette(int colours, bool direct_colour, bool keep_own_palette) {
  if (keep_own_palette || colours < 256) return Palette::terminal;
  return direct_colour ? Palette::pc_direct : Palette::pc_256;
}

TerminalStyle terminal_style(uint8_t attr, int colours, bool bright_background, Palette palette) {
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
  if (palette != Palette::terminal && colours >= 256) {
    style.fg = palette_colour(fg, palette);
    style.bg = palette_colour(bg, palette);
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
