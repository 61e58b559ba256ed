/*
 * Drives the driver's drawing calls against its one shared frame buffer, then checks the outcome
 * as pixels, text marks and changed region. Pen, fill, position, clip and alignment are state
 * inside the driver, so each drawing call depends on the setters called before it, and the fixture
 * resets that state before each test. Comparisons mostly take a whole-screen copy before an
 * operation and set it against a later copy, or count the pixels of one colour. Expected places
 * are worked out by hand for a 640 x 350 screen with an 8 x 14 font.
 */
#include "graphics/driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/font/font8x14.h"

namespace {

using platform::FrameBuffer;
using platform::PixelRect;

// Copies the screen row by row, so pixel (x, y) sits at y * width + x. Being a copy, it keeps the
// old picture while later calls draw.
std::vector<uint8_t> pixels() {
  const FrameBuffer& fb = gd_frame_buffer();
  std::vector<uint8_t> all(static_cast<size_t>(fb.width()) * fb.height());
  for (int y = 0; y < fb.height(); ++y) fb.read_row(0, y, fb.width(), &all[static_cast<size_t>(y) * fb.width()]);
  return all;
}

int count_colour(uint8_t colour) {
  int n = 0;
  for (uint8_t p : pixels()) n += p == colour;
  return n;
}

// A busy picture: every pixel a colour of its own position.
void draw_pattern() {
  FrameBuffer& fb = gd_frame_buffer();
  for (int y = 0; y < fb.height(); ++y) {
    // Written straight to the frame buffer, so pen and clip play no part. The colour steps every 3
    // columns and every 5 rows: (17, 23) gets 5 + 4 = 9.
    for (int x = 0; x < fb.width(); ++x) fb.set(x, y, static_cast<uint8_t>((x / 3 + y / 5) % 16));
  }
}

// Compares the whole box with its top-left corner at (x, y), background included, so a glyph drawn
// without its fill colour fails as well.
bool glyph_at(uint8_t code, int x, int y, uint8_t fg, uint8_t bg) {
  const FrameBuffer& fb = gd_frame_buffer();
  for (int dy = 0; dy < platform::kFontHeight; ++dy) {
    for (int dx = 0; dx < platform::kFontWidth; ++dx) {
      if (fb.at(x + dx, y + dy) != (platform::font_pixel(code, dx, dy) ? fg : bg)) return false;
    }
  }
  return true;
}

class Driver : public ::testing::Test {
 protected:
  void SetUp() override { gd_reset(); }
};

TEST_F(Driver, ScreenSizesGiveTheirCellSizesAndTheMonochromeQuery) {
  struct Case {
    int width, height;
    bool mono;
    int cw, ch;
  };
  // The cells follow 80 columns and 25 rows: 720 / 80 = 9, and 348 / 25 = 13.92, which rounds to
  // 14.
  for (Case c : {Case{640, 350, false, 8, 14}, Case{640, 200, false, 8, 8}, Case{720, 348, true, 9, 14}}) {
    gd_reset(c.width, c.height, c.mono);
    EXPECT_EQ(gd_query(kGdQueryWidth), c.width);
    EXPECT_EQ(gd_query(kGdQueryHeight), c.height);
    const FrameBuffer& fb = gd_frame_buffer();
    EXPECT_EQ(fb.cell_width(), c.cw) << c.width << "x" << c.height;
    EXPECT_EQ(fb.cell_height(), c.ch) << c.width << "x" << c.height;
    bool mono = gd_query(kGdQueryPlanes) == 1 && gd_query(kGdQueryBitsPerPlane) == 1;
    EXPECT_EQ(mono, c.mono);
    GraphRect screen;
    gd_screen_rect(screen);
    EXPECT_EQ(screen.x2, c.width - 1);
    EXPECT_EQ(screen.y2, c.height - 1);
  }
}

TEST_F(Driver, ALineHasTheSamePixelsFromEitherEndAndJoinsThem) {
  // Shallow, rising, vertical, horizontal, steep and corner-to-corner lines, one with both ends
  // off the screen, and one of a single diagonal step.
  const int lines[][4] = {{10, 10, 300, 97}, {5, 300, 600, 20}, {100, 50, 100, 200}, {7, 7, 400, 7},
                          {20, 20, 33, 300}, {0, 0, 639, 349}, {-800, 1200, 900, -700}, {50, 60, 51, 61}};
  for (const auto& l : lines) {
    gd_reset();
    gd_pen_colour(14);
    gd_move_to(static_cast<int16_t>(l[0]), static_cast<int16_t>(l[1]));
    gd_line_to(static_cast<int16_t>(l[2]), static_cast<int16_t>(l[3]));
    std::vector<uint8_t> forward = pixels();
    // The screen must be cleared between the two directions; otherwise the forward line would
    // still be there and hide pixels that the backward one misses.
    gd_reset();
    gd_pen_colour(14);
    gd_move_to(static_cast<int16_t>(l[2]), static_cast<int16_t>(l[3]));
    gd_line_to(static_cast<int16_t>(l[0]), static_cast<int16_t>(l[1]));
    EXPECT_EQ(pixels(), forward) << l[0] << "," << l[1] << " - " << l[2] << "," << l[3];
    const FrameBuffer& fb = gd_frame_buffer();
    PixelRect screen = fb.bounds();
    // The end points and the count hold only for a line that lies wholly on the screen. The first
    // line spans 290 by 87, so it must have 291 pixels.
    if (screen.contains(l[0], l[1]) && screen.contains(l[2], l[3])) {
      EXPECT_EQ(fb.at(l[0], l[1]), 14);
      EXPECT_EQ(fb.at(l[2], l[3]), 14);
      // One pixel per step along the longer axis: no gaps, no doubled pixels.
      EXPECT_EQ(count_colour(14), std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1])) + 1);
    }
  }
  gd_move_to(1, 2);
  gd_line_to(30, 40);
  gd_pen_colour(9);
  gd_line_to(35, 40);  // the end of a line is the current position
  EXPECT_EQ(gd_frame_buffer().at(31, 40), 9);
}

TEST_F(Driver, DrawingStaysInsideTheClipRectangle) {
  GraphRect clip{100, 50, 199, 149};
  // Both corners belong to the rectangle, so columns 100 to 199 and rows 50 to 149 may change.
  // Each call below reaches past it or lies wholly outside.
  gd_set_clip(clip);
  gd_pen_colour(12);
  gd_fill_colour(3);
  gd_move_to(0, 0);
  gd_line_to(639, 349);
  gd_fill_rect(GraphRect{150, 100, 400, 300}, 0);
  gd_frame_rect(GraphRect{90, 40, 300, 160});
  gd_move_to(190, 60);
  gd_draw_text("clipped text", 127);
  gd_set_pixel(5, 5);
  // The background is 0, so an inversion that ignored the clip would leave 15 over the rest of the
  // screen.
  gd_invert_rect(GraphRect{0, 0, 639, 349});
  const FrameBuffer& fb = gd_frame_buffer();
  for (int y = 0; y < fb.height(); ++y) {
    for (int x = 0; x < fb.width(); ++x) {
      bool outside = x < 100 || x > 199 || y < 50 || y > 149;
      if (outside) {
        // ASSERT stops at the first wrong pixel; EXPECT could report more than 200000 of them.
        ASSERT_EQ(fb.at(x, y), 0) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(fb.at(150, 100), 3 ^ 15);  // filled, then inverted
  // A clip rectangle reaching past the screen is cut to it; the screen rectangle undoes clipping.
  GraphRect screen;
  gd_screen_rect(screen);
  gd_set_clip(GraphRect{-50, -50, 1000, 1000});
  gd_set_pixel(639, 349);
  EXPECT_EQ(fb.at(639, 349), 12);
  gd_set_clip(screen);
  gd_set_pixel(0, 0);
  EXPECT_EQ(fb.at(0, 0), 12);
}

TEST_F(Driver, RectanglesPaintAndOutline) {
  gd_fill_colour(6);
  gd_pen_colour(15);
  // Both corners are painted, giving 10 x 10 pixels. The outline then takes the outer ring of 36
  // and leaves 8 x 8 in the fill colour.
  gd_fill_rect(GraphRect{20, 30, 29, 39}, 0);
  gd_frame_rect(GraphRect{20, 30, 29, 39});
  EXPECT_EQ(count_colour(6), 8 * 8);
  EXPECT_EQ(count_colour(15), 10 * 10 - 8 * 8);
  gd_fill_colour(0);
  gd_erase_rect(GraphRect{29, 39, 20, 30});  // corners in either order
  EXPECT_EQ(count_colour(0), 640 * 350);
}

TEST_F(Driver, InvertingTwiceRestoresAndOnceComplementsEveryColour) {
  draw_pattern();
  std::vector<uint8_t> before = pixels();
  GraphRect r{17, 23, 431, 247};
  gd_invert_rect(r);
  const FrameBuffer& fb = gd_frame_buffer();
  // The pattern has 9 at (17, 23), so the inverted value is 6. The next check, one column to the
  // left, pins down the edge of the rectangle.
  EXPECT_EQ(fb.at(17, 23), 15 - before[23 * 640 + 17]);
  EXPECT_EQ(fb.at(16, 23), before[23 * 640 + 16]);
  EXPECT_NE(pixels(), before);
  gd_invert_rect(r);
  EXPECT_EQ(pixels(), before);
}

TEST_F(Driver, TextStartsAtThePositionCentredVerticallyAndIsRecorded) {
  // Middle alignment takes half the font height, 7, off the position: y = 3 * 14 + 7 = 49 puts the
  // top of the box at 42, where cell row 3 starts.
  gd_text_align(kGdAlignLeft, kGdAlignMiddle);
  gd_fill_colour(1);
  gd_pen_colour(15);
  // The middle of cell row 3 at column 5, as the screen layer places text.
  gd_move_to(5 * 8, 3 * 14 + 7);
  gd_draw_text("x = 2", 127);
  EXPECT_TRUE(glyph_at('x', 40, 42, 15, 1));
  EXPECT_TRUE(glyph_at('2', 40 + 4 * 8, 42, 15, 1));
  EXPECT_EQ(gd_frame_buffer().at(39, 42), 0);  // nothing before the start
  // Left-aligned text moves the position by its own width, here from 40 to 40 + 5 * 8 = 80.
  // Centred and right-aligned text leaves it where it was.
  gd_draw_char('!');  // continues after the text
  EXPECT_TRUE(glyph_at('!', 40 + 5 * 8, 42, 15, 1));

  const FrameBuffer& fb = gd_frame_buffer();
  // shown_text takes the row first and then the column, the reverse of the pixel calls.
  auto mark = fb.shown_text(3, 5);
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->ch, 'x');
  EXPECT_EQ(mark->fg, 15);
  EXPECT_EQ(mark->bg, 1);
  EXPECT_EQ(fb.shown_text(3, 9)->ch, '2');
  // Drawing over a character ends its record; a space stays a space.
  gd_move_to(40, 42);
  // The diagonal runs from corner to corner of the 'x' box, columns 40 to 47, so the space in the
  // next cell keeps its record.
  gd_line_to(47, 55);
  EXPECT_FALSE(fb.shown_text(3, 5).has_value());
  EXPECT_EQ(fb.shown_text(3, 6)->ch, ' ');
  gd_move_to(48, 49);  // a line through the middle of the space is no space any more
  gd_line_to(55, 49);
  EXPECT_FALSE(fb.shown_text(3, 6).has_value());

  // The length limit, and the other alignments.
  gd_move_to(0, 100);
  gd_text_align(kGdAlignLeft, kGdAlignTop);
  gd_draw_text("abcdef", 2);
  EXPECT_TRUE(glyph_at('b', 8, 100, 15, 1));
  // A third character would have painted its box from x = 16 in fill colour 1.
  EXPECT_EQ(fb.at(16, 100), 0);
  gd_text_align(kGdAlignRight, kGdAlignBottom);
  gd_move_to(320, 200);
  gd_draw_text("ab", 127);
  // Right-aligned, two characters start at 320 - 16 = 304; bottom-aligned, the box starts at 200 -
  // 13 = 187, so its last row is 200.
  EXPECT_TRUE(glyph_at('a', 304, 187, 15, 1));
  gd_text_align(kGdAlignCentre, kGdAlignTop);
  gd_move_to(320, 250);
  gd_draw_text("abc", 127);
  // Three characters are 24 pixels wide, and half of that is taken off: 320 - 12 = 308.
  EXPECT_TRUE(glyph_at('a', 308, 250, 15, 1));
}

TEST_F(Driver, SavedStateComesBack) {
  gd_pen_colour(4);
  gd_fill_colour(2);
  gd_move_to(100, 120);
  gd_set_clip(GraphRect{50, 50, 300, 300});
  gd_text_align(kGdAlignLeft, kGdAlignMiddle);
  uint8_t saved[kGdStateBytes];
  gd_save_state(saved);
  // Everything set before the save is given another value, so a field left out of the saved state
  // would show after the restore.
  gd_pen_colour(7);
  gd_fill_colour(0);
  gd_move_to(0, 0);
  gd_set_clip(GraphRect{0, 0, 639, 349});
  gd_text_align(kGdAlignLeft, kGdAlignTop);
  gd_restore_state(saved);

  gd_draw_char('A');  // middle-aligned at 100, 120 in pen 4 on fill 2
  EXPECT_TRUE(glyph_at('A', 100, 113, 4, 2));
  gd_line_to(10, 10);  // from after the character, clipped at 50, 50
  const FrameBuffer& fb = gd_frame_buffer();
  EXPECT_EQ(fb.at(49, 49), 0);
  uint8_t garbage[kGdStateBytes] = {};
  gd_restore_state(garbage);  // not a saved state: nothing changes
  gd_set_pixel(20, 20);
  // The restored clip covers 50 to 300, so this pixel stays 0 only while that clip is still in
  // force.
  EXPECT_EQ(fb.at(20, 20), 0);
}

TEST_F(Driver, ScrollingMovesContentsAndTextAndFillsWhatItUncovers) {
  draw_pattern();
  gd_fill_colour(0);
  gd_pen_colour(15);
  gd_text_align(kGdAlignLeft, kGdAlignTop);
  gd_move_to(16, 28);
  gd_draw_text("row two", 127);
  // Taken after the text is drawn, so the expected picture includes it. The fill colour changes
  // only afterwards, so the uncovered strip differs from the text's background.
  std::vector<uint8_t> before = pixels();
  GraphRect r{8, 14, 319, 139};
  gd_fill_colour(5);
  gd_scroll_rect(r, 0, -14);  // up one text row
  const FrameBuffer& fb = gd_frame_buffer();
  for (int y = 0; y < 350; y += 7) {
    for (int x = 0; x < 640; x += 5) {
      uint8_t expected;
      if (x < 8 || x > 319 || y < 14 || y > 139) {
        // Outside the rectangle nothing moves. Inside, row y shows what was 14 rows lower, and the
        // last 14 rows, 126 to 139, have no source and take the fill.
        expected = before[y * 640 + x];
      } else if (y > 139 - 14) {
        expected = 5;
      } else {
        expected = before[(y + 14) * 640 + x];
      }
      ASSERT_EQ(fb.at(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_TRUE(glyph_at('r', 16, 14, 15, 0));
  ASSERT_TRUE(fb.shown_text(1, 2).has_value());
  EXPECT_EQ(fb.shown_text(1, 2)->ch, 'r');
  gd_scroll_rect(r, 0, 14);
  gd_scroll_rect(r, 0, 14);  // down twice: the text is back one row below where it was
  EXPECT_EQ(fb.shown_text(3, 2)->ch, 'r');
  // Two columns to the left: 'r' goes from column 2 to 0, outside the rectangle that starts at
  // column 1, while 'o' goes from 3 to 1 and stays.
  gd_scroll_rect(r, -16, 0);
  EXPECT_FALSE(fb.shown_text(3, 0).has_value());  // 'r' moved out of the rectangle
  auto o = fb.shown_text(3, 1);
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(o->ch, 'o');
}

TEST_F(Driver, ImagesComeBackWithTheirText) {
  draw_pattern();
  gd_fill_colour(1);
  gd_pen_colour(14);
  gd_text_align(kGdAlignLeft, kGdAlignTop);
  gd_move_to(80, 70);
  gd_draw_text("under", 127);
  std::vector<uint8_t> before = pixels();
  GraphRect r{33, 41, 33 + 431, 41 + 223};
  std::vector<uint8_t> image(static_cast<size_t>(gd_image_size(r)));
  // The buffer needs the full gd_image_size: 6 + 216 * 224 = 48390 bytes here. The marks are
  // remembered under the buffer's address, so the same buffer must be passed when writing.
  gd_read_image(r, image.data());
  gd_fill_colour(4);
  gd_fill_rect(r, 0);
  EXPECT_FALSE(gd_frame_buffer().shown_text(5, 10).has_value());
  gd_write_image(r, image.data());
  EXPECT_EQ(pixels(), before);
  EXPECT_EQ(gd_frame_buffer().shown_text(5, 10)->ch, 'u');

  // Written elsewhere, the image lands at the rectangle's corner, text and all.
  gd_write_image(GraphRect{1, 7, 1, 7}, image.data());
  const FrameBuffer& fb = gd_frame_buffer();
  EXPECT_EQ(fb.at(1, 7), before[41 * 640 + 33]);
  // The size comes from the image's header, so a one-pixel rectangle still receives all 432 x 224
  // pixels.
  EXPECT_EQ(fb.at(1 + 431, 7 + 223), before[(41 + 223) * 640 + 33 + 431]);
  // The character's box covers rows 36 to 49: 8 of them lie in cell row 3, which starts at 42, and
  // 6 in row 2.
  EXPECT_EQ(fb.shown_text(3, 6)->ch, 'u');  // 80 - 32 = 48, 70 - 34 = 36
}

TEST_F(Driver, ImageSizesCountFourBitsAPixel) {
  // The largest window the graphing program saves (432 x 224) fits the 64000-byte limit of a
  // saved window; the whole screen, or 512 x 250, does not.
  EXPECT_LE(gd_image_size(GraphRect{104, 56, 104 + 431, 56 + 223}), 64000);
  // The pixels alone take 256 * 250 = 64000 bytes; the 6-byte header is what passes the limit.
  EXPECT_GT(gd_image_size(GraphRect{0, 0, 511, 249}), 64000);
  EXPECT_GT(gd_image_size(GraphRect{0, 0, 639, 349}), 64000);
  EXPECT_EQ(gd_image_size(GraphRect{0, 0, 431, 223}) - gd_image_size(GraphRect{0, 0, 429, 223}), 224);
  // Odd widths round up to a whole byte: a width of 1 takes 1 byte and a width of 3 takes 2, so
  // the sizes are 7 and 8.
  EXPECT_EQ(gd_image_size(GraphRect{0, 0, 0, 0}) + 1, gd_image_size(GraphRect{0, 0, 2, 0}));
}

TEST_F(Driver, TheChangedRegionCoversWhatWasDrawn) {
  FrameBuffer& fb = gd_frame_buffer();
  // Drops the region left by the reset, so that only the drawing below is measured.
  fb.take_damage();
  EXPECT_TRUE(fb.damage().empty());
  gd_pen_colour(3);
  gd_set_pixel(10, 20);
  gd_move_to(100, 5);
  gd_line_to(50, 60);
  // The box joins the single pixel (10, 20) with the line's extent, x 50 to 100 and y 5 to 60.
  // Taking it also empties the region for the next check.
  EXPECT_EQ(fb.take_damage().bounds(), (PixelRect{10, 5, 100, 60}));
  gd_fill_colour(0);
  gd_erase_rect(GraphRect{0, 0, 9, 9});  // already black: nothing changes
  EXPECT_TRUE(fb.damage().empty());
}

}  // namespace
