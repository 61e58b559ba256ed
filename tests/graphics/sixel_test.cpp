#include "platform/sixel/sixel_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "graphics/driver.h"
#include "platform/sixel/terminal_probe.h"
#include "tools/graphics_shapes.h"

namespace {

using platform::Rgb;

// A plain sixel decoder: RGB colour registers, repeats, carriage returns and new bands.
struct Decoded {
  int width = 0, height = 0;
  std::map<std::pair<int, int>, Rgb> pixels;
};

Decoded decode_sixel(const std::string& s) {
  Decoded out;
  size_t q = s.find('q');
  EXPECT_EQ(s.rfind("\x1bP", 0), 0u);
  EXPECT_NE(q, std::string::npos);
  EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
  std::map<int, Rgb> registers;
  Rgb current{0, 0, 0};
  int x = 0, band = 0;
  auto number = [&](size_t& i) {
    int n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
    return n;
  };
  for (size_t i = q + 1; i < s.size() - 2;) {
    char c = s[i];
    if (c == '"') {  // raster attributes: aspect, aspect, width, height
      ++i;
      std::vector<int> v;
      for (;;) {
        v.push_back(number(i));
        if (s[i] != ';') break;
        ++i;
      }
      if (v.size() >= 4) {
        out.width = v[2];
        out.height = v[3];
      }
    } else if (c == '#') {
      ++i;
      int reg = number(i);
      if (s[i] == ';') {
        ++i;
        int kind = number(i);
        ++i;
        int a = number(i);
        ++i;
        int b = number(i);
        ++i;
        int d = number(i);
        EXPECT_EQ(kind, 2);
        registers[reg] = Rgb{uint8_t((a * 255 + 50) / 100), uint8_t((b * 255 + 50) / 100), uint8_t((d * 255 + 50) / 100)};
      }
      current = registers[reg];
    } else if (c == '$') {
      x = 0;
      ++i;
    } else if (c == '-') {
      x = 0;
      ++band;
      ++i;
    } else if (c == '!') {
      ++i;
      int n = number(i);
      int bits = s[i++] - '?';
      for (int k = 0; k < n; ++k, ++x) {
        for (int b = 0; b < 6; ++b) {
          if (bits & (1 << b)) out.pixels[{x, band * 6 + b}] = current;
        }
      }
    } else if (c >= '?' && c <= '~') {
      int bits = c - '?';
      for (int b = 0; b < 6; ++b) {
        if (bits & (1 << b)) out.pixels[{x, band * 6 + b}] = current;
      }
      ++x;
      ++i;
    } else {
      ++i;
    }
  }
  return out;
}

int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(Sixel, TheEncodedRegionDecodesToTheFrameBufferPixels) {
  gd_reset();
  graphics_shapes::draw_window(0, 0, 40, 12, " PLANE ", 7, 0, 0);
  graphics_shapes::draw_line(20, 20, 300, 150, 14);
  graphics_shapes::draw_line(20, 150, 300, 20, 12);
  const platform::FrameBuffer& fb = gd_frame_buffer();
  platform::PixelRect region{16, 12, 16 + 299, 12 + 149};  // 300 x 150, bands of six
  std::string sixel = platform::encode_sixel(fb, region, 300, 150);
  Decoded d = decode_sixel(sixel);
  EXPECT_EQ(d.width, 300);
  EXPECT_EQ(d.height, 150);
  int wrong = 0;
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 300; ++x) {
      auto found = d.pixels.find({x, y});
      ASSERT_NE(found, d.pixels.end()) << x << "," << y;
      Rgb expected = platform::kPcPalette[fb.at(region.x1 + x, region.y1 + y)];
      if (distance(found->second, expected) > 12) {
        if (wrong < 10) {
          ADD_FAILURE() << x << "," << y << " got " << int(found->second.r) << " " << int(found->second.g) << " "
                        << int(found->second.b) << " expected colour " << int(fb.at(region.x1 + x, region.y1 + y));
        }
        ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Where the terminal's cell size is unknown, a change goes as one image from the picture's
// corner in which only the changed tiles are painted: the terminal keeps the rest.
TEST(Sixel, ChangesPaintOnlyTheChangedTilesOverWhatTheTerminalShows) {
  gd_reset();
  graphics_shapes::draw_window(0, 0, 80, 24, " SET ", 7, 0, 1);
  GraphRect box = graphics_shapes::draw_window(51, 5, 78, 16, " CHOICES ", 7, 0, 6);
  graphics_shapes::draw_text(box, 6, 1, "(3,2)", 6, 15);
  platform::FrameBuffer& fb = gd_frame_buffer();
  const std::string whole = platform::encode_sixel(fb, fb.bounds(), fb.width(), fb.height());
  Decoded shown = decode_sixel(whole);
  fb.take_damage();
  gd_invert_rect(GraphRect{int16_t(box.x1 + 8), int16_t(box.y1 + 2 * 14 - 4), int16_t(box.x2 - 8), int16_t(box.y1 + 3 * 14)});
  const platform::Damage damage = fb.take_damage();
  const std::string change = platform::encode_sixel_changes(fb, damage);
  EXPECT_EQ(change.rfind("\x1bP0;1;", 0), 0u) << "the background must be transparent";
  EXPECT_LT(change.size() * 5, whole.size()) << change.size() << " bytes against " << whole.size();
  Decoded painted = decode_sixel(change);
  for (const auto& [at, rgb] : painted.pixels) {
    ASSERT_TRUE(damage.tile_changed(at.first / platform::kTileWidth, at.second / platform::kTileHeight))
        << at.first << "," << at.second << " is in a tile that did not change";
    shown.pixels[at] = rgb;
  }
  int wrong = 0;
  for (int y = 0; y < fb.height(); ++y) {
    for (int x = 0; x < fb.width(); ++x) wrong += distance(shown.pixels[{x, y}], platform::kPcPalette[fb.at(x, y)]) > 12;
  }
  EXPECT_EQ(wrong, 0);
}

// The plainest sixel encoding of an image whose pixel (x, y) has colour `colour(x, y)` (-1: left
// as the terminal shows it): for each band of six rows, each colour's sixels from its first
// column to its last, runs of more than three as repeats.
std::string reference_sixel(int width, int height, bool transparent, const std::function<int(int, int)>& colour) {
  auto run = [](std::string& out, int count, char sixel) {
    if (count > 3) out += "!" + std::to_string(count) + sixel;
    else out += std::string(static_cast<size_t>(std::max(count, 0)), sixel);
  };
  std::string bands;
  unsigned used = 0;
  for (int top = 0; top < height; top += 6) {
    bool first_colour = true;
    for (int c = 0; c < 16; ++c) {
      std::vector<int> six(static_cast<size_t>(width), 0);
      int first = -1, last = -1;
      for (int x = 0; x < width; ++x) {
        for (int b = 0; b < 6 && top + b < height; ++b) six[size_t(x)] |= colour(x, top + b) == c ? 1 << b : 0;
        if (six[size_t(x)] && first < 0) first = x;
        if (six[size_t(x)]) last = x;
      }
      if (first < 0) continue;
      used |= 1u << c;
      bands += (first_colour ? "#" : "$#") + std::to_string(c);
      first_colour = false;
      run(bands, first, '?');
      for (int x = first; x <= last;) {
        int n = 1;
        while (x + n <= last && six[size_t(x + n)] == six[size_t(x)]) ++n;
        run(bands, n, static_cast<char>('?' + six[size_t(x)]));
        x += n;
      }
    }
    if (top + 6 < height) bands += '-';
  }
  std::string image = std::string("\x1bP0;") + (transparent ? "1" : "0") + ";0q\"1;1;" + std::to_string(width) + ";" +
                      std::to_string(height);
  for (int c = 0; c < 16; ++c) {
    if (!(used & (1u << c))) continue;
    const Rgb& rgb = platform::kPcPalette[size_t(c)];
    image += "#" + std::to_string(c) + ";2;" + std::to_string((rgb.r * 100 + 127) / 255) + ";" +
             std::to_string((rgb.g * 100 + 127) / 255) + ";" + std::to_string((rgb.b * 100 + 127) / 255);
  }
  return image + bands + "\x1b\\";
}

// The encoder reads the frame buffer's tiles eight pixels at a time: its images must be those of
// the plain encoding, byte for byte, for tiles of one, two and many colours, bands that cross a
// row of tiles, regions that start inside a tile or reach past the screen, scaled pictures and
// changes alone.
TEST(Sixel, TheEncodingIsThePlainEncodingOfTheSamePixels) {
  platform::FrameBuffer fb(640, 350);
  fb.fill({0, 0, 639, 349}, 1);
  fb.fill({100, 30, 420, 200}, 7);
  for (int x = 120; x < 400; x += 8) fb.paint_glyph(x, 42, static_cast<uint8_t>('A' + x % 26), 15, 4, fb.bounds());
  for (int y = 60; y < 180; ++y) {
    for (int x = 200; x < 300; ++x) fb.set(x, y, static_cast<uint8_t>((x * 7 + y * 3 + x * y) % 16));  // many colours a tile
  }
  for (int x = 90; x < 500; ++x) fb.set(x, 90 + x / 5, 14);  // a line across tiles of two colours
  fb.invert({130, 110, 380, 125});
  fb.settle();
  struct Case {
    platform::PixelRect region;
    int out_w, out_h;
  };
  const Case cases[] = {
      {{0, 0, 639, 349}, 640, 350},     // the whole picture
      {{96, 28, 431, 211}, 336, 184},   // tile edges, bands across rows of tiles
      {{13, 37, 290, 99}, 278, 63},     // starting inside a tile, a last band of three rows
      {{203, 61, 205, 66}, 3, 6},       // three pixels of the many-coloured tiles
      {{600, 330, 659, 379}, 60, 50},   // past the right and bottom edges: black there
      {{0, 0, 639, 349}, 417, 228},     // scaled down
  };
  for (const Case& c : cases) {
    const int w = c.region.x2 - c.region.x1 + 1, h = c.region.y2 - c.region.y1 + 1;
    const std::string expected = reference_sixel(c.out_w, c.out_h, false, [&](int x, int y) {
      const int px = c.region.x1 + x * w / c.out_w, py = c.region.y1 + y * h / c.out_h;
      return fb.bounds().contains(px, py) ? fb.at(px, py) : 0;
    });
    EXPECT_EQ(platform::encode_sixel(fb, c.region, c.out_w, c.out_h), expected)
        << c.region.x1 << "," << c.region.y1 << " " << c.out_w << " x " << c.out_h;
  }
  fb.take_damage();
  fb.invert({130, 110, 380, 125});
  fb.invert({130, 124, 380, 139});
  fb.fill({210, 150, 212, 240}, 12);
  fb.settle();
  const platform::Damage damage = fb.take_damage();
  const platform::PixelRect b = damage.bounds();
  const int width = std::min((b.x2 / 8 + 1) * 8, fb.width()), height = std::min((b.y2 / 6 + 1) * 6, fb.height());
  EXPECT_EQ(platform::encode_sixel_changes(fb, damage), reference_sixel(width, height, true, [&](int x, int y) {
              return damage.tile_changed(x / platform::kTileWidth, y / platform::kTileHeight) ? fb.at(x, y) : -1;
            }));
}

TEST(Sixel, TheTerminalsAnswersSayWhetherItDrawsSixelsAndItsCellSize) {
  struct Case {
    const char* reply;
    bool answered, sixel;
    int cw, ch;
  };
  const Case cases[] = {
      {"\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;22c", true, true, 10, 20},  // xterm -ti vt340
      {"\x1b[?1;2c", true, false, 0, 0},                               // a terminal without them
      {"\x1b[?64;4c", true, true, 0, 0},
      {"\x1b[?62;14c", true, false, 0, 0},  // 14 is not 4
      {"", false, false, 0, 0},             // no answer in time
      // A cell no screen has is taken as unsaid: the picture goes out in whole cells.
      {"\x1b[6;10000;10000t\x1b[?62;4c", true, true, 0, 0},
      {"\x1b[6;99999999999;20t\x1b[?62;4c", true, true, 0, 0},
      {"\x1b[6;512;256t\x1b[?62;4c", true, true, 256, 512},
      {"\x1b[6;0;10t\x1b[?62;4c", true, true, 0, 0},
  };
  for (const Case& c : cases) {
    platform::TerminalAnswers a = platform::parse_terminal_answers(c.reply);
    EXPECT_EQ(a.answered, c.answered) << c.reply + 1;
    EXPECT_EQ(a.sixel, c.sixel) << c.reply + 1;
    EXPECT_EQ(a.cell_width, c.cw);
    EXPECT_EQ(a.cell_height, c.ch);
  }
}

}  // namespace
