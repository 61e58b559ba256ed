#include "platform/cells/cell_mapping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/font/font8x14.h"
#include "platform/terminal/cp437.h"

namespace platform {

namespace {

// One foreground and one background, both of the 16 (the presenter shows bit 7 as a bright
// background, not as blinking).
uint8_t attr_of(int fg, int bg) { return static_cast<uint8_t>(((bg & 15) << 4) | (fg & 15)); }

ShownGlyph plain(char32_t unicode, char ascii, int fg, int bg, char acs = 0) {
  return {unicode, AsciiGlyph{ascii, acs}, attr_of(fg, bg)};
}

// A code page 437 character; the stand-ins of all 256 looked up once.
ShownGlyph character(uint8_t code, int fg, int bg) {
  static const std::array<AsciiGlyph, 256> ascii = [] {
    std::array<AsciiGlyph, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<size_t>(c)] = cp437_to_ascii(static_cast<uint8_t>(c));
    return table;
  }();
  return {cp437_to_unicode(code), ascii[code], attr_of(fg, bg)};
}

// Pixels that are not the cell's own drawing.
constexpr int kText = -1;      // a neighbour's text covers it: the background here
constexpr int kNoted = -2;     // part of a noted symbol shown in another cell: whatever helps
// Cells wider or taller than this (a screen of thousands of pixels) are shown as dots only.
constexpr int kMaxSide = 64;

// The pixels of one cell as colours, or kText, kNoted.
struct CellPixels {
  int w, h;
  std::vector<int>& p;
  int at(int x, int y) const { return p[static_cast<size_t>(y * w + x)]; }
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

// What one pass over a cell's pixels learns: which rows are of one colour, and which rows and
// columns are wholly the foreground (a noted pixel counting as either).
struct CellShape {
  int row_colour[kMaxSide];  // the colour of a row of one colour, else -1
  bool full_row[kMaxSide], full_col[kMaxSide];
};

CellShape shape_of(const CellPixels& c, int fg) {
  CellShape s;
  for (int x = 0; x < c.w; ++x) s.full_col[x] = true;
  for (int y = 0; y < c.h; ++y) {
    s.row_colour[y] = c.at(0, y);
    s.full_row[y] = true;
    bool any_fg = false;
    for (int x = 0; x < c.w; ++x) {
      const int v = c.at(x, y);
      if (v != s.row_colour[y]) s.row_colour[y] = -1;
      const bool line = v == fg || v == kNoted;
      any_fg = any_fg || v == fg;
      s.full_row[y] = s.full_row[y] && line;
      s.full_col[x] = s.full_col[x] && line;
    }
    s.full_row[y] = s.full_row[y] && any_fg;
  }
  return s;
}

// A cell whose drawn pixels are nothing but straight lines running from its edges inward (at
// least to its middle) is part of a frame or an axis.
bool as_box(const CellPixels& c, int fg, ShownGlyph* out) {
  uint64_t covered[kMaxSide] = {};  // by row, bit x
  bool arm[4] = {};  // left, right, up, down
  for (int y = 0; y < c.h; ++y) {
    int run = 0;
    while (run < c.w && c.at(run, y) == fg) ++run;
    if (run >= c.w / 2) {
      arm[0] = true;
      for (int x = 0; x < run; ++x) covered[y] |= uint64_t{1} << x;
    }
    run = 0;
    while (run < c.w && c.at(c.w - 1 - run, y) == fg) ++run;
    if (run >= c.w / 2) {
      arm[1] = true;
      for (int x = c.w - run; x < c.w; ++x) covered[y] |= uint64_t{1} << x;
    }
  }
  for (int x = 0; x < c.w; ++x) {
    int run = 0;
    while (run < c.h && c.at(x, run) == fg) ++run;
    if (run >= c.h / 2) {
      arm[2] = true;
      for (int y = 0; y < run; ++y) covered[y] |= uint64_t{1} << x;
    }
    run = 0;
    while (run < c.h && c.at(x, c.h - 1 - run) == fg) ++run;
    if (run >= c.h / 2) {
      arm[3] = true;
      for (int y = c.h - run; y < c.h; ++y) covered[y] |= uint64_t{1} << x;
    }
  }
  if (!(arm[0] || arm[1] || arm[2] || arm[3])) return false;
  // Full-width rows or full-height columns are arms both ways; every drawn pixel must belong to one.
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      if (c.at(x, y) == fg && !(covered[y] >> x & 1)) return false;
    }
  }
  // A band thicker than a line is not a frame.
  int rows_with_arm = 0;
  for (int y = 0; y < c.h; ++y) rows_with_arm += c.at(c.w / 2, y) == fg && (covered[y] >> (c.w / 2) & 1) ? 1 : 0;
  if ((arm[0] || arm[1]) && !(arm[2] || arm[3]) && rows_with_arm > 2) return false;
  *out = box_glyph(arm[0], arm[1], arm[2], arm[3], fg, 0);
  return true;
}

// An axis: a line of one or two pixels across the whole cell. Whatever else the cell holds (grid
// points, a line passing near) cannot be shown beside it in one character, so it is left out;
// a line that meets the axis in this cell makes it a crossing.
bool as_axis(const CellPixels& c, const CellShape& s, int fg, ShownGlyph* out) {
  auto line_of = [](const bool* full, int n, int* first, int* last) {
    *first = -1;
    for (int i = 0; i < n; ++i) {
      if (!full[i]) continue;
      if (*first < 0) *first = i;
      else if (i != *last + 1) return false;  // two lines apart: not one axis
      *last = i;
    }
    return *first >= 0 && *last - *first < 2;
  };
  int row1 = -1, row2 = -1, col1 = -1, col2 = -1;
  bool across = false, down = false;
  for (int i = 0; i < c.h; ++i) across = across || s.full_row[i];
  for (int i = 0; i < c.w; ++i) down = down || s.full_col[i];
  if (across && !line_of(s.full_row, c.h, &row1, &row2)) return false;
  if (down && !line_of(s.full_col, c.w, &col1, &col2)) return false;
  if (!across && !down) return false;
  auto on_axis = [&](int x, int y) { return (across && y >= row1 && y <= row2) || (down && x >= col1 && x <= col2); };
  bool crossed = false;
  for (int y = 0; y < c.h && !crossed; ++y) {
    for (int x = 0; x < c.w && !crossed; ++x) {
      if (c.at(x, y) != fg || on_axis(x, y)) continue;
      // A drawn pixel off the axis that touches it, with a drawn neighbour of its own off the
      // axis (so a line, not a single grid point), meets it here.
      bool touches = false, line = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (!(dx || dy) || nx < 0 || ny < 0 || nx >= c.w || ny >= c.h || c.at(nx, ny) != fg) continue;
          if (on_axis(nx, ny)) touches = true;
          else line = true;
        }
      }
      crossed = touches && line;
    }
  }
  *out = box_glyph(across || crossed, across || crossed, down || crossed, down || crossed, fg, 0);
  return true;
}

// Two colours split into a top and a bottom part: a lower block of the nearest eighth.
bool as_block(const CellPixels& c, const CellShape& s, int top_colour, int bottom_colour, ShownGlyph* out) {
  int split = 0;  // rows of top_colour from the top
  while (split < c.h && s.row_colour[split] == top_colour) ++split;
  for (int y = split; y < c.h; ++y) {
    if (s.row_colour[y] != bottom_colour) return false;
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

// Rows [first, last) of the cell all of `colour`, every other row all of `other` (a cell of two
// colours).
bool rows_only(const CellShape& s, int h, int first, int last, int colour, int other) {
  for (int y = 0; y < h; ++y) {
    if (s.row_colour[y] != (y >= first && y < last ? colour : other)) return false;
  }
  return true;
}

// How many cells away a character's box can reach from the cell it is recorded in (one on the
// 8 x 14 grid; more where the cells are smaller than the font).
constexpr int kMaxReach = 2;
int text_reach(const FrameBuffer& fb) {
  const int cw = std::max(fb.cell_width(), 1), ch = std::max(fb.cell_height(), 1);
  return std::min(kMaxReach, std::max((kFontWidth + cw - 1) / cw, (kFontHeight + ch - 1) / ch));
}

// `above` and `below`: the background of the text shown in the cells above and below, or -1.
ShownGlyph map_drawing(const CellPixels& c, int above, int below) {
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
  if (c.w > kMaxSide || c.h > kMaxSide) return as_braille(c, bg, fg);
  // Pixels a neighbouring character accounts for count as background here; noted ones count as
  // the line of an axis (shape_of) and else as background.
  for (int& colour : c.p) {
    if (colour == kText) colour = bg;
  }
  CellShape shape = shape_of(c, fg);
  for (int& colour : c.p) {
    if (colour == kNoted) colour = bg;
  }
  for (int y = 0; y < c.h; ++y) {
    if (shape.row_colour[y] == kNoted) shape.row_colour[y] = bg;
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
      if (colour == above && rows_only(shape, c.h, 0, rows, colour, other)) return plain(U' ', ' ', other, other);
      if (colour == below && rows_only(shape, c.h, c.h - rows, c.h, colour, other)) return plain(U' ', ' ', other, other);
    }
  }
  ShownGlyph glyph;
  if (two_colours && (as_box(c, fg, &glyph) || as_axis(c, shape, fg, &glyph))) {
    glyph.attr = attr_of(fg, bg);
    return glyph;
  }
  if (two_colours && (as_block(c, shape, bg, fg, &glyph) || as_block(c, shape, fg, bg, &glyph))) return glyph;
  return as_braille(c, bg, fg);
}

}  // namespace

CellMapper::CellMapper(const FrameBuffer& fb) : fb_(fb), reach_(text_reach(fb)), symbols_(fb.shown_symbols()) {}

int8_t CellMapper::learn(int row, int col) {
  std::optional<TextMark> mark = fb_.recorded_text(row, col);
  return set_known(row * kScreenCols + col, mark && fb_.mark_matches_pixels(*mark) ? 1 : -1);
}

std::optional<TextMark> CellMapper::shown(int row, int col) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return std::nullopt;
  int8_t known = this->known(row * kScreenCols + col);
  if (known == 0) known = learn(row, col);
  return known > 0 ? fb_.recorded_text(row, col) : std::nullopt;
}

int CellMapper::background(int row, int col) {
  if (row < 0 || row >= kScreenRows) return -1;
  if (auto mark = shown(row, col)) return mark->bg;
  const int x = col * std::max(fb_.cell_width(), 1) + fb_.cell_width() / 2;
  const int y = row * std::max(fb_.cell_height(), 1) + fb_.cell_height() / 2;
  return x < fb_.width() && y < fb_.height() ? fb_.at(x, y) : -1;
}

ShownGlyph CellMapper::map(int row, int col) {
  if (auto mark = shown(row, col)) return character(mark->ch, mark->fg, mark->bg);
  const int cw = std::max(fb_.cell_width(), 1), ch = std::max(fb_.cell_height(), 1);
  const PixelRect cell = PixelRect{col * cw, row * ch, col * cw + cw - 1, row * ch + ch - 1}.intersect(fb_.bounds());
  const SymbolNote* anchored = nullptr;
  bool noted = false;
  for (const SymbolNote& note : symbols_) {
    if (note.area.intersect(cell).empty()) continue;
    noted = true;
    if (cell.contains(note.anchor_x, note.anchor_y)) anchored = &note;
  }
  // A cell of one colour shows that colour, whatever text of a neighbour reaches into it.
  if (!noted) {
    if (auto colour = fb_.solid_colour(cell)) return plain(U' ', ' ', *colour, *colour);
  }
  // Text of a neighbour placed off the grid reaches into this cell: its pixels are its own, so
  // they do not also show as dots here.
  const int reach = reach_;
  std::optional<TextMark> reaching[(2 * kMaxReach + 1) * (2 * kMaxReach + 1)];
  int reaches = 0;
  for (int dr = -reach; dr <= reach; ++dr) {
    for (int dc = -reach; dc <= reach; ++dc) {
      if ((dr == 0 && dc == 0) || !fb_.mark_reaches_out(row + dr, col + dc)) continue;
      auto mark = shown(row + dr, col + dc);
      if (mark && !mark->box().intersect(cell).empty()) reaching[reaches++] = mark;
    }
  }
  const int above = background(row - 1, col), below = background(row + 1, col);
  Remembered* slot = nullptr;
  Remembered key;
  uint8_t low = 0, high = 0;
  const uint8_t* mask = nullptr;
  if (reaches == 0 && !noted && cw == kTileWidth && ch == kTileHeight && cell.x2 - cell.x1 + 1 == cw &&
      cell.y2 - cell.y1 + 1 == ch && (mask = fb_.two_colour_tile(col, row, &low, &high))) {
    std::copy(mask, mask + kTileHeight, key.mask.begin());
    key.colours = static_cast<uint8_t>(high << 4 | low);
    key.above = static_cast<int8_t>(above);
    key.below = static_cast<int8_t>(below);
    uint32_t hash = 2166136261u;
    for (uint8_t b : key.mask) hash = (hash ^ b) * 16777619u;
    hash = ((hash ^ key.colours) * 16777619u ^ static_cast<uint8_t>(above)) * 16777619u ^ static_cast<uint8_t>(below);
    slot = &remembered_[(hash * 16777619u >> 8) % kRemembered];
    if (slot->used && slot->mask == key.mask && slot->colours == key.colours && slot->above == key.above &&
        slot->below == key.below)
      return slot->glyph;
  }
  pixels_.assign(static_cast<size_t>(cw) * ch, kText);
  CellPixels pixels{cw, ch, pixels_};
  bool any = false;
  uint8_t line[256];
  for (int y = cell.y1; y <= cell.y2; ++y) {
    const int n = std::min(cell.x2 - cell.x1 + 1, static_cast<int>(sizeof line));
    fb_.read_row(cell.x1, y, n, line);
    int* out = &pixels_[static_cast<size_t>(y - row * ch) * cw + (cell.x1 - col * cw)];
    if (reaches == 0) {
      std::copy(line, line + n, out);
      any = any || n > 0;
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const int x = cell.x1 + i;
      bool text = false;
      for (int k = 0; k < reaches && !text; ++k) text = reaching[k]->box().contains(x, y);
      if (text) continue;
      out[i] = line[i];
      any = true;
    }
  }
  if (noted) {
    for (int y = cell.y1; y <= cell.y2; ++y) {
      for (int x = cell.x1; x <= cell.x2; ++x) {
        for (const SymbolNote& note : symbols_) {
          if (note.noted(x, y)) pixels_[static_cast<size_t>(y - row * ch) * cw + (x - col * cw)] = kNoted;
        }
      }
    }
  }
  if (anchored) {  // the symbol, on the colour around it
    int counts[16] = {};
    for (int v : pixels_) {
      if (v >= 0) ++counts[v];
    }
    const int bg = static_cast<int>(std::max_element(counts, counts + 16) - counts);
    return character(anchored->ch, anchored->colour, counts[bg] > 0 ? bg : 0);
  }
  if (!any) {  // wholly covered by the halves of two off-grid characters
    int bg = fb_.at(std::min(col * cw + cw / 2, fb_.width() - 1), std::min(row * ch + ch / 2, fb_.height() - 1));
    return plain(U' ', ' ', bg, bg);
  }
  const ShownGlyph glyph = map_drawing(pixels, above, below);
  if (slot) {
    *slot = key;
    slot->used = true;
    slot->glyph = glyph;
  }
  return glyph;
}

void CellMapper::update(const Damage& damage, CellSet& affected) {
  affected.clear();
  if (damage.empty()) return;
  const int cw = std::max(fb_.cell_width(), 1), ch = std::max(fb_.cell_height(), 1);
  const int reach = reach_;
  // Only the cells around the change are looked at.
  const PixelRect b = damage.bounds();
  const int row1 = std::max(b.y1 / ch, 0), row2 = std::min(b.y2 / ch, kScreenRows - 1);
  const int col1 = std::max(b.x1 / cw, 0), col2 = std::min(b.x2 / cw, kScreenCols - 1);
  auto around = [](int row, int col, int rows, int cols, auto mark) {
    for (int r = std::max(row - rows, 0); r <= std::min(row + rows, kScreenRows - 1); ++r) {
      for (int c = std::max(col - cols, 0); c <= std::min(col + cols, kScreenCols - 1); ++c) mark(r * kScreenCols + c);
    }
  };
  // The cells whose pixels changed (on the usual grid, a cell is a tile).
  changed_.clear();
  const bool cell_is_tile = cw == kTileWidth && ch == kTileHeight;
  for (int row = row1; row <= row2; ++row) {
    for (int col = col1; col <= col2; ++col) {
      if (cell_is_tile ? damage.tile_changed(col, row)
                       : damage.touches({col * cw, row * ch, col * cw + cw - 1, row * ch + ch - 1}))
        changed_.set(row * kScreenCols + col);
    }
  }
  // A symbol whose pixels changed is shown no longer, or anew: all the cells under it.
  auto cells_under = [&](const PixelRect& area) {
    for (int row = std::max(area.y1 / ch, 0); row <= std::min(area.y2 / ch, kScreenRows - 1); ++row) {
      for (int col = std::max(area.x1 / cw, 0); col <= std::min(area.x2 / cw, kScreenCols - 1); ++col)
        affected.set(row * kScreenCols + col);
    }
  };
  for (const SymbolNote& note : symbols_) {
    if (damage.touches(note.area)) cells_under(note.area);
  }
  symbols_ = fb_.shown_symbols();
  for (const SymbolNote& note : symbols_) {
    if (damage.touches(note.area)) cells_under(note.area);
  }
  // Text whose box can reach a changed cell may have appeared or gone.
  learned_.clear();
  text_changed_.clear();
  changed_.each([&](int i) {
    around(i / kScreenCols, i % kScreenCols, reach, reach, [&](int k) {
      if (learned_[k]) return;
      learned_.set(k);
      const int8_t before = known(k);
      if (learn(k / kScreenCols, k % kScreenCols) != before) text_changed_.set(k);
    });
  });
  // The cells above and below see a changed cell's background only.
  changed_.each([&](int i) {
    affected.set(i);
    const int row = i / kScreenCols, col = i % kScreenCols, bg = background(row, col);
    if (bg != seen_background(i)) around(row, col, 1, 0, [&](int k) { affected.set(k); });
    set_seen_background(i, bg);
  });
  text_changed_.each([&](int i) {
    around(i / kScreenCols, i % kScreenCols, std::max(reach, 1), reach, [&](int k) { affected.set(k); });
  });
}

CellPicture map_to_cells(const FrameBuffer& fb) {
  CellPicture picture;
  CellMapper mapper(fb);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) picture[row * kScreenCols + col] = mapper.map(row, col);
  }
  return picture;
}

}  // namespace platform
