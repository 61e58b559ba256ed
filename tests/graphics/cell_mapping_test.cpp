#include "platform/cells/cell_mapping.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "graphics/driver.h"
#include "graphics/graphics.h"
#include "platform/terminal/cp437.h"
#include "tools/graphics_shapes.h"

namespace {

using namespace graphics_shapes;
using platform::CellPicture;
using platform::ShownGlyph;

const ShownGlyph& at(const CellPicture& p, int row, int col) { return p[row * 80 + col]; }
bool is_braille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }
int fg(const ShownGlyph& g) { return g.attr & 15; }
int bg(const ShownGlyph& g) { return g.attr >> 4; }

std::u32string row_text(const CellPicture& p, int row, int col, int length) {
  std::u32string s;
  for (int c = col; c < col + length; ++c) s.push_back(at(p, row, c).unicode);
  return s;
}

class CellMapping : public ::testing::Test {
 protected:
  void SetUp() override { gd_reset(); }
};

TEST_F(CellMapping, TextShowsAsItsCharactersInItsColoursAndFramesAsBoxDrawing) {
  GraphRect w = draw_window(2, 3, 40, 12, " SOLUTION ", 7, 0, 1);
  draw_text(w, 1, 2, "-2x + 3y = \xF1" "6  \xFB" "5 \x18\x19", 1, 15);  // cp437 ± √ ↑ ↓
  CellPicture p = platform::map_to_cells(gd_frame_buffer());

  EXPECT_EQ(row_text(p, 6, 4, 20), U"-2x + 3y = \u00B16  \u221A5 \u2191\u2193");
  EXPECT_EQ(fg(at(p, 6, 4)), 15);
  EXPECT_EQ(bg(at(p, 6, 4)), 1);
  // The title, centred on the top band (an even difference: on the grid).
  EXPECT_EQ(row_text(p, 3, 16, 10), U" SOLUTION ");
  EXPECT_EQ(fg(at(p, 3, 17)), 0);
  EXPECT_EQ(bg(at(p, 3, 17)), 7);
  // The frame line through the middle of the band.
  EXPECT_EQ(at(p, 3, 2).unicode, U'\u250C');
  EXPECT_EQ(at(p, 3, 39).unicode, U'\u2510');
  EXPECT_EQ(at(p, 11, 2).unicode, U'\u2514');
  EXPECT_EQ(at(p, 11, 39).unicode, U'\u2518');
  EXPECT_EQ(at(p, 3, 5).unicode, U'\u2500');
  EXPECT_EQ(at(p, 7, 2).unicode, U'\u2502');
  EXPECT_EQ(at(p, 7, 39).unicode, U'\u2502');
  EXPECT_EQ(fg(at(p, 7, 2)), 0);
  EXPECT_EQ(bg(at(p, 7, 2)), 7);
  // The interior is blank in its fill; outside the window the black screen.
  EXPECT_EQ(at(p, 8, 20).unicode, U' ');
  EXPECT_EQ(bg(at(p, 8, 20)), 1);
  EXPECT_EQ(bg(at(p, 20, 60)), 0);
}

TEST_F(CellMapping, AnOffGridTitleLeavesNoDotsBesideIt) {
  // An odd difference puts the title half a cell off the grid.
  draw_window(0, 0, 41, 5, " ODD ", 7, 0, 0);
  CellPicture p = platform::map_to_cells(gd_frame_buffer());
  std::u32string top = row_text(p, 0, 0, 41);
  for (char32_t c : top) EXPECT_FALSE(is_braille(c)) << static_cast<int>(c);
  EXPECT_NE(top.find(U"ODD"), std::u32string::npos);
}

TEST_F(CellMapping, LinesShowAsBrailleInTheirColoursAndTheirCrossingIsSeen) {
  draw_line(100, 50, 500, 300, 14);  // falling
  draw_line(100, 300, 500, 50, 12);  // rising; they cross near (300, 175)
  CellPicture p = platform::map_to_cells(gd_frame_buffer());
  std::set<int> colours;
  int braille = 0;
  for (const ShownGlyph& g : p) {
    if (!is_braille(g.unicode)) {
      EXPECT_EQ(g.unicode, U' ');
      continue;
    }
    ++braille;
    colours.insert(fg(g));
    EXPECT_EQ(bg(g), 0);
  }
  EXPECT_EQ(colours, (std::set<int>{12, 14}));
  // Each line crosses 50 columns of cells; every column it crosses shows it.
  EXPECT_GE(braille, 2 * 50);
  for (int col = 13; col <= 61; ++col) {
    int rows_with_line = 0;
    for (int row = 0; row < 25; ++row) rows_with_line += is_braille(at(p, row, col).unicode);
    EXPECT_GE(rows_with_line, 1) << "column " << col;
  }
  // A single pixel is a single dot, placed in its quarter of the cell.
  gd_reset();
  gd_pen_colour(15);
  gd_set_pixel(8 * 10 + 6, 14 * 5 + 12);  // right column, bottom row of cell (5, 10)
  p = platform::map_to_cells(gd_frame_buffer());
  EXPECT_EQ(at(p, 5, 10).unicode, U'\u2880');
  EXPECT_EQ(fg(at(p, 5, 10)), 15);
}

TEST_F(CellMapping, AxesAreLinesAndAHighlightedRowStaysReadable) {
  draw_line(0, 14 * 12, 639, 14 * 12, 15);       // along the top pixel row of grid row 12
  draw_line(8 * 40 + 4, 0, 8 * 40 + 4, 349, 15);  // down the middle of column 40
  GraphRect w = draw_window(0, 0, 30, 8, " T ", 7, 0, 1);
  draw_text(w, 1, 2, "x - y = 2", 1, 15);
  gd_invert_rect(GraphRect{int16_t(w.x1 + kCw), int16_t(w.y1 + 3 * kCh - 4), int16_t(w.x2 - kCw),
                           int16_t(w.y1 + 4 * kCh)});
  CellPicture p = platform::map_to_cells(gd_frame_buffer());
  EXPECT_EQ(at(p, 12, 10).unicode, U'\u2500');
  EXPECT_EQ(at(p, 20, 40).unicode, U'\u2502');
  EXPECT_EQ(at(p, 12, 40).unicode, U'\u253C');
  EXPECT_EQ(row_text(p, 3, 2, 9), U"x - y = 2");
  EXPECT_EQ(fg(at(p, 3, 2)), 0);  // inverted: 15 on 1 became 0 on 14
  EXPECT_EQ(bg(at(p, 3, 2)), 14);
  // The four pixel rows above the text and the one below it (the rectangle's last) belong to
  // the highlighted row: on the grid they show as nothing, so no stray bar frames the choice.
  EXPECT_EQ(at(p, 2, 5).unicode, U' ');
  EXPECT_EQ(bg(at(p, 2, 5)), 1);
  EXPECT_EQ(at(p, 4, 5).unicode, U' ');
  EXPECT_EQ(bg(at(p, 4, 5)), 1);
}

// The plane of the worked solution as the graphing program draws it: the x axis shares its
// character rows with grid points, the arrowheads are a few short lines.
TEST_F(CellMapping, AxesAreDrawnWholeAndArrowheadsReadAsArrows) {
  gr_init();
  GraphRect r;
  gr_window(r, 23, 6, 77, 22, " Step-by-Step Solution ", 2);
  gr_plane(r, 0.7);
  const int axis_row = gr_screen.cy / kCh, axis_col = gr_screen.cx / kCw;
  const int tip_col = (r.x2 - kCw - 1) / kCw, top_row = (r.y1 + kCh + 1) / kCh;
  CellPicture p = platform::map_to_cells(gd_frame_buffer());
  for (int col = 25; col < tip_col; ++col)
    EXPECT_EQ(at(p, axis_row, col).unicode, col == axis_col ? U'\u253C' : U'\u2500') << "x axis, column " << col;
  EXPECT_EQ(at(p, axis_row, tip_col).unicode, U'\u25BA');
  EXPECT_EQ(fg(at(p, axis_row, tip_col)), 15);
  EXPECT_EQ(bg(at(p, axis_row, tip_col)), 0);
  EXPECT_EQ(at(p, top_row, axis_col).unicode, U'\u25B2');
  const int bottom_row = (r.y2 - kCh - 1) / kCh;  // where the y axis ends, part of the way down
  for (int row = top_row + 1; row < bottom_row; ++row) {
    if (row != axis_row) {
      EXPECT_EQ(at(p, row, axis_col).unicode, U'\u2502') << "y axis, row " << row;
    }
  }
  // The rest of an arrowhead is no scatter of dots beside the arrow: a grid point at most.
  auto dots = [&](int row, int col) {
    const char32_t c = at(p, row, col).unicode;
    return is_braille(c) ? std::popcount(static_cast<unsigned>(c - 0x2800)) : c == U' ' ? 0 : 99;
  };
  EXPECT_LE(dots(axis_row - 1, tip_col), 1);
  EXPECT_LE(dots(axis_row - 1, tip_col - 1), 1);
  EXPECT_EQ(at(p, top_row, axis_col - 1).unicode, U' ');

  // A line meets the x axis at its intercept: a crossing there, the axis whole elsewhere.
  gr_line(r, 3, 2);
  p = platform::map_to_cells(gd_frame_buffer());
  const int crossing = (gr_screen.cx + 3 * gr_screen.sx) / kCw;
  int crossings = 0;
  for (int col = 25; col < tip_col; ++col) {
    const char32_t c = at(p, axis_row, col).unicode;
    EXPECT_TRUE(c == U'\u2500' || c == U'\u253C') << "column " << col;
    crossings += c == U'\u253C' && col != axis_col;
  }
  EXPECT_EQ(at(p, axis_row, crossing).unicode, U'\u253C');
  EXPECT_LE(crossings, 2);

  // A window over an arrowhead hides it: no arrow is left in the window.
  gr_open_window(r, 70, 5, 79, 16, " ", 3);
  p = platform::map_to_cells(gd_frame_buffer());
  EXPECT_NE(at(p, axis_row, tip_col).unicode, U'\u25BA');
  gr_close_window(r);
  p = platform::map_to_cells(gd_frame_buffer());
  EXPECT_EQ(at(p, axis_row, tip_col).unicode, U'\u25BA');
}

}  // namespace
