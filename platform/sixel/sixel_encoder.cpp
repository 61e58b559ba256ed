#include "platform/sixel/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

constexpr int kBand = 6;
constexpr uint8_t kNone = 16;  // a pixel the image leaves as the terminal shows it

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

// The image of a width x height picture whose row y `row_at(y, out)` gives as colours 0..15 or
// kNone, and says false for a row of kNone only (then it need not fill it). Columns before
// `x_begin` are kNone in every row and are not looked at. Sixel colour register n is PC colour n.
template <typename RowAt>
std::string encode(int width, int height, bool transparent, RowAt row_at, int x_begin = 0) {
  std::string out;  // the bands; the colour registers they use go before them
  unsigned used_in_image = 0;
  std::vector<uint8_t> row(static_cast<size_t>(width), kNone);
  // The six bits of each column, a line per colour; a line is cleared again once written.
  std::vector<uint8_t> bits(static_cast<size_t>(16) * width, 0);
  for (int top = 0; top < height; top += kBand) {
    const int band = std::min(kBand, height - top);
    unsigned used = 0;  // colours present in the band
    for (int b = 0; b < band; ++b) {
      if (!row_at(top + b, row.data())) continue;
      const uint8_t bit = static_cast<uint8_t>(1 << b);
      for (int x = x_begin; x < width; ++x) {
        const uint8_t c = row[static_cast<size_t>(x)];
        if (c == kNone) continue;
        bits[static_cast<size_t>(c) * width + x] |= bit;
        used |= 1u << c;
      }
    }
    bool first_pass = true;
    for (int c = 0; c < 16; ++c) {
      if (!(used & (1u << c))) continue;
      uint8_t* line = &bits[static_cast<size_t>(c) * width];
      int first = x_begin, last = width - 1;
      while (line[first] == 0) ++first;  // the colour is used, so some column has it
      while (line[last] == 0) --last;
      if (!first_pass) out += '$';  // back to the band's left edge for the next colour
      first_pass = false;
      out += '#';
      put_number(out, c);
      put_run(out, first, '?');  // nothing of this colour before its first column
      for (int x = first; x <= last;) {
        int run = 1;
        while (x + run <= last && line[x + run] == line[x]) ++run;
        put_run(out, run, static_cast<char>('?' + line[x]));
        x += run;
      }
      std::fill(line + first, line + last + 1, 0);
    }
    used_in_image |= used;
    if (top + kBand < height) out += '-';
  }
  // Every register is defined before the first pixel: a terminal may keep a register's number
  // with each pixel, so a definition after pixels of the register would recolour them.
  std::string image = transparent ? "\x1bP0;1;0q" : "\x1bP0;0;0q";
  image.reserve(out.size() + 300);
  image += "\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int c = 0; c < 16; ++c) {
    if (!(used_in_image & (1u << c))) continue;
    const Rgb& rgb = kPcPalette[static_cast<size_t>(c)];
    char spec[32];
    std::snprintf(spec, sizeof spec, "#%d;2;%d;%d;%d", c, (rgb.r * 100 + 127) / 255, (rgb.g * 100 + 127) / 255,
                  (rgb.b * 100 + 127) / 255);
    image += spec;
  }
  image += out;
  image += "\x1b\\";
  return image;
}

}  // namespace

std::string encode_sixel(const FrameBuffer& fb, const PixelRect& region, int out_width, int out_height) {
  const int w = region.x2 - region.x1 + 1, h = region.y2 - region.y1 + 1;
  if (w <= 0 || h <= 0 || out_width <= 0 || out_height <= 0) return {};
  const bool one_to_one = w == out_width && h == out_height;
  std::vector<uint8_t> source(static_cast<size_t>(w));
  // Scaling picks the nearest pixel: the source column of each column of the image, once.
  std::vector<int> from_x(one_to_one ? 0 : static_cast<size_t>(out_width));
  for (size_t x = 0; x < from_x.size(); ++x) from_x[x] = static_cast<int>(x) * w / out_width;
  return encode(out_width, out_height, false, [&](int y, uint8_t* row) {
    const int py = region.y1 + y * h / out_height;
    const PixelRect inside = PixelRect{region.x1, py, region.x2, py}.intersect(fb.bounds());
    uint8_t* line = one_to_one ? row : source.data();
    if (inside.x1 > region.x1 || inside.x2 < region.x2 || inside.empty()) std::fill(line, line + w, 0);  // outside: black
    if (!inside.empty()) fb.read_row(inside.x1, py, inside.x2 - inside.x1 + 1, line + (inside.x1 - region.x1));
    if (!one_to_one) {
      for (int x = 0; x < out_width; ++x) row[x] = source[static_cast<size_t>(from_x[static_cast<size_t>(x)])];
    }
    return true;
  });
}

std::string encode_sixel_changes(const FrameBuffer& fb, const Damage& damage) {
  if (damage.empty()) return {};
  const PixelRect b = damage.bounds();
  // Whole tiles from the left edge to the last changed one; whole bands down to the last
  // changed row (the terminal paints a band whole; the rows past the picture are left alone).
  const int width = std::min((b.x2 / kTileWidth + 1) * kTileWidth, fb.width());
  const int height = std::min((b.y2 / kBand + 1) * kBand, fb.height());
  const int first_tile = b.x1 / kTileWidth, last_tile = (width - 1) / kTileWidth;
  // Which rows of tiles changed at all: the rows above the change cost a '-' a band and no more.
  std::vector<bool> row_changed(static_cast<size_t>(damage.tiles_y()), false);
  for (int ty = b.y1 / kTileHeight; ty <= b.y2 / kTileHeight; ++ty) {
    for (int tx = first_tile; tx <= last_tile && !row_changed[static_cast<size_t>(ty)]; ++tx)
      row_changed[static_cast<size_t>(ty)] = damage.tile_changed(tx, ty);
  }
  return encode(
      width, height, true,
      [&](int y, uint8_t* row) {
        const int ty = y / kTileHeight;
        if (!row_changed[static_cast<size_t>(ty)]) return false;
        for (int tx = first_tile; tx <= last_tile; ++tx) {
          const int x = tx * kTileWidth, n = std::min(kTileWidth, width - x);
          if (damage.tile_changed(tx, ty)) fb.read_row(x, y, n, row + x);
          else std::fill(row + x, row + x + n, kNone);
        }
        return true;
      },
      first_tile * kTileWidth);
}

}  // namespace platform
