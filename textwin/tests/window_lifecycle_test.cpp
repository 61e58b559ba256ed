/*
 * Follows windows from opening to closing and checks the record, the current window, the stacking
 * list and the screen at each stage. Opening makes a window current, and its first showing puts it
 * on the stacking list. Hiding takes its cells off the screen but keeps its place in that list;
 * closing removes it and, if it was current, passes the focus to the top of the list. Several
 * tests compare the screen with the library's image of it, because both must agree after every
 * change.
 */
#include <functional>
#include <vector>

#include "textwin_fixture.h"

namespace {

using WindowLifecycleTest = TextwinTest;

struct OpenCase {
  const char* what;
  int top, left, bottom, right;
  uint16_t flags;
  int scheme;
};

TEST_F(WindowLifecycleTest, BadOpensAreRefusedAndChangeNothing) {
  const OpenCase cases[] = {
      {"bottom 25", 0, 0, 25, 79, kPlainFramed, 1},
      {"framed, one row apart", 5, 0, 6, 79, kPlainFramed, 1},
      {"framed, one column apart", 5, 10, 9, 11, kPlainFramed, 1},
      {"right 80", 0, 0, 24, 80, 0, 1},
      {"top -1", -1, 0, 5, 5, 0, 1},
      {"left -1", 0, -1, 5, 5, 0, 1},
      {"upside down", 5, 10, 4, 20, 0, 1},
      {"no such scheme", 5, 10, 9, 20, kPlainFramed, 12},
  };
  for (const OpenCase& c : cases) {
    // kWinShown is added so that an open accepted by mistake would also draw, and the check for an
    // empty write record below would catch it.
    EXPECT_EQ(win_open(c.top, c.left, c.bottom, c.right, "T", c.flags | kWinShown, 0, 0, c.scheme, ' '), -1)
        << c.what;
  }
  EXPECT_EQ(open_count(), 0);
  EXPECT_EQ(current_window(), 0);
  EXPECT_EQ(stacking_count(), 0);
  EXPECT_FALSE(window_record(1).flags & kWinOpen);
  EXPECT_TRUE(screen.writes().empty());
  // The limits themselves are fine: a one-row unframed window on the last row.
  EXPECT_EQ(win_open(24, 0, 24, 79, nullptr, 0, 0, 0, 0, ' '), 1);
}

TEST_F(WindowLifecycleTest, OpenFillsTheRecord) {
  // The text area is never smaller than the interior. Rows 2..8 with a frame leave rows 3..7, so
  // the 3 rows asked for become 5, while the 40 columns asked for exceed the 16 inside the frame
  // and are kept.
  int h = win_open(2, 3, 8, 20, "T", kPlainFramed, 3, 40, -1, '.');  // rows below the interior: 5 rows
  const Window& w = window_record(h);
  EXPECT_EQ(w.flags, kPlainFramed | kWinOpen);
  EXPECT_EQ(w.rows, 5);
  EXPECT_EQ(w.cols, 40);
  // Scheme -1 lets the handle choose the colours, by its last decimal digit.
  EXPECT_EQ(w.fill_attr, color_schemes[h % 10].fill);
  // The scheme lists alternate before highlight; the record keeps each under its own name.
  EXPECT_EQ(w.highlight_attr, color_schemes[h % 10].highlight);
  EXPECT_EQ(w.alternate_attr, color_schemes[h % 10].alternate);
  EXPECT_NE(w.highlight_attr, w.alternate_attr);
  // Index 5 * 40 - 1 is the last cell of the text area, so the fill must cover the part outside
  // the view as well.
  EXPECT_EQ(w.cells[5 * 40 - 1], (Cell{'.', static_cast<uint8_t>(w.fill_attr)}));
  EXPECT_EQ(current_window(), h);
  EXPECT_EQ(stacking_count(), 0);  // not shown yet
}

TEST_F(WindowLifecycleTest, TheFiftyFirstWindowIsRefused) {
  for (int i = 1; i <= kMaxWindows; ++i) ASSERT_EQ(win_open(0, 0, 2, 2, nullptr, 0, 0, 0, 0, ' '), i);
  EXPECT_EQ(win_open(0, 0, 2, 2, nullptr, 0, 0, 0, 0, ' '), -1);
  EXPECT_EQ(open_count(), kMaxWindows);
  EXPECT_EQ(current_window(), kMaxWindows);
  // A freed slot is handed out again, lowest first.
  win_close(7);
  win_close(3);
  EXPECT_EQ(win_open(0, 0, 2, 2, nullptr, 0, 0, 0, 0, ' '), 3);
}

TEST_F(WindowLifecycleTest, OperationsOnWindowsThatAreNotOpenAreRefused) {
  int open = win_open(0, 0, 9, 39, nullptr, kPlainFramed | kWinShown, 0, 0, 1, ' ');
  int closed = win_open(0, 40, 9, 79, nullptr, kPlainFramed | kWinShown, 0, 0, 2, ' ');
  win_close(closed);
  screen.writes().clear();
  // The extra arguments are ones an open window would accept, which leaves the handle as the
  // reason for each refusal.
  const std::vector<std::function<int16_t(int)>> operations = {
      win_show, win_hide, win_close,
      [](int h) { return win_set_attr(h, 0x70, 3); },
      [](int h) { return win_fill(h, 0, 0, 1, 1, -1); },
      [](int h) { return win_scroll(h, kScrollDown, 1); },
  };
  // These are a handle that was valid until its window closed, one not opened yet, and three
  // outside 1..kMaxWindows.
  for (int handle : {closed, 5, 0, -1, kMaxWindows + 1})
    for (const auto& operation : operations) EXPECT_EQ(operation(handle), -1) << "handle " << handle;
  // Printing returns nothing, so its refusal shows only in the empty write record.
  win_print_in(closed, 0, 0, "x");
  EXPECT_TRUE(screen.writes().empty());
  EXPECT_EQ(open_count(), 1);
  EXPECT_EQ(current_window(), open);
  EXPECT_EQ(stacking_count(), 1);
  EXPECT_EQ(stacking_at(1), open);
}

TEST_F(WindowLifecycleTest, AHiddenWindowReturnsUnderWindowsOpenedLater) {
  int a = win_open(2, 2, 10, 30, nullptr, kPlainFramed | kWinShown, 0, 0, 1, 'a');
  int b = win_open(5, 20, 12, 50, nullptr, kPlainFramed | kWinShown, 0, 0, 2, 'b');
  EXPECT_EQ(win_hide(a), 0);
  EXPECT_EQ(screen.cell(4, 10).ch, ' ');  // a's cells gone, background back
  int c = win_open(6, 25, 14, 60, nullptr, kPlainFramed | kWinShown, 0, 0, 3, 'c');
  EXPECT_EQ(win_show(a), 0);
  EXPECT_EQ(win_show(a), 0);  // already shown: nothing
  ASSERT_EQ(stacking_count(), 3);
  EXPECT_EQ(stacking_at(1), a);
  EXPECT_EQ(stacking_at(2), b);
  EXPECT_EQ(stacking_at(3), c);
  EXPECT_EQ(screen.cell(4, 10).ch, 'a');
  EXPECT_EQ(screen.cell(7, 22).ch, 'b');  // inside a's interior too, but b lies above
  EXPECT_EQ(screen.cell(8, 29).ch, 'c');
  EXPECT_TRUE(screen_matches_image());
  // Hiding one in the middle keeps the others' order and content.
  win_hide(b);
  EXPECT_EQ(screen.cell(7, 22).ch, 'a');
  // The count stays at 3 because b, though hidden, keeps its place between a and c.
  EXPECT_EQ(stacking_count(), 3);
}

TEST_F(WindowLifecycleTest, ClosingRestoresExactlyWhatWasBelow) {
  screen_init(0);
  int a = win_open(3, 5, 15, 60, "Below", kPlainFramed | kWinShown, 0, 0, 2, ' ');
  win_print_at_attr(1, 1, "attributes matter", 0x1E);
  win_print_at_attr(6, 30, "and so do the edges", 0x4F);
  std::vector<Cell> before;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) before.push_back(screen.cell(r, c));

  // The two flag sets take the window off the screen in different orders, row by row and ring by
  // ring, and both must restore the same cells.
  for (uint16_t flags : {kPlainFramed, kRingsSingle}) {
    int b = win_open(1, 30, 20, 75, "Over", flags, 0, 0, 6, ' ');
    // The window is current although not shown yet, so the text goes into its cells and appears
    // with win_show. Text cell (2, 2) lands on the screen at 1 + 1 + 2 = 4 and 30 + 1 + 2 = 33,
    // the 1 in the middle being the frame.
    win_print_at(2, 2, "hello");
    win_show(b);
    ASSERT_EQ(screen.cell(4, 33).ch, 'h');
    EXPECT_EQ(win_close(b), 0);
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) {
        ASSERT_EQ(screen.cell(r, c), before[r * 80 + c]) << r << "," << c;
        // The image is compared too: a wrong cell there could stay unnoticed until a later redraw
        // copied it to the screen.
        ASSERT_EQ(screen_image_at(r, c), before[r * 80 + c]) << r << "," << c;
      }
    EXPECT_EQ(current_window(), a);
  }
}

TEST_F(WindowLifecycleTest, ClosingTheCurrentWindowHandsOverToTheTopOne) {
  int a = win_open(0, 0, 9, 39, nullptr, kPlainFramed | kWinShown, 0, 0, 1, ' ');
  win_goto(3, 4);
  int b = win_open(0, 40, 9, 79, nullptr, kPlainFramed | kWinShown, 0, 0, 2, ' ');
  int c = win_open(5, 20, 15, 60, nullptr, kPlainFramed | kWinShown, 0, 0, 3, ' ');
  win_close(c);
  EXPECT_EQ(current_window(), b);  // the top of a, b
  win_putc('B', -1);
  // The new window's cursor starts at (0, 0), so the character sits in its first cell.
  EXPECT_EQ(window_record(b).cells[0].ch, 'B');
  win_close(a);  // not current: b stays current
  EXPECT_EQ(current_window(), b);

  win_close(b);
  EXPECT_EQ(open_count(), 0);
  // Now the direct path: the cell goes to the screen at the direct position, not into the image.
  win_goto(20, 70);
  win_putc('D', 0x1E);
  EXPECT_EQ(screen.cell(20, 70), (Cell{'D', 0x1E}));
  EXPECT_EQ(screen_image_at(20, 70).ch, ' ');
  EXPECT_EQ(screen.cursor_row(), 20);
  EXPECT_EQ(screen.cursor_col(), 71);
}

TEST_F(WindowLifecycleTest, AHiddenWindowHandedTheFocusStaysOffTheScreen) {
  int hidden = win_open(2, 2, 10, 30, nullptr, kPlainFramed | kWinShown, 0, 0, 1, 'h');
  win_hide(hidden);
  int top = win_open(12, 40, 20, 70, nullptr, kPlainFramed | kWinShown, 0, 0, 2, ' ');
  win_close(top);
  // The hidden window is the one left on the stacking list, so it gets the focus, but becoming
  // current must not draw it.
  EXPECT_EQ(current_window(), hidden);
  EXPECT_EQ(screen.cell(5, 10).ch, ' ');
  EXPECT_TRUE(screen_matches_image());
  // Closed while hidden, it leaves nothing behind either.
  win_close(hidden);
  EXPECT_EQ(screen.cell(5, 10).ch, ' ');
  EXPECT_EQ(screen.cell(2, 2).ch, ' ');
}

TEST_F(WindowLifecycleTest, ANewCurrentWindowTakesOverTheDirectPosition) {
  win_open(0, 0, 9, 39, nullptr, kPlainFramed | kWinShown, 0, 0, 1, ' ');
  win_goto(3, 4);
  int b = win_open(12, 0, 20, 39, nullptr, kPlainFramed | kWinShown, 0, 0, 2, ' ');
  win_goto(1, 1);
  win_close(b);
  // Closing b makes the first window current again, and its cursor (3, 4) becomes the direct
  // position. Direct output reads it as screen coordinates, so the x lands at (3, 4) and not at
  // (4, 5), where the framed window would show that text cell.
  direct_output = 1;
  win_putc('x', 0x07);
  EXPECT_EQ(screen.cell(3, 4).ch, 'x');
}

TEST_F(WindowLifecycleTest, ACoveredCellReachesTheScreenWhenTheCoverGoes) {
  int a = win_open(2, 2, 12, 40, nullptr, kPlainFramed | kWinShown, 0, 0, 1, ' ');
  int b = win_open(5, 10, 15, 50, nullptr, kPlainFramed | kWinShown, 0, 0, 2, ' ');
  screen.writes().clear();
  win_print_in(a, 5, 12, "hid");  // screen (8, 15): inside b
  win_print_in(a, 1, 1, "out");   // screen (4, 4): uncovered, one cell each
  // The text is kept in the window's own cells even while covered. The image holds just what is
  // visible, so it must not show the text until b goes.
  EXPECT_EQ(window_record(a).cells[5 * window_record(a).cols + 12].ch, 'h');
  EXPECT_NE(screen.cell(8, 15).ch, 'h');
  EXPECT_NE(screen_image_at(8, 15).ch, 'h');
  EXPECT_EQ(screen.text(4, 4, 3), "out");
  // The three covered characters cause no write at all; the three uncovered ones cause one each.
  EXPECT_EQ(screen.writes().size(), 3u);
  EXPECT_EQ(current_window(), b);
  win_close(b);
  EXPECT_EQ(screen.text(8, 15, 3), "hid");
}

TEST_F(WindowLifecycleTest, CloseAllClosesTheStackedWindowsAndShowsTheCursor) {
  win_open(0, 0, 9, 39, nullptr, kRingsSingle | kWinShown, 0, 0, 1, ' ');
  int hidden = win_open(0, 40, 9, 79, nullptr, kPlainFramed | kWinShown, 0, 0, 2, ' ');
  win_hide(hidden);
  // A window that was never shown is not on the stacking list, which is what win_close_all works
  // through, so it stays open. The hidden one above was shown once and is closed.
  int never_shown = win_open(10, 0, 20, 79, nullptr, kPlainFramed, 0, 0, 3, ' ');
  win_close_all();
  EXPECT_EQ(stacking_count(), 0);
  EXPECT_EQ(open_count(), 1);
  EXPECT_TRUE(window_record(never_shown).flags & kWinOpen);
  EXPECT_EQ(screen.cursor_row(), 23);
  EXPECT_EQ(screen.cursor_col(), 0);
  EXPECT_TRUE(screen.cursor_visible());
}

}  // namespace
