#include "platform/sixel/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr int kBand = 6;
// Eight columns at a time: a 64-bit word holds a byte a column, the left column in the low byte.
static_assert(std::endian::native == std::endian::little, "a word's low byte is its left column");
constexpr uint64_t kEach = 0x0101010101010101ULL;

// Byte i of spread(m) is 1 where mask m has pixel i (bit 7 - i): a mask row as eight columns.
uint64_t spread(uint8_t mask) {
  static const std::array<uint64_t, 256> table = [] {
    std::array<uint64_t, 256> t{};
    for (int m = 0; m < 256; ++m) {
      for (int i = 0; i < 8; ++i) t[static_cast<size_t>(m)] |= static_cast<uint64_t>(m >> (7 - i) & 1) << (8 * i);
    }
    return t;
  }();
  return table[mask];
}

void put_number(std::string& out, int n) {
  char digits[12];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (length > 0) out += digits[--length];
}

// Writes one sixel run: `count` columns of the same six bits.
void put_run(std::string& out, int count, char sixel) {
  if (count <= 0) return;
  if (count > 3) {
    out += '!';
    put_number(out, count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

// The sixels of one band of six rows, collected in one pass over its pixels: for each colour a
// line of a byte a column (bit b: row b has the colour there), and which colours the band has.
// A tile's rows in the band come eight columns at a time from its two colours and mask; only the
// rare tile of more colours, or one the image's edge cuts, goes pixel by pixel.
class Band {
 public:
  explicit Band(int width) : width_(width), lines_(static_cast<size_t>(16) * width, 0) {}

  // Columns x .. x + 7 (inside the image) of rows b .. b + n - 1, from a tile's mask rows: set
  // bits are `high`, the others `low`.
  void add_tile_rows(int b, int n, int x, uint8_t low, uint8_t high, const uint8_t* masks) {
    const uint64_t keep = kEach * static_cast<uint8_t>(((1 << n) - 1) << b);
    if (low == high) {
      add(low, x, keep);
      return;
    }
    uint64_t ones = 0;
    for (int k = 0; k < n; ++k) ones |= spread(masks[k]) << (b + k);
    ones &= keep;
    if (ones) add(high, x, ones);
    if (ones != keep) add(low, x, keep ^ ones);
  }
  // One column of row b, in colour c (0..15).
  void add_pixel(int b, int x, uint8_t c) {
    line(c)[x] |= static_cast<uint8_t>(1 << b);
    used_ |= 1u << c;
  }
  // `n` pixels of row b from column x on.
  void add_pixels(int b, int x, const uint8_t* colours, int n) {
    for (int i = 0; i < n; ++i) add_pixel(b, x + i, colours[i] & 15);
  }

  // The band's colours one after another, each from its first column to its last, and the
  // lines cleared for the next band.
  void write(std::string& out) {
    bool first_pass = true;
    for (int c = 0; c < 16; ++c) {
      if (!(used_ & (1u << c))) continue;
      uint8_t* l = line(c);
      int first = 0, last = width_ - 1;
      while (l[first] == 0) ++first;  // the colour is used, so some column has it
      while (l[last] == 0) --last;
      if (!first_pass) out += '$';  // back to the band's left edge for the next colour
      first_pass = false;
      out += '#';
      put_number(out, c);
      put_run(out, first, '?');  // nothing of this colour before its first column
      for (int x = first; x <= last;) {
        const int run = run_at(l, x, last);
        put_run(out, run, static_cast<char>('?' + l[x]));
        x += run;
      }
      std::fill(l + first, l + last + 1, 0);
    }
    used_image_ |= used_;
    used_ = 0;
  }

  unsigned colours_used() const { return used_image_; }

 private:
  uint8_t* line(int c) { return &lines_[static_cast<size_t>(c) * width_]; }

  void add(uint8_t colour, int x, uint64_t bits) {
    uint8_t* at = line(colour) + x;
    uint64_t word;
    std::memcpy(&word, at, 8);
    word |= bits;
    std::memcpy(at, &word, 8);
    used_ |= 1u << colour;
  }

  // The columns from x on (to `last`) with the same six bits as x, eight compared at a time.
  static int run_at(const uint8_t* l, int x, int last) {
    const uint64_t same = l[x] * kEach;
    int run = 1;
    while (x + run + 8 <= last + 1) {
      uint64_t word;
      std::memcpy(&word, l + x + run, 8);
      if (const uint64_t differ = word ^ same) return run + std::countr_zero(differ) / 8;
      run += 8;
    }
    while (x + run <= last && l[x + run] == l[x]) ++run;
    return run;
  }

  int width_;
  std::vector<uint8_t> lines_;
  unsigned used_ = 0, used_image_ = 0;
};

// The image of a width x height picture, whose band at row `top` of `rows` rows
// `fill(top, rows, band)` collects. Sixel colour register n is PC colour n.
template <typename Fill>
std::string encode(int width, int height, bool transparent, Fill fill) {
  std::string out;  // the bands; the colour registers they use go before them
  Band band(width);
  for (int top = 0; top < height; top += kBand) {
    fill(top, std::min(kBand, height - top), band);
    band.write(out);
    if (top + kBand < height) out += '-';
  }
  // Every register is defined before the first pixel: a terminal may keep a register's number
  // with each pixel, so a definition after pixels of the register would recolour them.
  std::string image = transparent ? "\x1bP0;1;0q" : "\x1bP0;0;0q";
  image.reserve(out.size() + 300);
  image += "\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int c = 0; c < 16; ++c) {
    if (!(band.colours_used() & (1u << c))) continue;
    const Rgb& rgb = kPcPalette[static_cast<size_t>(c)];
    char definition[32];
    std::snprintf(definition, sizeof definition, "#%d;2;%d;%d;%d", c, (rgb.r * 100 + 127) / 255, (rgb.g * 100 + 127) / 255,
                  (rgb.b * 100 + 127) / 255);
    image += definition;
  }
  image += out;
  image += "\x1b\\";
  return image;
}

// Rows y .. y + n - 1 (inside the screen, in one row of tiles) of tile column tx into rows b .. of
// the band, whose column 0 is pixel x0 of the screen; only the columns from `from` to `to`
// (screen pixels, inside the tile).
void add_tile(const FrameBuffer& fb, Band& band, int b, int n, int tx, int y, int x0, int from, int to) {
  uint8_t low, high;
  const int x = tx * kTileWidth;
  const uint8_t* masks;
  if (from == x && to == x + kTileWidth - 1 && (masks = fb.tile_masks(tx, y / kTileHeight, &low, &high))) {
    band.add_tile_rows(b, n, x - x0, low, high, masks + y % kTileHeight);
    return;
  }
  uint8_t pixels[kTileWidth];
  for (int k = 0; k < n; ++k) {
    fb.read_row(from, y + k, to - from + 1, pixels);
    band.add_pixels(b + k, from - x0, pixels, to - from + 1);
  }
}

// Screen rows first .. first + rows - 1 split where a row of tiles ends: `visit(y, n)` for each
// part, y its first row and n its rows.
template <typename Visit>
void each_tile_row_part(int first, int rows, Visit visit) {
  for (int y = first; y < first + rows;) {
    const int n = std::min(first + rows - y, kTileHeight - y % kTileHeight);
    visit(y, n);
    y += n;
  }
}

}  // namespace

std::string encode_sixel(const FrameBuffer& fb, const PixelRect& region, int out_width, int out_height) {
  const int w = region.x2 - region.x1 + 1, h = region.y2 - region.y1 + 1;
  if (w <= 0 || h <= 0 || out_width <= 0 || out_height <= 0) return {};
  const PixelRect screen = fb.bounds();
  if (w == out_width && h == out_height) {
    // One to one: the tiles of each row as they are kept; black outside the screen.
    const PixelRect inside = region.intersect(screen);
    return encode(w, h, false, [&](int top, int rows, Band& band) {
      for (int b = 0; b < rows; ++b) {
        const int y = region.y1 + top + b;
        const bool row_inside = !inside.empty() && y >= inside.y1 && y <= inside.y2;
        for (int x = region.x1; x <= region.x2; ++x) {
          if (row_inside && x == inside.x1) x = inside.x2 + 1;
          if (x <= region.x2) band.add_pixel(b, x - region.x1, 0);
        }
      }
      const int from_y = std::max(region.y1 + top, inside.y1), to_y = std::min(region.y1 + top + rows - 1, inside.y2);
      if (inside.empty() || from_y > to_y) return;
      each_tile_row_part(from_y, to_y - from_y + 1, [&](int y, int n) {
        const int b = y - (region.y1 + top);
        for (int tx = inside.x1 / kTileWidth; tx <= inside.x2 / kTileWidth; ++tx) {
          const int from = std::max(tx * kTileWidth, inside.x1), to = std::min(tx * kTileWidth + kTileWidth - 1, inside.x2);
          add_tile(fb, band, b, n, tx, y, region.x1, from, to);
        }
      });
    });
  }
  // Scaled: the nearest pixel, the source column of each column of the image worked out once.
  std::vector<uint8_t> source(static_cast<size_t>(w)), row(static_cast<size_t>(out_width));
  std::vector<int> from_x(static_cast<size_t>(out_width));
  for (size_t x = 0; x < from_x.size(); ++x) from_x[x] = static_cast<int>(x) * w / out_width;
  return encode(out_width, out_height, false, [&](int top, int rows, Band& band) {
    for (int b = 0; b < rows; ++b) {
      const int py = region.y1 + (top + b) * h / out_height;
      const PixelRect inside = PixelRect{region.x1, py, region.x2, py}.intersect(screen);
      if (inside.x1 > region.x1 || inside.x2 < region.x2 || inside.empty()) std::fill(source.begin(), source.end(), 0);
      if (!inside.empty()) fb.read_row(inside.x1, py, inside.x2 - inside.x1 + 1, &source[static_cast<size_t>(inside.x1 - region.x1)]);
      for (int x = 0; x < out_width; ++x) row[static_cast<size_t>(x)] = source[static_cast<size_t>(from_x[static_cast<size_t>(x)])];
      band.add_pixels(b, 0, row.data(), out_width);
    }
  });
}

std::string encode_sixel_changes(const FrameBuffer& fb, const Damage& damage) {
  if (damage.empty()) return {};
  const PixelRect b = damage.bounds();
  // Whole tiles from the left edge to the last changed one; whole bands down to the last
  // changed row (the terminal paints a band whole; the rows past the picture are left alone).
  const int width = std::min((b.x2 / kTileWidth + 1) * kTileWidth, fb.width());
  const int height = std::min((b.y2 / kBand + 1) * kBand, fb.height());
  const int first_tile = b.x1 / kTileWidth, last_tile = (width - 1) / kTileWidth, first_row = b.y1 / kTileHeight;
  // The pixels of the changed tiles only: the others, and the rows above the change, stay as
  // the terminal shows them (a '-' a band and no more).
  return encode(width, height, true, [&](int top, int rows, Band& band) {
    each_tile_row_part(top, rows, [&](int y, int n) {
      const int b = y - top, ty = y / kTileHeight;
      if (ty < first_row) return;
      for (int tx = first_tile; tx <= last_tile; ++tx) {
        if (!damage.tile_changed(tx, ty)) continue;
        const int x = tx * kTileWidth;
        add_tile(fb, band, b, n, tx, y, 0, x, std::min(x + kTileWidth, width) - 1);
      }
    });
  });
}

}  // namespace platform
