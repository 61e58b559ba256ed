/*
 * Checks what reaches the screen when windows are framed, titled, shown and hidden: frame
 * characters and attributes, title placement, and the order in which cells are written. The first
 * two tests open windows already shown and read cells back from the fixture's screen. The ring
 * test installs a RingLog as the backend instead, which turns writes and pauses into one string
 * per effect. The last test reads the order from the rows of the recorded writes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "textwin_fixture.h"

namespace {

using WindowFrameTest = TextwinTest;

TEST_F(WindowFrameTest, FramesUseTheirStyleAndBorderAttribute) {
  struct Case {
    uint16_t style_bits;
    uint8_t top_left, horizontal, vertical, bottom_right;
  };
  // The style sits in bits 5 and 6 of the flags, so 0x20 selects frame style 1 and 0x40 style 2.
  const Case cases[] = {{0x00, 0xC9, 0xCD, 0xBA, 0xBC}, {0x20, 0xDA, 0xC4, 0xB3, 0xD9}, {0x40, 0xD5, 0xCD, 0xB3, 0xBE}};
  for (const Case& c : cases) {
    int h = win_open(2, 2, 6, 12, nullptr, kWinBordered | kWinShown | c.style_bits, 0, 0, 3, ' ');
    EXPECT_EQ(screen.cell(2, 2), (Cell{c.top_left, 0x1F}));
    EXPECT_EQ(screen.cell(2, 7).ch, c.horizontal);
    EXPECT_EQ(screen.cell(6, 7).ch, c.horizontal);
    EXPECT_EQ(screen.cell(4, 2).ch, c.vertical);
    EXPECT_EQ(screen.cell(4, 12).ch, c.vertical);
    EXPECT_EQ(screen.cell(6, 12).ch, c.bottom_right);
    EXPECT_EQ(screen.cell(4, 7), (Cell{' ', 0x0B}));  // interior in the fill attribute
    win_close(h);
  }
}

TEST_F(WindowFrameTest, TitlesAreCentredAndCutToTheFrame) {
  struct Case {
    int left, right;
    const char* title;
    int first_col;
    std::string shown;
  };
  const Case cases[] = {
      {0, 79, "ABCDEFGHIJKLMNOPQRSTUVWX", 27, "ABCDEFGHIJKLMNOPQRSTUVWX"},  // 24 characters: 27..50
      {10, 19, "ABCDEFGHIJKL", 11, "ABCDEFG"},    // D = 9, odd: cut to D - 2
      {10, 20, "ABCDEFGHIJKL", 11, "ABCDEFGHI"},  // D = 10, even: cut to D - 1
      {10, 12, "AB", 11, "A"},                     // would start on the corner; stops before the right one
      {30, 50, "", 0, ""},
  };
  for (const Case& c : cases) {
    int h = win_open(0, c.left, 5, c.right, c.title, kPlainFramed | kWinShown, 0, 0, 6, ' ');
    std::string top = screen.text(0, c.left, c.right - c.left + 1);
    // The expected row starts as a bare top edge and the title is laid over it. Columns 10..19
    // give 10 characters: "ABCDEFG" replaces indexes 1 to 7, which leaves index 8 as edge and
    // index 9 as the corner. With an empty title the edge must be unbroken.
    std::string expected(c.right - c.left + 1, '\xCD');
    expected.front() = '\xD5';
    expected.back() = '\xB8';
    if (!c.shown.empty()) expected.replace(c.first_col - c.left, c.shown.size(), c.shown);
    EXPECT_EQ(top, expected) << c.title;
    if (!c.shown.empty()) {
      EXPECT_EQ(screen.attr(0, c.first_col), 0x4F);
      EXPECT_EQ(screen.attr(0, c.first_col - 1), 0x74);
    }
    win_close(h);
  }
}

// Logs writes and pauses in one sequence, each write named by the ring of its first cell.
class RingLog : public platform::HeadlessBackend {
 public:
  void write_cells(int row, int col, const Cell* cells, int count) override {
    HeadlessBackend::write_cells(row, col, cells, count);
    // Ring 0 is the frame, and each ring inward is one row and two columns thick, hence the halved
    // column distances. In the rectangle {5, 10, 14, 49} a write starting at (7, 14) gives min(2,
    // 7, 2, 17) = 2.
    int k = std::min({row - rect.top, rect.bottom - row, (col - rect.left) / 2, (rect.right - col) / 2});
    std::string event = std::to_string(k);
    if (log.empty() || log.back() != event) log.push_back(event);  // one entry per ring
  }
  void ring_pause(int rounds) override {
    HeadlessBackend::ring_pause(rounds);
    log.push_back("P");
  }
  struct {
    int top, left, bottom, right;
  } rect{};
  std::vector<std::string> log;
};

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& e : v) s += (s.empty() ? "" : " ") + e;
  return s;
}

TEST_F(WindowFrameTest, RingsGrowFromTheCentreAndShrinkFromTheFrame) {
  struct Case {
    int top, left, bottom, right;
    uint16_t flags;
    const char* appear;
    const char* disappear;
    int pause_rounds;
  };
  // The d values fit 2000 - 200 * n, with n half the row count rounded down: 10 rows give 1000 and
  // 25 rows give -400. The pauses expected are d - 1 rounds long.
  const Case cases[] = {
      // 40 x 10: n = 5, d = 1000; ring 5 is empty, so only its pause shows.
      {5, 10, 14, 49, kRingsSingle, "P 4 P 3 P 2 P 1 P 0", "0 P 1 P 2 P 3 P 4 P", 999},
      // 4 x 3: n = 1, d = 1800; appearing counts min(4, 3) = 3 rings, all empty but the frame.
      {5, 10, 7, 13, kRingsSingle, "P P P 0", "0 P", 1799},
      // A single row: ring 0 only, no pause.
      {3, 0, 3, 79, kWinRings, "0", "0", 0},
      // 80 x 25: n = 12, d = -400: no pauses at all.
      {0, 0, 24, 79, kRingsSingle, "12 11 10 9 8 7 6 5 4 3 2 1 0", "0 1 2 3 4 5 6 7 8 9 10 11 12", 0},
  };
  for (const Case& c : cases) {
    RingLog rings;
    rings.rect = {c.top, c.left, c.bottom, c.right};
    platform::install_backend(&rings);
    textwin_reset();
    int under = win_open(0, 0, 24, 79, nullptr, 0, 0, 0, 5, '#');
    win_show(under);
    // Showing the backdrop was logged too, and its ring numbers mean nothing against this case's
    // rectangle.
    rings.log.clear();
    int h = win_open(c.top, c.left, c.bottom, c.right, "Title", c.flags, 0, 0, 2, ' ');
    win_show(h);
    EXPECT_EQ(joined(rings.log), c.appear) << c.top << "," << c.left;
    for (int rounds : rings.ring_pauses()) EXPECT_EQ(rounds, c.pause_rounds);
    rings.log.clear();
    win_hide(h);
    EXPECT_EQ(joined(rings.log), c.disappear) << c.top << "," << c.left;
    for (int r = 0; r < 25; ++r)
      for (int col = 0; col < 80; ++col) ASSERT_EQ(rings.cell(r, col), screen_image_at(r, col)) << r << "," << col;
    EXPECT_EQ(rings.cell(c.top, c.left).ch, '#');
    textwin_reset();
  }
  // Each RingLog ends with its loop iteration, so the fixture's own screen has to be the backend
  // again once the loop is done.
  platform::install_backend(&screen);
}

TEST_F(WindowFrameTest, PlainWindowsAppearTopDownAndLeaveBottomUp) {
  int h = win_open(4, 0, 7, 20, nullptr, kPlainFramed, 0, 0, 1, ' ');
  // Reading also empties the record, so each call reports the rows written since the call before.
  // The first result therefore also proves that opening the hidden window wrote nothing.
  auto rows_written = [this] {
    std::vector<int> rows;
    for (const auto& w : screen.writes()) rows.push_back(w.row);
    screen.writes().clear();
    return rows;
  };
  win_show(h);
  EXPECT_EQ(rows_written(), (std::vector<int>{4, 5, 6, 7}));
  win_hide(h);
  EXPECT_EQ(rows_written(), (std::vector<int>{7, 6, 5, 4}));
  EXPECT_TRUE(screen.ring_pauses().empty());
}

}  // namespace
