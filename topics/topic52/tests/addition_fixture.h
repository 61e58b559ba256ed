// Solutions and help drawn into real windows on an in-memory screen, and systems posed with
// chosen coefficients and letters.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "shell/arith.h"
#include "shell/screen.h"
#include "shell/text_screen.h"
#include "shell/viewers.h"
#include "textwin/textwin.h"
#include "topics/shared/systems.h"
#include "topics/topic52/topic.h"

class AdditionScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::install_backend(&backend);
    textwin_reset();
    reset_text_screen();
    install_shell_screen(&text_screen());
    install_topic(&topic52_module());
    screen_init(0);
    session = SessionState{};
    session.level = 1;
  }
  void TearDown() override { textwin_reset(); }

 public:
  // Problem k becomes a1 L0 + b1 L1 = c1, a2 L0 + b2 L1 = c2 with the letters of `pair`, its
  // choices and equation lines made as the generator makes them.
  static void pose(int k, int level, int a1, int b1, int c1, int a2, int b2, int c2, int pair = 0,
                   SystemKind kind = kUniqueSystem) {
    session.level = static_cast<int16_t>(level);
    SystemProblem& s = systems[k];
    const int values[2][3] = {{a1, b1, c1}, {a2, b2, c2}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) s.coefficients[r][c] = static_cast<int16_t>(values[r][c]);
    s.kind = kind;
    // The pair is the first thing drawn after the coefficients: try seeds until it is ours.
    for (uint16_t start = 1;; start += 2) {
      seed = start;
      finish_system(k);
      if (s.pair_index == pair) return;
    }
  }

  // Opens the solution window as the solution screen does and writes problem k into it.
  int draw_solution(int k) {
    const SolutionText text = worked_solution(k);
    open_solution_window(text);
    write_solution_text(text);
    return current_window();
  }

  // What stands in a window's text area.
  static std::string text(int h, int row, int col, int length) {
    const Window& w = window_record(h);
    std::string s;
    for (int c = col; c < col + length && c < w.cols; ++c)
      s.push_back(static_cast<char>(w.cells[row * w.cols + c].ch));
    return s;
  }
  static std::string row_text(int h, int row) {  // without trailing blanks
    std::string s = text(h, row, 0, window_record(h).cols);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  static int attr(int h, int row, int col) {
    const Window& w = window_record(h);
    return w.cells[row * w.cols + col].attr;
  }
  // Whether text stands at (row, col) in the attribute given.
  static ::testing::AssertionResult shows(int h, int row, int col, const std::string& expected, int attribute) {
    const std::string got = text(h, row, col, static_cast<int>(expected.size()));
    if (got != expected)
      return ::testing::AssertionFailure() << "row " << row << " col " << col << ": \"" << got << "\"";
    for (size_t i = 0; i < expected.size(); ++i)
      if (attr(h, row, col + static_cast<int>(i)) != attribute)
        return ::testing::AssertionFailure() << "row " << row << " col " << col + i << " attribute "
                                             << attr(h, row, col + static_cast<int>(i));
    return ::testing::AssertionSuccess();
  }
  static int plain(int h) { return window_record(h).text_attr; }

  static void use_monochrome_palette() {
    palette::BROWN = 7;
    palette::BACKGROUND = 0;
  }

  platform::HeadlessBackend backend;
};
