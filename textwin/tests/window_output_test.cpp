/*
 * Checks where text, attributes, fills and boxes end up: in a window's text area, in the part of
 * it on view, or straight on the screen. A text area can be larger than the interior, and the view
 * then moves to keep the cursor inside it. With no window open, or with direct_output set, the
 * current-window calls use screen coordinates and bypass the image, while calls that name a window
 * still write into it. The tests compare the window's cells, the image and the backend's screen to
 * tell these paths apart.
 */
#include <string>
#include <vector>

#include "textwin_fixture.h"

namespace {

using WindowOutputTest = TextwinTest;

// Reads the window's own cells, so it also sees text that is scrolled out of view or covered.
// There is no range check: col + length must stay within w.cols, or the text runs on into the next
// row.
std::string text_row(int handle, int row, int col, int length) {
  const Window& w = window_record(handle);
  std::string s;
  for (int c = col; c < col + length; ++c) s.push_back(static_cast<char>(w.cells[row * w.cols + c].ch));
  return s;
}

// A framed window at rows 2..10, columns 5..74 (interior 7 x 68) over a 20 x 70 text area whose
// cell (r, c) holds 'A' + (r + 2c) mod 26, shown after filling.
class ScrolledWindowTest : public TextwinTest {
 protected:
  void SetUp() override {
    TextwinTest::SetUp();
    handle = win_open(2, 5, 10, 74, nullptr, kPlainFramed, 20, 70, 1, ' ');
    for (int r = 0; r < 20; ++r) {
      std::string line;
      for (int c = 0; c < 70; ++c) line.push_back(letter(r, c));
      win_print_at(r, 0, line.c_str());
    }
    win_show(handle);
  }
  // One row down moves the letter on by 1 and one column right by 2, so a view that is off by one
  // in either direction shows a different letter. Cell (4, 1) holds 'A' + 6 = 'G'.
  static char letter(int r, int c) { return static_cast<char>('A' + (r + 2 * c) % 26); }
  // The text-area cell the interior's top-left corner shows.
  void expect_view(int view_row, int view_col) {
    EXPECT_EQ(window_record(handle).view_row, view_row);
    EXPECT_EQ(window_record(handle).view_col, view_col);
    EXPECT_EQ(screen.cell(3, 6).ch, letter(view_row, view_col));
    // The opposite corner of the 7 x 68 interior lies 6 rows and 67 columns further on. Checking
    // both corners catches a redraw that stopped partway.
    EXPECT_EQ(screen.cell(9, 73).ch, letter(view_row + 6, view_col + 67));
  }
  int handle = 0;
};

TEST_F(ScrolledWindowTest, TheViewFollowsTheCursor) {
  struct Step {
    int row, col;
    int view_row, view_col;
  };
  // Each step starts from the view the step before left. Sideways the view jumps: from 2..69,
  // column 1 brings it to 0 and not just to 1, while column 30 is already on view and moves
  // nothing. Rows move by the least needed: row 10 needs 10 - 6 = 4, and row 2 then becomes the
  // top row. The furthest view is 20 - 7 = 13 and 70 - 68 = 2.
  const Step steps[] = {
      {0, 0, 0, 0},   {0, 67, 0, 0},  {0, 68, 0, 2},  // the last 68 columns: 2..69
      {0, 1, 0, 0},                                     // back left: to column 0
      {0, 69, 0, 2},  {0, 30, 0, 2},  {0, 1, 0, 0},   {10, 0, 4, 0},  // the row on the bottom edge
      {2, 0, 2, 0},                                     // the row on the top edge
      {19, 69, 13, 2}, {0, 0, 0, 0},
  };
  for (const Step& s : steps) {
    win_goto(s.row, s.col);
    expect_view(s.view_row, s.view_col);
    EXPECT_TRUE(screen_matches_image());
  }
}

TEST_F(ScrolledWindowTest, TypingAcrossTheRightEdgeMovesTheView) {
  win_goto(0, 60);
  win_puts("01234567", -1);
  // The last character goes to column 67, which is still on view; it is the cursor stepping on to
  // 68 that moves the view.
  EXPECT_EQ(window_record(handle).cursor_col, 68);
  expect_view(0, 2);
  EXPECT_EQ(screen.text(3, 64, 8), "01234567");  // text column 60 at interior column 58
}

TEST_F(ScrolledWindowTest, ExplicitScrollingMovesTheViewAndDragsTheCursor) {
  struct Step {
    int direction, n;
    int result;
    int view_row, view_col, cursor_row, cursor_col;
  };
  // The steps build on one another. The view stops at 13 and 2 and the call still returns 0, even
  // for 100 rows. The cursor moves only when the view leaves it behind, and then to the nearest
  // edge: scrolling up from view row 10 to 0 shows rows 0..6, so cursor row 13 becomes 6.
  // Directions 0 and 5 are refused and leave everything as it was.
  const Step steps[] = {
      {kScrollDown, 5, 0, 5, 0, 5, 0},     {kScrollDown, 100, 0, 13, 0, 13, 0},
      {kScrollUp, 3, 0, 10, 0, 13, 0},     {kScrollUp, 10, 0, 0, 0, 6, 0},
      {kScrollRight, 10, 0, 0, 2, 6, 2},   {kScrollLeft, 1, 0, 0, 1, 6, 2},
      {0, 1, -1, 0, 1, 6, 2},              {5, 1, -1, 0, 1, 6, 2},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(win_scroll(handle, s.direction, s.n), s.result);
    const Window& w = window_record(handle);
    EXPECT_EQ(w.view_row, s.view_row);
    EXPECT_EQ(w.view_col, s.view_col);
    EXPECT_EQ(w.cursor_row, s.cursor_row);
    EXPECT_EQ(w.cursor_col, s.cursor_col);
    EXPECT_EQ(screen.cell(3, 6).ch, letter(s.view_row, s.view_col));
  }
}

TEST_F(WindowOutputTest, NarrowInteriorsKeepTheCursorOnView) {
  struct Step {
    int col, view_col;
  };
  struct Case {
    int right;  // unframed, from column 0: interior width right + 1
    std::vector<Step> steps;
  };
  // At width 5, going back to column 10 shows 9..13, one column to its left. At width 8, column 30
  // brings the view to 30..37, and going back to column 20 shows 13..20, with the cursor on the
  // last visible column.
  const Case cases[] = {
      {4, {{5, 1}, {0, 0}, {19, 15}, {10, 9}}},  // width 5: steps of one column
      {7, {{30, 30}, {20, 13}, {3, 0}}},         // width 8: the jump back stops where column 20 stays on view
  };
  for (const Case& c : cases) {
    int h = win_open(0, 0, 0, c.right, nullptr, kWinShown, 1, 40, 1, ' ');
    for (const Step& s : c.steps) {
      win_goto(0, s.col);
      EXPECT_EQ(window_record(h).view_col, s.view_col) << "width " << c.right + 1 << ", column " << s.col;
    }
    win_close(h);
  }
}

TEST_F(WindowOutputTest, TextWrapsToTheTopLeftCorner) {
  int h = win_open(5, 5, 6, 7, nullptr, kWinShown, 0, 0, 1, ' ');  // 2 x 3
  // Six characters fill the area; the seventh overwrites the 'a' at the top left, and nothing
  // scrolls.
  win_puts("abcdefg", 0x1E);
  EXPECT_EQ(text_row(h, 0, 0, 3), "gbc");
  EXPECT_EQ(text_row(h, 1, 0, 3), "def");
  EXPECT_EQ(screen.text(5, 5, 3), "gbc");
  EXPECT_EQ(window_record(h).cursor_row, 0);
  EXPECT_EQ(window_record(h).cursor_col, 1);
  // A goto past the end of a row continues on the next one; past the last row, from the top.
  win_goto(1, 4);
  EXPECT_EQ(window_record(h).cursor_row, 0);
  EXPECT_EQ(window_record(h).cursor_col, 1);
  EXPECT_EQ(screen.cursor_row(), 25);  // window output keeps the hardware cursor parked
  EXPECT_EQ(screen.cursor_col(), 81);
}

TEST_F(WindowOutputTest, SetAttrTouchesOnlyItsCells) {
  struct Case {
    int count, cells_written;
  };
  // From text column 2 of 18 there are 16 cells left, so a count of 100 stops at the end of the
  // row instead of going on to the next.
  for (const Case& c : {Case{5, 5}, Case{100, 16}}) {
    int h = win_open(5, 10, 9, 29, nullptr, kPlainFramed | kWinShown, 0, 0, 1, ' ');  // interior 11..28
    win_print_at(1, 0, "abcdefghijklmnopqr");
    win_goto(1, 2);
    screen.writes().clear();
    EXPECT_EQ(win_set_attr(h, 0x4F, c.count), 0);
    // The whole run goes out as a single write, and the cursor stays where it was.
    ASSERT_EQ(screen.writes().size(), 1u);
    EXPECT_EQ(screen.writes()[0].row, 7);
    EXPECT_EQ(screen.writes()[0].col, 13);
    EXPECT_EQ(screen.writes()[0].count, c.cells_written);
    for (int col = 11; col <= 28; ++col) {
      bool marked = col >= 13 && col < 13 + c.cells_written;
      EXPECT_EQ(screen.attr(7, col), marked ? 0x4F : 0x1E) << col;
      EXPECT_EQ(screen.cell(7, col).ch, 'a' + col - 11);
    }
    EXPECT_EQ(screen.attr(6, 13), 0x1E);
    EXPECT_EQ(window_record(h).cursor_col, 2);
    win_close(h);
  }
}

TEST_F(WindowOutputTest, FillIsClippedToTheTextArea) {
  int h = win_open(0, 0, 9, 39, nullptr, kPlainFramed | kWinShown, 20, 70, 1, ' ');
  // The rectangle is cut to rows 0..19 and columns 60..69, and the call still succeeds.
  EXPECT_EQ(win_fill(h, -3, 60, 30, 100, 0x2E), 0);
  const Window& w = window_record(h);
  EXPECT_EQ(w.cells[19 * 70 + 69].attr, 0x2E);
  EXPECT_EQ(w.cells[0 * 70 + 60].attr, 0x2E);
  EXPECT_EQ(w.cells[0 * 70 + 59].attr, 0x1E);
  // For a fill, -1 means the window's fill attribute; for printing it means the text attribute.
  win_fill(h, 0, 0, 0, 1, -1);
  EXPECT_EQ(w.cells[0].attr, w.fill_attr);
}

TEST_F(WindowOutputTest, BoxesAndLinesInAWindow) {
  int h = win_open(0, 0, 9, 39, nullptr, kPlainFramed | kWinShown, 0, 0, 1, ' ');
  EXPECT_EQ(win_box(0, 0, 2, 4, kFrameSingle, -1), 0);
  EXPECT_EQ(text_row(h, 0, 0, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(text_row(h, 1, 0, 5), "\xB3   \xB3");
  EXPECT_EQ(text_row(h, 2, 0, 5), "\xC0\xC4\xC4\xC4\xD9");
  // Corners first, then the rows, then the sides: the cursor ends after the last side character.
  EXPECT_EQ(window_record(h).cursor_row, 1);
  EXPECT_EQ(window_record(h).cursor_col, 5);
  // A box of one row becomes a plain horizontal line without corners, and one of a single column,
  // as below, a vertical line.
  win_box(4, 1, 4, 3, kFrameDouble, 0x4F);
  EXPECT_EQ(text_row(h, 4, 0, 5), " \xCD\xCD\xCD ");
  EXPECT_EQ(window_record(h).cells[4 * window_record(h).cols + 1].attr, 0x4F);
  win_box(5, 6, 7, 6, kFrameSingleDouble, -1);
  for (int r = 5; r <= 7; ++r) EXPECT_EQ(text_row(h, r, 6, 1), "\xB3");
  EXPECT_EQ(window_record(h).cursor_row, 7);
  EXPECT_EQ(window_record(h).cursor_col, 7);
  EXPECT_EQ(screen.text(1, 1, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(win_box(0, 0, 1, 1, 3, -1), -1);
}

TEST_F(WindowOutputTest, ClearingAWindow) {
  int h = win_open(0, 0, 9, 39, nullptr, kPlainFramed | kWinShown, 0, 0, 1, ' ');
  win_print_at(2, 0, "keep this");
  win_goto(2, 5);
  // Clearing includes the cursor cell. Text column 5 is screen column 6 because of the frame, so
  // the space at screen column 5 keeps its attribute.
  win_clear_eol_attr(0x2F);
  EXPECT_EQ(text_row(h, 2, 0, 9), "keep     ");
  EXPECT_EQ(screen.attr(3, 6), 0x2F);
  EXPECT_EQ(screen.attr(3, 38), 0x2F);
  EXPECT_EQ(screen.attr(3, 5), 0x1E);
  win_clear_attr(0x30);
  EXPECT_EQ(text_row(h, 2, 0, 9), "         ");
  EXPECT_EQ(screen.attr(5, 20), 0x30);
  EXPECT_EQ(window_record(h).cursor_col, 0);
  // Without an attribute the window's own is used again; 0x30 from the call before is not
  // remembered.
  win_clear();
  EXPECT_EQ(screen.attr(5, 20), 0x1E);
}

TEST_F(WindowOutputTest, DirectOutputGoesToTheScreenOnly) {
  int h = win_open(10, 0, 24, 79, nullptr, kPlainFramed | kWinShown, 0, 0, 1, ' ');
  direct_output = 1;
  win_print_at(24, 75, "Status");  // runs off the last row onto row 0
  EXPECT_EQ(screen.text(24, 75, 5), "Statu");
  EXPECT_EQ(screen.text(0, 0, 1), "s");
  EXPECT_EQ(screen.attr(24, 75), video_state.direct_text_attr);
  EXPECT_EQ(screen_image_at(24, 75).ch, 0xCD);  // the image still holds the frame
  EXPECT_EQ(screen.cursor_row(), 0);
  EXPECT_EQ(screen.cursor_col(), 1);
  win_goto(24, 77);
  win_clear_eol();
  EXPECT_EQ(screen.text(24, 75, 5), "St   ");
  win_cursor(1);
  EXPECT_EQ(screen.cursor_row(), 24);
  EXPECT_EQ(screen.cursor_col(), 77);
  win_cursor(0);
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_col(), 81);
  // Output that names a window still goes into it.
  win_print_in(h, 0, 0, "in");
  EXPECT_EQ(screen.text(11, 1, 2), "in");
  EXPECT_EQ(screen.attr(11, 1), video_state.direct_text_attr);

  // A flush of the window's rectangle covers the direct writes again.
  direct_output = 0;
  win_hide(h);
  win_show(h);
  EXPECT_EQ(screen.text(24, 75, 5), image_text(24, 75, 5));
  EXPECT_EQ(screen.text(0, 0, 1), "s");  // outside every window: nothing writes over it
  win_cursor(1);
  EXPECT_EQ(screen.cursor_row(), 25);  // window output: stays parked
}

TEST_F(WindowOutputTest, ClearingTheScreenOnTheDirectPath) {
  // No window is open, so output takes the direct path without direct_output being set.
  win_print_at(3, 3, "old");
  video_state.screen_attr = 0x17;
  win_clear();
  EXPECT_EQ(screen.cell(3, 3), (Cell{' ', 0x17}));
  EXPECT_EQ(screen.cursor_row(), 0);
  EXPECT_EQ(screen.cursor_col(), 0);
  win_print_at(0, 0, "new");
  EXPECT_EQ(screen.text(0, 0, 3), "new");
}

TEST_F(WindowOutputTest, PrintingIntoAnotherWindowLeavesTheCurrentOneAlone) {
  int a = win_open(0, 0, 9, 39, nullptr, kPlainFramed | kWinShown, 0, 0, 1, ' ');
  int b = win_open(0, 40, 9, 79, nullptr, kPlainFramed | kWinShown, 0, 0, 2, ' ');
  win_goto(3, 3);
  // The -1 resolves to a's text attribute, not that of the current window b.
  win_print_in_attr(a, 1, 1, "to a", -1);
  EXPECT_EQ(current_window(), b);
  EXPECT_EQ(window_record(b).cursor_row, 3);
  EXPECT_EQ(screen.text(2, 2, 4), "to a");
  EXPECT_EQ(screen.attr(2, 2), window_record(a).text_attr);
}

}  // namespace
