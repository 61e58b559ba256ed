// The frame buffer keeps its pixels in tiles of one, two or more colours; whatever is drawn, it
// must read back as a plain array of pixels would, and what changed must be in the damage.
#include "platform/frame_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/font/font8x14.h"

namespace {

using platform::FrameBuffer;
using platform::PixelRect;

// The plain array the tiles must behave as.
struct Reference {
  int w, h;
  std::vector<uint8_t> p;
  Reference(int width, int height) : w(width), h(height), p(static_cast<size_t>(width) * height, 0) {}
  uint8_t& at(int x, int y) { return p[static_cast<size_t>(y) * w + x]; }
};

PixelRect random_rect(std::mt19937& rng, int w, int h) {
  std::uniform_int_distribution<int> x(-10, w + 10), y(-10, h + 10), size(0, 40);
  int x1 = x(rng), y1 = y(rng);
  return {x1, y1, x1 + size(rng), y1 + size(rng)};
}

void expect_same(const FrameBuffer& fb, Reference& ref, int step) {
  std::vector<uint8_t> row(static_cast<size_t>(ref.w));
  for (int y = 0; y < ref.h; ++y) {
    fb.read_row(0, y, ref.w, row.data());
    for (int x = 0; x < ref.w; ++x) {
      ASSERT_EQ(row[static_cast<size_t>(x)], ref.at(x, y)) << "read_row at " << x << "," << y << " after step " << step;
      ASSERT_EQ(fb.at(x, y), ref.at(x, y)) << "at " << x << "," << y << " after step " << step;
    }
  }
}

// Random drawing in few colours (so tiles pass through all three forms and back), on screens
// whose edges cut tiles, checked against the plain array after every step.
TEST(FrameBufferTiles, ReadBackAsAPlainArrayAndTheDamageCoversEveryChange) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{640, 350}, Size{100, 45}, Size{37, 30}}) {
    std::mt19937 rng(size.w * 1000 + size.h);
    FrameBuffer fb(size.w, size.h);
    Reference ref(size.w, size.h);
    std::uniform_int_distribution<int> colour(0, 3), op(0, 6), code(0, 255);
    const int steps = size.w * size.h > 100000 ? 150 : 400;
    for (int step = 0; step < steps; ++step) {
      fb.take_damage();
      const Reference before = ref;
      const PixelRect r = random_rect(rng, size.w, size.h);
      const PixelRect on = r.intersect(fb.bounds());
      const uint8_t c = static_cast<uint8_t>(colour(rng) * 5);  // 0, 5, 10, 15: pairs of inverses
      switch (op(rng)) {
        case 0:
          fb.fill(r, c);
          for (int y = on.y1; y <= on.y2; ++y)
            for (int x = on.x1; x <= on.x2; ++x) ref.at(x, y) = c;
          break;
        case 1:
          fb.invert(r);
          for (int y = on.y1; y <= on.y2; ++y)
            for (int x = on.x1; x <= on.x2; ++x) ref.at(x, y) ^= 15;
          break;
        case 2:
          for (int y = on.y1; y <= on.y2; ++y)
            for (int x = on.x1; x <= on.x2; x += 3) fb.set(x, y, c), ref.at(x, y) = c;
          fb.settle();
          break;
        case 3:
        case 4: {  // characters, on the grid half the time
          int x = r.x1, y = r.y1;
          if (op(rng) % 2) x = x / 8 * 8, y = y / 14 * 14;
          const uint8_t ch = static_cast<uint8_t>(code(rng)), fg = c, bg = static_cast<uint8_t>(colour(rng) * 5);
          const PixelRect clip = random_rect(rng, size.w, size.h).unite(r);
          fb.paint_glyph(x, y, ch, fg, bg, clip);
          for (int dy = 0; dy < 14; ++dy)
            for (int dx = 0; dx < 8; ++dx)
              if (clip.contains(x + dx, y + dy) && fb.bounds().contains(x + dx, y + dy))
                ref.at(x + dx, y + dy) = platform::font_pixel(ch, dx, dy) ? fg : bg;
          break;
        }
        default: {  // a block of pixels, as an image written back or a scroll writes them
          if (on.empty()) break;
          const int w = on.x2 - on.x1 + 1;
          std::vector<uint8_t> block(static_cast<size_t>(w) * (on.y2 - on.y1 + 1));
          for (uint8_t& b : block) b = static_cast<uint8_t>((colour(rng) * 5 + (op(rng) == 0 ? 1 : 0)) & 15);
          fb.write_rect(on, block.data(), w);
          for (int y = on.y1; y <= on.y2; ++y)
            for (int x = on.x1; x <= on.x2; ++x) ref.at(x, y) = block[static_cast<size_t>(y - on.y1) * w + (x - on.x1)];
          break;
        }
      }
      expect_same(fb, ref, step);
      if (HasFatalFailure()) return;
      const platform::Damage d = fb.take_damage();
      for (int y = 0; y < size.h; ++y) {
        for (int x = 0; x < size.w; ++x) {
          if (before.p[static_cast<size_t>(y) * size.w + x] == ref.at(x, y)) continue;
          ASSERT_TRUE(d.bounds().contains(x, y)) << x << "," << y << " changed outside the damage, step " << step;
          ASSERT_TRUE(d.touches({x, y, x, y})) << x << "," << y << " changed in a tile not marked, step " << step;
        }
      }
    }
  }
}

TEST(FrameBufferTiles, RedrawingWhatIsThereChangesNothing) {
  FrameBuffer fb;
  fb.fill({0, 0, 639, 349}, 1);
  fb.paint_glyph(80, 28, 'A', 15, 1, fb.bounds());
  fb.paint_glyph(84, 50, 'B', 15, 1, fb.bounds());  // off the grid
  fb.fill({200, 100, 203, 300}, 14);
  fb.take_damage();
  fb.fill({0, 0, 639, 349}, 1);
  EXPECT_FALSE(fb.take_damage().empty());  // the drawings went
  fb.paint_glyph(80, 28, 'A', 15, 1, fb.bounds());
  fb.paint_glyph(84, 50, 'B', 15, 1, fb.bounds());
  fb.take_damage();
  fb.paint_glyph(80, 28, 'A', 15, 1, fb.bounds());
  fb.paint_glyph(84, 50, 'B', 15, 1, fb.bounds());
  fb.paint_glyph(200, 200, ' ', 0, 1, fb.bounds());
  fb.fill({300, 20, 340, 60}, 1);
  EXPECT_TRUE(fb.take_damage().empty());
}

TEST(FrameBufferTiles, TheChangedAreaComesAsFewRectanglesOfWholeTiles) {
  FrameBuffer fb;
  fb.take_damage();
  fb.fill({10, 20, 60, 30}, 3);   // tiles 1..7 of rows 1..2
  fb.fill({10, 31, 60, 40}, 3);   // the same tiles
  fb.set(630, 345, 9);            // a tile of the bottom row, cut by the screen's edge
  const std::vector<PixelRect> rects = fb.take_damage().rects();
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], (PixelRect{8, 14, 63, 41}));
  EXPECT_EQ(rects[1], (PixelRect{624, 336, 631, 349}));
}

}  // namespace
