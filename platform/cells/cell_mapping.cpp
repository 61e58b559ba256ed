#include "platform/cells/cell_mapping.h"

#include <algorithm>
#include <vector>

#include "platform/terminal/cp437.h"

namespace platform {

namespace {

// One foreground and one background, both of the 16 (the presenter shows bit 7 as a bright
// background, not as blinking).
uint8_t attr_of(int fg, int bg) { return static_cast<uint8_t>(((bg & 15) << 4) | (fg & 15)); }

ShownGlyph plain(char32_t unicode, char ascii, int fg, int bg, char acs = 0) {
  return {unicode, AsciiGlyph{ascii, acs}, attr_of(fg, bg)};
}

// The pixels of one cell that no shown text accounts for, as colours (-1: part of a text).
struct CellPixels {
  int w, h;
  std::vector<int> p;
  int at(int x, int y) const { return p[y * w + x]; }
};

// Box-drawing characters by the arms a cell's lines reach out with: left, right, up, down.
ShownGlyph box_glyph(bool left, bool right, bool up, bool down, int fg, int bg) {
  int key = (left ? 1 : 0) | (right ? 2 : 0) | (up ? 4 : 0) | (down ? 8 : 0);
  struct Box {
    char32_t unicode;
    char ascii, acs;
  };
  static const Box boxes[16] = {
      {U' ', ' ', 0},      {U'\u2574', '-', 0},   {U'\u2576', '-', 0},   {U'\u2500', '-', 'q'},
      {U'\u2575', '|', 0}, {U'\u2518', '+', 'j'}, {U'\u2514', '+', 'm'}, {U'\u2534', '+', 'v'},
      {U'\u2577', '|', 0}, {U'\u2510', '+', 'k'}, {U'\u250C', '+', 'l'}, {U'\u252C', '+', 'w'},
      {U'\u2502', '|', 'x'}, {U'\u2524', '+', 'u'}, {U'\u251C', '+', 't'}, {U'\u253C', '+', 'n'}};
  const Box& b = boxes[key];
  return plain(b.unicode, b.ascii, fg, bg, b.acs);
}

// A cell whose drawn pixels are nothing but straight lines running from its edges inward (at
// least to its middle) is part of a frame or an axis.
bool as_box(const CellPixels& c, int fg, ShownGlyph* out) {
  std::vector<bool> covered(c.p.size(), false);
  bool arm[4] = {};  // left, right, up, down
  for (int y = 0; y < c.h; ++y) {
    int run = 0;
    while (run < c.w && c.at(run, y) == fg) ++run;
    if (run >= c.w / 2) {
      arm[0] = true;
      for (int x = 0; x < run; ++x) covered[y * c.w + x] = true;
    }
    run = 0;
    while (run < c.w && c.at(c.w - 1 - run, y) == fg) ++run;
    if (run >= c.w / 2) {
      arm[1] = true;
      for (int x = c.w - run; x < c.w; ++x) covered[y * c.w + x] = true;
    }
  }
  for (int x = 0; x < c.w; ++x) {
    int run = 0;
    while (run < c.h && c.at(x, run) == fg) ++run;
    if (run >= c.h / 2) {
      arm[2] = true;
      for (int y = 0; y < run; ++y) covered[y * c.w + x] = true;
    }
    run = 0;
    while (run < c.h && c.at(x, c.h - 1 - run) == fg) ++run;
    if (run >= c.h / 2) {
      arm[3] = true;
      for (int y = c.h - run; y < c.h; ++y) covered[y * c.w + x] = true;
    }
  }
  if (!(arm[0] || arm[1] || arm[2] || arm[3])) return false;
  // Full-width rows or full-height columns are arms both ways; every drawn pixel must belong to one.
  for (size_t i = 0; i < c.p.size(); ++i) {
    if (c.p[i] == fg && !covered[i]) return false;
  }
  // A band thicker than a line is not a frame.
  int rows_with_arm = 0;
  for (int y = 0; y < c.h; ++y) rows_with_arm += c.at(c.w / 2, y) == fg && covered[y * c.w + c.w / 2] ? 1 : 0;
  if ((arm[0] || arm[1]) && !(arm[2] || arm[3]) && rows_with_arm > 2) return false;
  *out = box_glyph(arm[0], arm[1], arm[2], arm[3], fg, 0);
  return true;
}

// Two colours split into a top and a bottom part: a lower block of the nearest eighth.
bool as_block(const CellPixels& c, int top_colour, int bottom_colour, ShownGlyph* out) {
  int split = 0;  // rows of top_colour from the top
  while (split < c.h && c.at(0, split) == top_colour) ++split;
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      if (c.at(x, y) != (y < split ? top_colour : bottom_colour)) return false;
    }
  }
  int eighths = ((c.h - split) * 8 + c.h / 2) / c.h;
  if (eighths == 7) {  // a thin band at the top
    *out = plain(U'\u2594', '-', top_colour, bottom_colour);
  } else if (eighths <= 0) {
    *out = plain(U' ', ' ', top_colour, top_colour);
  } else if (eighths >= 8) {
    *out = plain(U' ', ' ', bottom_colour, bottom_colour);
  } else {
    *out = plain(static_cast<char32_t>(0x2580 + eighths), eighths >= 4 ? '_' : '.', bottom_colour, top_colour);
  }
  return true;
}

// Braille: 2 x 4 dots over the cell, a dot wherever a pixel differs from the background.
ShownGlyph as_braille(const CellPixels& c, int bg, int fg) {
  static const int bit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  int dots = 0, count = 0;
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      int colour = c.at(x, y);
      if (colour < 0 || colour == bg) continue;
      int b = bit[std::min(y * 4 / c.h, 3)][std::min(x * 2 / c.w, 1)];
      if (!(dots & b)) ++count;
      dots |= b;
    }
  }
  return plain(static_cast<char32_t>(0x2800 + dots), count >= 3 ? '*' : '.', fg, bg);
}

// Rows [first, last) of the cell all of one colour, every other pixel another.
bool rows_only(const CellPixels& c, int first, int last, int colour) {
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      if ((c.at(x, y) == colour) != (y >= first && y < last)) return false;
    }
  }
  return true;
}

// `above` and `below`: the background of the text shown in the cells above and below, or -1.
ShownGlyph map_drawing(CellPixels c, int above, int below) {
  int counts[16] = {};
  for (int colour : c.p) {
    if (colour >= 0) ++counts[colour];
  }
  int bg = static_cast<int>(std::max_element(counts, counts + 16) - counts);
  int fg = -1;
  for (int colour = 0; colour < 16; ++colour) {
    if (colour != bg && counts[colour] > 0 && (fg < 0 || counts[colour] > counts[fg])) fg = colour;
  }
  if (fg < 0) return plain(U' ', ' ', bg, bg);
  // Pixels a neighbouring character accounts for count as background here.
  for (int& colour : c.p) {
    if (colour < 0) colour = bg;
  }
  int known = 0;
  for (int n : counts) known += n;
  bool two_colours = counts[bg] + counts[fg] == known;
  // A sliver of a text row's background reaching a few pixels into the next cell (an
  // inverted row's rectangle includes one pixel row past the text) belongs to that text row.
  constexpr int kSliver = 4;
  for (int colour : {fg, bg}) {
    int other = colour == fg ? bg : fg;
    for (int rows = 1; two_colours && rows <= kSliver; ++rows) {
      if (colour == above && rows_only(c, 0, rows, colour)) return plain(U' ', ' ', other, other);
      if (colour == below && rows_only(c, c.h - rows, c.h, colour)) return plain(U' ', ' ', other, other);
    }
  }
  ShownGlyph glyph;
  if (two_colours && as_box(c, fg, &glyph)) {
    glyph.attr = attr_of(fg, bg);
    return glyph;
  }
  if (two_colours && (as_block(c, bg, fg, &glyph) || as_block(c, fg, bg, &glyph))) return glyph;
  return as_braille(c, bg, fg);
}

}  // namespace

CellPicture map_to_cells(const FrameBuffer& fb) {
  CellPicture picture;
  int cw = std::max(fb.cell_width(), 1), ch = std::max(fb.cell_height(), 1);
  // Pixels that shown text accounts for, so a character placed off the grid does not also show
  // as dots in the cell beside it.
  std::vector<bool> text_pixel(static_cast<size_t>(fb.width()) * fb.height(), false);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      auto mark = fb.shown_text(row, col);
      ShownGlyph& cell = picture[row * kScreenCols + col];
      if (!mark) {
        cell.unicode = 0;  // not text: mapped below
        continue;
      }
      cell = ShownGlyph{cp437_to_unicode(mark->ch), cp437_to_ascii(mark->ch), attr_of(mark->fg, mark->bg)};
      PixelRect box = mark->box();
      for (int y = box.y1; y <= box.y2; ++y) {
        for (int x = box.x1; x <= box.x2; ++x) text_pixel[y * fb.width() + x] = true;
      }
    }
  }
  CellPixels pixels{cw, ch, std::vector<int>(static_cast<size_t>(cw) * ch)};
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      ShownGlyph& cell = picture[row * kScreenCols + col];
      if (cell.unicode != 0) continue;
      bool any = false;
      for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
          int px = col * cw + x, py = row * ch + y;
          bool inside = px < fb.width() && py < fb.height();
          bool text = inside && text_pixel[py * fb.width() + px];
          pixels.p[y * cw + x] = inside && !text ? fb.at(px, py) : -1;
          any = any || (inside && !text);
        }
      }
      if (!any) {  // wholly covered by the halves of two off-grid characters
        int bg = fb.at(std::min(col * cw + cw / 2, fb.width() - 1), std::min(row * ch + ch / 2, fb.height() - 1));
        cell = plain(U' ', ' ', bg, bg);
        continue;
      }
      // The background of the cell above or below: its text's, or (a blank stretch of an
      // inverted row, say) the colour at its middle.
      auto text_bg = [&](int r) {
        if (r < 0 || r >= kScreenRows) return -1;
        auto mark = fb.shown_text(r, col);
        if (mark) return static_cast<int>(mark->bg);
        int x = col * cw + cw / 2, y = r * ch + ch / 2;
        return x < fb.width() && y < fb.height() ? static_cast<int>(fb.at(x, y)) : -1;
      };
      cell = map_drawing(pixels, text_bg(row - 1), text_bg(row + 1));
    }
  }
  return picture;
}

}  // namespace platform
