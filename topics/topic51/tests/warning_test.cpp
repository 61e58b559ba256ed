// The warning before a problem is solved together, in a graphics window over the set screen.
#include <gtest/gtest.h>

#include "platform/headless/headless_graphics.h"
#include "platform/keycodes.h"
#include "shell/graphics_screen.h"
#include "shell/prompts.h"
#include "shell/shell.h"
#include "topics/topic51/topic.h"

namespace {

using namespace topic51;

// Two keys must give two saved texts: the warning stays up after Esc, which beeps, and closes on
// Enter.
TEST(GraphingWarning, OnlyEnterClosesItAndTheScreenUnderItComesBack) {
  gd_reset();
  platform::HeadlessGraphics output{gd_frame_buffer()};
  gr_install_output(&output);
  install_shell_screen(&graphics_screen());
  install_topic(&topic51_module());
  graphics_screen().start();
  session.student_name = "Ann";
  graphics_screen().open_window(ShellWindow::set, Rect{0, 0, 23, 79}, topic51_module().title());
  // A copy by value, taken once the set window is drawn and before the warning opens; the loop at
  // the end compares the restored screen with it pixel by pixel.
  const platform::FrameBuffer before = gd_frame_buffer();
  std::vector<std::string> seen;
  output.set_before_key([&](int) { seen.push_back(output.screen_text()); });
  output.push_keys({key::kEsc, key::kEnter});
  show_frank_warning();
  ASSERT_EQ(seen.size(), 2u);
  // Lines 1, 3, 5 and 7 from column 2 of the window at rows 7..17, columns 8..71.
  auto at = [&](int r, const std::string& text) {
    return seen[0].substr(static_cast<size_t>(r) * 81 + 11, text.size()) == text;
  };
  EXPECT_TRUE(at(9, "Frankly, Ann, I am not satisfied with the work done,")) << seen[0];
  EXPECT_TRUE(at(11, "although you have corrected most of the problems."));
  EXPECT_TRUE(at(13, "Let us solve one of your problems together."));
  EXPECT_TRUE(at(15, "Press [Enter] key, please."));
  EXPECT_EQ(output.beeps(), 1) << "Esc";
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(gd_frame_buffer().at(x, y), before.at(x, y)) << x << "," << y;
  gr_install_output(nullptr);
  install_shell_screen(nullptr);
}

TEST(GraphingMessage, TheLongestPraiseLineIsReadWhole) {
  gd_reset();
  platform::HeadlessGraphics output{gd_frame_buffer()};
  gr_install_output(&output);
  install_shell_screen(&graphics_screen());
  install_topic(&topic51_module());
  graphics_screen().start();
  // Group 4, phrase 0, with a ten-letter name: 78 characters.
  const std::string line = std::string(phrase_table[4][0]) + "Alexandrin. Try these problems again.";
  // The text added after the phrase has 37 characters, so the phrase must have 41; a phrase of
  // another length fails here before the screen is looked at.
  ASSERT_EQ(line.size(), 78u);
  open_message(line, "Press Enter when ready. F1 - Help.");
  // From cell 3, where an ordinary line starts, 78 characters would run to cell 80, past the last
  // cell 79; from cell 1 they end at 78.
  EXPECT_EQ(output.row_text(22).substr(1, 78), line);
  EXPECT_EQ(output.row_text(23).substr(1, 34), "Press Enter when ready. F1 - Help.");
  open_message("Great, Ann!", "Press Enter to continue...");
  EXPECT_EQ(output.row_text(22).substr(3, 11), "Great, Ann!") << "an ordinary line from column 1 of the box";
  graphics_screen().close_window(ShellWindow::message);
  gr_install_output(nullptr);
  install_shell_screen(nullptr);
}

}  // namespace
