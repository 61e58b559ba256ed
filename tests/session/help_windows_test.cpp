// The help window of every text-mode program of the registry at every level, opened as the help
// viewer opens it: on the screen, not yet shown, scrolled to its top, a whole number of pages
// high, every line of its text inside the text area, and "end..." on its last row.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "shell/program.h"
#include "shell/text_screen.h"
#include "textwin/textwin.h"
#include "topics/programs.h"

namespace {

class HelpWindows : public ::testing::TestWithParam<TopicProgram> {
 protected:
  void SetUp() override {
    platform::install_backend(&backend_);
    textwin_reset();
    reset_shell_state();
    screen_init(0);
  }
  void TearDown() override { textwin_reset(); }
  platform::HeadlessBackend backend_;
};

TEST_P(HelpWindows, EveryLevelsTextFitsItsWindow) {
  const TopicModule& m = GetParam().module();
  const HelpText& help = m.help;
  EXPECT_GE(help.window.top, 0);
  EXPECT_GE(help.window.left, 0);
  EXPECT_LE(help.window.bottom, 23) << "above the status line";
  EXPECT_LE(help.window.right, 79);
  EXPECT_GT(help.page, 0);
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    textwin_reset();
    screen_init(0);
    const HelpWindow opened = text_screen().open_help(help, level);
    ASSERT_GT(opened.handle, 0) << "the window opens";
    const Window& w = window_record(opened.handle);
    EXPECT_EQ(w.flags & kWinShown, 0) << "the viewer shows it";
    EXPECT_EQ(w.view_row, 0) << "scrolled to the top";
    EXPECT_STREQ(w.title, help.title);
    EXPECT_EQ(opened.page, help.page);
    EXPECT_EQ(opened.height, help.rows.at(level));
    EXPECT_EQ(w.rows, help.rows.at(level));
    EXPECT_EQ(opened.height % opened.page, 0) << "whole pages";
    int last_row = -1;
    for (const TextLine& line : help.texts.at(level)) {
      EXPECT_LT(line.row, w.rows) << line.text;
      EXPECT_LE(line.col + static_cast<int>(line.text.size()), w.cols) << line.text;
      last_row = std::max(last_row, line.row);
    }
    EXPECT_EQ(last_row, w.rows - 1) << "the text reaches its last row";
    std::string last;
    for (int c = 0; c < w.cols; ++c) last.push_back(static_cast<char>(w.cells[(w.rows - 1) * w.cols + c].ch));
    EXPECT_NE(last.find("end..."), std::string::npos) << last;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, HelpWindows, ::testing::ValuesIn(text_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

}  // namespace
