// Tests of what a topic writes into a window: an in-memory screen, the topic's solution and help
// windows opened the way the viewers open them, and the text area read back cell by cell. One
// template serves every topic: TopicWindowTest<the topic's fixture, its module>.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "shell/program.h"
#include "shell/screen.h"
#include "shell/shell.h"
#include "shell/text_screen.h"
#include "shell/viewers.h"
#include "textwin/textwin.h"

// Text at a place of a text area; reverse marks the black-on-grey labels.
struct Item {
  int row, col;
  std::string text;
  bool reverse = false;
};

// The items of a list followed by more: a shared part of a text area and what varies.
inline std::vector<Item> with(std::vector<Item> items, const std::vector<Item>& more) {
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// Base is the topic's own fixture (a clean session, a fixed clock); Module its module.
template <typename Base, const TopicModule& (*Module)()>
class TopicWindowTest : public Base {
 protected:
  static const TopicModule& module() { return Module(); }
  void SetUp() override {
    Base::SetUp();
    platform::install_backend(&screen);
    fresh_screen();
  }
  void TearDown() override {
    textwin_reset();
    Base::TearDown();
  }
  static void fresh_screen() {
    textwin_reset();
    reset_text_screen();
    install_shell_screen(&text_screen());
    install_topic(&Module());
    screen_init(0);
  }

  // The worked solution of problem k in the solution window, opened (not shown) and written as
  // the solution screen does at the session's level; returns its text height.
  int draw_solution(int k = 0) {
    install_topic(&Module());
    const SolutionText text = worked_solution(k);
    open_solution_window(text);
    write_solution_text(text);
    handle = current_window();
    return text.rows();
  }
  // The help window of the level as the help viewer opens it (not yet shown).
  HelpWindow open_help(int level) {
    session.level = static_cast<int16_t>(level);
    const HelpWindow help = text_screen().open_help(Module().help, level);
    handle = help.handle;
    return help;
  }

  const Window& window() const { return window_record(handle); }
  std::string row_text(int row) const {
    const Window& w = window();
    std::string s;
    for (int c = 0; c < w.cols; ++c) s.push_back(static_cast<char>(w.cells[row * w.cols + c].ch));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  uint8_t attr(int row, int col) const { return window().cells[row * window().cols + col].attr; }

  // Each row named by the items reads exactly as they put together; every other row is empty
  // when `complete`. Reverse items stand in 0x70, the rest in the window's text attribute.
  void expect_rows(const std::vector<Item>& items, bool complete = true) {
    std::vector<std::string> expected(window().rows);
    std::vector<bool> named(window().rows, false);
    for (const Item& item : items) {
      std::string& line = expected[item.row];
      if (line.size() < item.col + item.text.size()) line.resize(item.col + item.text.size(), ' ');
      line.replace(item.col, item.text.size(), item.text);
      named[item.row] = true;
    }
    for (int r = 0; r < window().rows; ++r) {
      if (!named[r] && !complete) continue;
      std::string line = expected[r];
      line = line.substr(0, line.find_last_not_of(' ') + 1);
      EXPECT_EQ(row_text(r), line) << "row " << r;
    }
    // The attribute each cell should end with; a later item covers an earlier one.
    std::vector<std::vector<int>> want(window().rows, std::vector<int>(window().cols, -1));
    for (const Item& item : items)
      for (size_t n = 0; n < item.text.size(); ++n)
        want[item.row][item.col + n] =
            item.reverse ? 0x70 : (item.text[n] != ' ' ? static_cast<int>(window().text_attr) : -1);
    for (int r = 0; r < window().rows; ++r)
      for (int c = 0; c < window().cols; ++c)
        if (want[r][c] >= 0) {
          EXPECT_EQ(attr(r, c), want[r][c]) << "row " << r << " col " << c;
        }
  }
  void expect_text_area(const std::vector<Item>& items) { expect_rows(items, true); }

  platform::HeadlessBackend screen;
  int handle = 0;
};
