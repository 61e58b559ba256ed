// The graphics layer against its formulas: the cell grid, windows, text places, the highlight,
// the status line, saved images and their limit, the paged text and the plane with its lines.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/graphics.h"
#include "platform/headless/headless_graphics.h"
#include "platform/keycodes.h"
#include "platform/program_exit.h"

namespace {

using platform::FrameBuffer;

// Stored row by row, which changes_outside relies on to turn an index back into x and y.
std::vector<uint8_t> pixels() {
  const FrameBuffer& fb = gd_frame_buffer();
  std::vector<uint8_t> all(static_cast<size_t>(fb.width()) * fb.height());
  for (int y = 0; y < fb.height(); ++y) fb.read_row(0, y, fb.width(), &all[static_cast<size_t>(y) * fb.width()]);
  return all;
}

// Pixels outside `r` that differ between two pictures.
int changes_outside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const GraphRect& r) {
  const int w = gd_frame_buffer().width();
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
    const bool inside = x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
    if (!inside && a[i] != b[i]) ++n;
  }
  return n;
}

bool same_rect(const GraphRect& a, const GraphRect& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

class Layer : public ::testing::Test {
 protected:
  // The order matters: gr_init sizes the cell grid on the resolution the driver reports, so the
  // reset comes first.
  void SetUp() override {
    gd_reset();
    gr_install_output(&output);
    gr_init();
  }
  // The layer does not own the presenter, and this one is destroyed with the fixture, so the
  // pointer is withdrawn here.
  void TearDown() override { gr_install_output(nullptr); }
  uint8_t at(int x, int y) const { return gd_frame_buffer().at(x, y); }
  platform::HeadlessGraphics output{gd_frame_buffer()};
};

TEST_F(Layer, TheCellGridFollowsTheScreenSize) {
  struct Case {
    // The last two heights lie on either side of the rounding point: 337 / 25 = 13.48 gives 13,
    // and 338 / 25 = 13.52 gives 14.
    int width, height, cw, ch;
  } cases[] = {{640, 350, 8, 14}, {640, 200, 8, 8}, {720, 348, 9, 14}, {640, 337, 8, 13}, {640, 338, 8, 14}};
  for (const Case& c : cases) {
    gd_reset(c.width, c.height);
    // A reset alone does not resize the layer's grid; gr_init has to run again after it.
    gr_init();
    EXPECT_EQ(gr_screen.cw, c.cw) << c.width << " x " << c.height;
    EXPECT_EQ(gr_screen.ch, c.ch) << c.width << " x " << c.height;
    // The status rectangle is the bottom text row.
    EXPECT_TRUE(same_rect(gr_screen.status, GraphRect{0, static_cast<int16_t>(c.height - c.ch),
                                                      static_cast<int16_t>(c.width - 1),
                                                      static_cast<int16_t>(c.height - 1)}));
  }
}

TEST_F(Layer, MonochromeDisplaysUseTheMonochromeSchemes) {
  EXPECT_FALSE(gr_screen.monochrome);
  EXPECT_EQ(graph_schemes[1].interior_fill, 6);
  gd_reset(640, 350, true);
  gr_init();
  EXPECT_TRUE(gr_screen.monochrome);
  // Each row holds three pairs of fill and pen, in the order of GraphScheme's fields: either 0 on
  // 7 or 15 on 0.
  const int expected[4][6] = {{7, 0, 7, 0, 7, 0}, {0, 15, 0, 15, 0, 15}, {0, 15, 0, 15, 0, 15}, {7, 0, 7, 0, 7, 0}};
  for (int s = 0; s < 4; ++s) {
    const GraphScheme& g = graph_schemes[s];
    EXPECT_EQ(std::vector<int>({g.border_fill, g.frame_pen, g.title_fill, g.title_pen, g.interior_fill, g.text_pen}),
              std::vector<int>(expected[s], expected[s] + 6))
        << "scheme " << s;
  }
}

TEST_F(Layer, AWindowIsABandWithALineThroughItATitleAndItsInterior) {
  GraphRect r;
  // The right and bottom cells are not part of the window: x runs from 3 * 8 = 24 to 23 * 8 - 1 =
  // 183, and y from 5 * 14 = 70 to 9 * 14 - 1 = 125.
  gr_window(r, 3, 5, 23, 9, " Problem 1 ", 1);
  EXPECT_TRUE(same_rect(r, GraphRect{24, 70, 183, 125}));
  EXPECT_EQ(at(24, 125), 7) << "band corner";
  EXPECT_EQ(at(27, 100), 7) << "band, left of the line";
  EXPECT_EQ(at(28, 100), 0) << "the line through the middle of the band (x = 3cw + cw/2)";
  EXPECT_EQ(at(183 - 4, 100), 0) << "the right side of the line (x = 23cw - cw/2 - 1)";
  EXPECT_EQ(at(100, 125 - 7), 0) << "the bottom of the line (y = 9ch - ch/2 - 1)";
  EXPECT_EQ(at(32, 84), 6) << "interior (from (left+1)cw, (top+1)ch)";
  EXPECT_EQ(at(175, 111), 6) << "interior (to (right-1)cw - 1, (bottom-1)ch - 1)";
  EXPECT_EQ(at(176, 111), 7);
  // The title is centred on the top band: x = 24 + (8 * (20 - 11)) / 2 = 60, the middle of the
  // band's cells at y = 70 + 7.
  bool title_found = false;
  // The title begins with a space, so 'P' stands one cell after the title's start, at 60 + 8.
  for (const platform::TextMark& m : gd_frame_buffer().marks_inside(gd_frame_buffer().bounds()))
    if (m.ch == 'P' && m.x == 60 + 8 && m.y == 70) title_found = m.fg == 0 && m.bg == 7;
  EXPECT_TRUE(title_found) << "title pen on title fill";
  EXPECT_NE(output.row_text(5).find("Problem 1"), std::string::npos);
}

TEST_F(Layer, TextStandsInTheCellsOfAWindowsInterior) {
  GraphRect r;
  gr_window(r, 51, 5, 78, 16, " Solutions for Problem 1 ", 1);
  gr_text(0, r, 7, 3, "(3,-2)", 1);
  // Column 7, row 3 of the interior: grid cell 51 + 1 + 7, row 5 + 1 + 3.
  EXPECT_EQ(output.row_text(9).substr(59, 6), "(3,-2)");
  // The attribute holds the fill in its high four bits and the pen in its low four: 15 on 6.
  EXPECT_EQ(output.text_attr(9, 59), 0x6F);
  const std::vector<uint8_t> before = pixels();
  gr_text(1, r, 7, 5, "hidden", 0);
  EXPECT_EQ(pixels(), before) << "a mode other than 0 draws nothing";
}

TEST_F(Layer, HighlightingARowTwiceLeavesTheWindowAsBefore) {
  GraphRect r;
  gr_window(r, 51, 5, 78, 16, " Solutions ", 1);
  gr_text(0, r, 7, 1, "(1,2)", 1);
  const std::vector<uint8_t> before = pixels();
  // The window starts at y = 70, so text row 1 covers 98 to 111. The inverted band runs from 94 to
  // 112.
  gr_highlight(r, 1);
  // The text row plus 4 pixels above it, inside the band: x from x1 + cw to x2 - cw.
  const int top = r.y1 + 2 * 14 - 4, bottom = r.y1 + 3 * 14;
  // The interior colour 6 becomes 9. The frame band beside it, checked below at x1 + 7, keeps its
  // 7.
  EXPECT_EQ(at(r.x1 + 8, top), 15 - 6);
  EXPECT_EQ(at(r.x2 - 8, bottom), 15 - 6);
  EXPECT_EQ(at(r.x1 + 8, top - 1), 6);
  EXPECT_EQ(at(r.x1 + 7, top), 7);
  EXPECT_NE(pixels(), before);
  // Inversion undoes itself, so a second call on the same row removes the highlight without any
  // saved pixels.
  gr_highlight(r, 1);
  EXPECT_EQ(pixels(), before);
}

TEST_F(Layer, TheStatusLineIsWrittenEvenUnderAClippedWindow) {
  GraphRect r;
  // Opening the window leaves the clip on its interior, which does not reach the bottom text row;
  // gr_status has to write in spite of that.
  gr_open_window(r, 29, 4, 78, 20, " Help Window ", 2);
  gr_status("Press Esc to quit.");
  EXPECT_EQ(output.row_text(24).substr(1, 18), "Press Esc to quit.");
  EXPECT_EQ(output.text_attr(24, 1), 0x07);
  // The window's clipping holds again afterwards.
  gd_pen_colour(14);
  gd_set_pixel(5, 5);
  // (5, 5) is outside the window, so it would turn 14 if gr_status had left the clip on the whole
  // screen.
  EXPECT_NE(at(5, 5), 14);
  gr_close_window(r);
}

TEST_F(Layer, ASavedWindowPutsBackWhatWasUnderIt) {
  GraphRect set;
  gr_window(set, 0, 0, 80, 24, " Title ", 0);
  gr_text(0, set, 32, 1, "Problem Set #1", 0);
  // Taken with a full-screen window and its text already drawn, so closing has to bring back real
  // content and not just a blank background.
  const std::vector<uint8_t> before = pixels();
  GraphRect r;
  gr_open_window(r, 29, 4, 78, 20, " Help Window ", 2);  // 392 x 224: 43904 bytes at 4 bits a pixel
  EXPECT_NE(gr_screen.saved_image, nullptr);
  EXPECT_EQ(at(29 * 8 + 20, 4 * 14 + 30), 0) << "the interior";
  gd_pen_colour(14);
  gd_move_to(0, 0);
  gd_line_to(639, 349);
  // (0, 0) keeps the 7 of the full-screen window's border, although the line starts there in
  // colour 14.
  EXPECT_EQ(at(0, 0), 7) << "drawing is clipped to the interior";
  gr_close_window(r);
  // This also shows that the clipped line stayed inside the window: a pixel drawn beyond it would
  // not be covered by the saved image.
  EXPECT_EQ(pixels(), before);
  EXPECT_EQ(gr_screen.saved_image, nullptr);
  gd_set_pixel(0, 0);
  EXPECT_EQ(at(0, 0), 14) << "closing undoes the clipping";
}

TEST_F(Layer, TheLargestWindowsOfTheProgramFitTheImageLimit) {
  // Built from cells as gr_window does it. The second is the larger, 432 x 224, and takes 6 + 216
  // * 224 = 48390 bytes.
  GraphRect help{29 * 8, 4 * 14, 78 * 8 - 1, 20 * 14 - 1}, solution{23 * 8, 6 * 14, 77 * 8 - 1, 22 * 14 - 1};
  EXPECT_LE(gd_image_size(help), kMaxSavedImage);
  EXPECT_LE(gd_image_size(solution), kMaxSavedImage);
}

TEST_F(Layer, AnImageOverTheLimitEndsTheProgramWithInsufficientMemory) {
  GraphRect r;
  ::testing::internal::CaptureStdout();
  int status = -1;
  try {
    // Needs 6 + 320 * 336 = 107526 bytes, well over the limit. The end of the program arrives here
    // as a ProgramExit exception, so the test can go on and look at the screen.
    gr_open_window(r, 0, 0, 80, 24, " Title ", 0);  // 640 x 336 pixels
  } catch (const platform::ProgramExit& e) {
    status = e.status;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nInsufficient Memory\n");
  // Running out of memory still ends with status 0; only the message tells it from a normal end.
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(output.restored()) << "the terminal is given back before the message";
  EXPECT_TRUE(gd_frame_buffer().ended);
}

TEST_F(Layer, EndingWithoutAFaultSaysNothing) {
  ::testing::internal::CaptureStdout();
  int status = -1;
  try {
    gr_end(0);
  } catch (const platform::ProgramExit& e) {
    status = e.status;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(gd_frame_buffer().graphics_shown);
}

// A two-page text with lines on rows 1..27 (as the help text of the program), in a window
// whose page is 14 rows.
class Paging : public Layer {
 protected:
  // Row 0 has no line, so the line for row n is at index n - 1. The window must be open before the
  // first page is drawn, as its rectangle sets the page height.
  void SetUp() override {
    Layer::SetUp();
    for (int row = 1; row <= 27; ++row) {
      GraphTextLine line{0, 1, static_cast<int16_t>(row), {}};
      std::snprintf(line.text, sizeof line.text, "line %d", row);
      lines.push_back(line);
    }
    gr_open_window(rect, 29, 4, 78, 20, " Help Window ", 2);
    gr_show_page(rect, 0, lines, state);
  }
  // The row of the text shown on line n of the window (0 for none).
  int shown_row(int n) const {
    // Reads the cells back as text: one row down for the frame, and two columns in for the frame
    // and the line's own column 1.
    const std::string cells = output.row_text(4 + 1 + n).substr(29 + 2, 10);
    int row = 0;
    return std::sscanf(cells.c_str(), "line %d", &row) == 1 ? row : 0;
  }
  std::vector<int> view() const {
    std::vector<int> rows;
    for (int n = 0; n < 14; ++n) rows.push_back(shown_row(n));
    return rows;
  }
  static std::vector<int> rows_from(int first) {
    std::vector<int> rows;
    // Rows past 27 are blank and read as 0. Row 0 is expected as 0 as well, which is how shown_row
    // reports its empty row.
    for (int r = first; r < first + 14; ++r) rows.push_back(r <= 27 ? r : 0);
    return rows;
  }
  // Two pages of 14 rows cover rows 0 to 27, so the text ends when last_row is 27.
  bool press(int k) { return gr_page_key(rect, k, lines, state, 2); }

  std::vector<GraphTextLine> lines;
  GraphRect rect{};
  PageState state;
};

TEST_F(Paging, PagesLinesAndTheEdgesOfTheText) {
  EXPECT_EQ(view(), rows_from(0));
  EXPECT_EQ(state.first_row, 0);
  EXPECT_EQ(state.last_row, 13);

  EXPECT_TRUE(press(key::kDown));
  EXPECT_EQ(view(), rows_from(1));
  // The page is first_row / 14, so it stays 0 until the first row reaches 14.
  EXPECT_EQ(state.page, 0);
  EXPECT_TRUE(press(key::kPgUp));
  EXPECT_EQ(view(), rows_from(0)) << "PgUp from a page not at its start shows that page";

  EXPECT_TRUE(press(key::kPgDn));
  EXPECT_EQ(view(), rows_from(14));
  EXPECT_EQ(state.first_row, 14);
  EXPECT_EQ(state.last_row, 27);
  EXPECT_TRUE(press(key::kPgUp));
  EXPECT_EQ(view(), rows_from(0));

  // Line by line to the bottom and back.
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(press(key::kDown));
  EXPECT_EQ(view(), rows_from(14));
  EXPECT_EQ(state.page, 1);
  // From first row 14, three steps up show rows 11 to 24, which cross the page boundary.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(press(key::kUp));
  EXPECT_EQ(view(), rows_from(11));
  EXPECT_EQ(state.first_line, 10) << "line index of row 11";
  EXPECT_EQ(state.last_line, 23) << "line index of row 24";
  EXPECT_EQ(output.beeps(), 0);
}

TEST_F(Paging, KeysAtTheEndsBeepAndChangeNothing) {
  const std::vector<uint8_t> top = pixels();
  EXPECT_TRUE(press(key::kUp));
  EXPECT_TRUE(press(key::kPgUp));
  EXPECT_EQ(output.beeps(), 2);
  EXPECT_EQ(pixels(), top);
  press(key::kPgDn);
  const std::vector<uint8_t> bottom = pixels();
  // A copy, since the key presses below work on the same state object.
  const PageState at_bottom = state;
  EXPECT_TRUE(press(key::kDown));
  EXPECT_TRUE(press(key::kPgDn));
  EXPECT_EQ(output.beeps(), 4);
  EXPECT_EQ(pixels(), bottom);
  EXPECT_EQ(state.first_row, at_bottom.first_row);
  EXPECT_EQ(state.first_line, at_bottom.first_line);
  EXPECT_FALSE(press(key::kHome)) << "not a paging key: the caller decides";
  EXPECT_FALSE(press(key::kEnter));
  // The count is still 4: a key that is not for paging returns false without the bell.
  EXPECT_EQ(output.beeps(), 4);
}

TEST_F(Paging, NothingIsDrawnOutsideTheTextArea) {
  const std::vector<uint8_t> before = pixels();
  press(key::kDown);
  press(key::kDown);
  // The same area that gr_page_key scrolls, with cells of 8 x 14: the right edge is x2 - 8 - 1.
  const GraphRect text_area{static_cast<int16_t>(rect.x1 + 8), static_cast<int16_t>(rect.y1 + 14),
                            static_cast<int16_t>(rect.x2 - 9), static_cast<int16_t>(rect.y2 - 14)};
  EXPECT_EQ(changes_outside(before, pixels(), text_area), 0);
}

class Plane : public Layer {
 protected:
  void SetUp() override {
    Layer::SetUp();
    gr_window(rect, 23, 6, 77, 22, " Step-by-Step Solution ", 2);
    // Sets the origin and units in gr_screen that gr_line and plane_x and plane_y read, so it must
    // run before a line is drawn.
    gr_plane(rect, 0.7);
  }
  GraphRect rect{};
};

TEST_F(Plane, UnitsOriginAxesAndGrid) {
  // The units are cut to whole pixels, not rounded: 9.8 gives 9.
  EXPECT_EQ(gr_screen.sx, 11);  // 2 * 8 * 0.7 = 11.2
  EXPECT_EQ(gr_screen.sy, 9);   // 14 * 0.7 = 9.8
  EXPECT_EQ(gr_screen.cx, (184 + 615 + 1) / 2);
  EXPECT_EQ(gr_screen.cy, (84 + 307 + 1) / 2);
  const int cx = gr_screen.cx, cy = gr_screen.cy;
  EXPECT_EQ(at(rect.x1 + 9, cy), 15) << "x axis from x1 + cw + 1";
  EXPECT_EQ(at(rect.x1 + 8, cy), 0);
  EXPECT_EQ(at(rect.x2 - 9, cy), 15) << "to x2 - cw - 1";
  EXPECT_EQ(at(cx, rect.y2 - 15), 15) << "y axis from y2 - ch - 1";
  EXPECT_EQ(at(cx, rect.y1 + 15), 15) << "to y1 + ch + 1";
  EXPECT_EQ(at(rect.x2 - 17, cy - 4), 15) << "x arrowhead (x2 - 2cw - 1, cy - ch/3)";
  EXPECT_EQ(at(cx - 4, rect.y1 + 15 + 7), 15) << "y arrowhead (cx - cw/2, y1 + ch + 1 + ch/2)";
  EXPECT_EQ(at(cx + 3 * 11, cy - 2 * 9), 15) << "grid point (3, 2)";
  EXPECT_EQ(at(cx + 3 * 11 + 1, cy - 2 * 9), 0) << "between grid points";
  // nx = (432 - 16) / 22 = 18 and ny = (224 - 28) / 18 = 10, both rounded down so that the grid
  // stays inside the frame.
  EXPECT_EQ(at(cx - 18 * 11, cy + 10 * 9), 15) << "the last grid point (-nx, -ny)";
  // The axis letters.
  const auto letter_at = [](int x, int y, char c) {
    // Marks hold the top of the character box, 7 pixels above the position the letter was drawn
    // at.
    for (const platform::TextMark& m : gd_frame_buffer().marks_inside(gd_frame_buffer().bounds()))
      if (m.ch == c && m.x == x && m.y == y - 7) return true;
    return false;
  };
  EXPECT_TRUE(letter_at(rect.x2 - 16, cy + 14, 'x'));
  EXPECT_TRUE(letter_at(cx - 16, rect.y1 + 22, 'y'));
}

TEST_F(Plane, ALineRunsThroughItsInterceptsAndStaysInsideThePlane) {
  const std::vector<uint8_t> before = pixels();
  gd_pen_colour(14);
  // The ends are the plane points (50, 45) and (-40, -45), far off the plane but both on x - y =
  // 5. They are 990 by 810 pixels apart, a slope of 9 / 11, so whole-number points fall exactly on
  // pixels.
  gr_line(rect, 5, -5);
  const int cx = gr_screen.cx, cy = gr_screen.cy;
  EXPECT_EQ(at(cx + 5 * 11, cy), 14) << "x-intercept 5";
  EXPECT_EQ(at(cx, cy + 5 * 9), 14) << "y-intercept -5";
  EXPECT_EQ(at(cx + 10 * 11, cy - 5 * 9), 14) << "the point (10, 5) of x - y = 5";
  // gr_line clips two pixels inside the frame band: 8 + 2 = 10 at the sides, 14 + 2 = 16 at top
  // and bottom.
  const GraphRect clip{static_cast<int16_t>(rect.x1 + 10), static_cast<int16_t>(rect.y1 + 16),
                       static_cast<int16_t>(rect.x2 - 10), static_cast<int16_t>(rect.y2 - 16)};
  EXPECT_EQ(changes_outside(before, pixels(), clip), 0);
  // Clipping is undone afterwards.
  gd_set_pixel(0, 0);
  EXPECT_EQ(at(0, 0), 14);
}

}  // namespace
