// Every test starts from a fresh library on an in-memory screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "textwin/textwin.h"

class TextwinTest : public ::testing::Test {
 protected:
  explicit TextwinTest(int adapter = platform::kAdapterColour) : screen(adapter) {}
  void SetUp() override {
    platform::install_backend(&screen);
    textwin_reset();
  }
  void TearDown() override { textwin_reset(); }

  // The composed image's characters of one row segment.
  static std::string image_text(int row, int col, int length) {
    std::string s;
    for (int c = col; c < col + length; ++c) s.push_back(static_cast<char>(screen_image_at(row, c).ch));
    return s;
  }
  // Whether the screen shows exactly the composed image.
  bool screen_matches_image() const {
    for (int r = 0; r < platform::kScreenRows; ++r)
      for (int c = 0; c < platform::kScreenCols; ++c)
        if (!(screen.cell(r, c) == screen_image_at(r, c))) return false;
    return true;
  }

  platform::HeadlessBackend screen;
};

// Window flags the programs use.
inline constexpr uint16_t kPlainFramed = 0x0042;   // style 2, bordered
inline constexpr uint16_t kRingsSingle = 0x2022;   // rings, single frame, bordered
