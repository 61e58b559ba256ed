// Topic54 tests that draw: an in-memory screen, and windows read back cell by cell.
#pragma once

#include <string>
#include <vector>

#include "cramer_fixture.h"
#include "platform/headless/headless_backend.h"
#include "textwin/textwin.h"
#include "topics/topic54/topic54.h"

// Text at a place of a text area; reverse marks the black-on-grey labels.
struct Item {
  int row, col;
  std::string text;
  bool reverse = false;
};

class WindowTest : public CramerTest {
 protected:
  void SetUp() override {
    CramerTest::SetUp();
    platform::install_backend(&screen);
    textwin_reset();
    screen_init(0);
  }
  void TearDown() override {
    textwin_reset();
    CramerTest::TearDown();
  }

  // The solution of problem 0 in a window opened as the solution screen opens it.
  int draw_solution() {
    const TopicModule& m = topic54_module();
    const int height = m.solution_height(0);
    handle = win_open(9, 3, 9 + 11 + 1, 76, " Step-by-Step Solution: ", 0x2002, height, 70, 10, ' ');
    m.show_solution(0);
    return height;
  }

  const Window& window() const { return window_record(handle); }
  std::string row_text(int row) const {
    const Window& w = window();
    std::string s;
    for (int c = 0; c < w.cols; ++c) s.push_back(static_cast<char>(w.cells[row * w.cols + c].ch));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  uint8_t attr(int row, int col) const { return window().cells[row * window().cols + col].attr; }

  // Every row of the text area reads exactly as the items put together (rows not named are
  // empty); reverse items stand in 0x70, the other characters in the window's text attribute.
  void expect_text_area(const std::vector<Item>& items) {
    std::vector<std::string> expected(window().rows);
    for (const Item& item : items) {
      std::string& line = expected[item.row];
      if (line.size() < item.col + item.text.size()) line.resize(item.col + item.text.size(), ' ');
      line.replace(item.col, item.text.size(), item.text);
    }
    for (int r = 0; r < window().rows; ++r) {
      const std::string line = expected[r].substr(0, expected[r].find_last_not_of(' ') + 1);
      EXPECT_EQ(row_text(r), line) << "row " << r;
    }
    for (const Item& item : items)
      for (size_t n = 0; n < item.text.size(); ++n)
        if (item.reverse || item.text[n] != ' ') {
          EXPECT_EQ(attr(item.row, item.col + static_cast<int>(n)), item.reverse ? 0x70 : window().text_attr)
              << "row " << item.row << " col " << item.col + n;
        }
  }

  platform::HeadlessBackend screen;
  int handle = 0;
};
