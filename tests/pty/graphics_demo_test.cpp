// The graphics demo in a terminal without sixel graphics: the character-cell presenter through
// the terminal machinery of the text programs, watched through a terminal emulator.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/pty/pty_terminal.h"

#ifdef GRAPHICS_DEMO_PATH

namespace {

using pty::PtyTerminal;

constexpr char kSizeMessage[] = "Please make this window at least 80 columns wide and 25 rows high.";

// No ALGEBRA_TUTOR_GRAPHICS: the emulator answers that it has no sixel graphics, so the demo
// must choose cells by itself.
std::unique_ptr<PtyTerminal> start_demo(int rows = 25, int cols = 80, std::vector<std::string> env = {}) {
  pty::Options options;
  options.argv = {GRAPHICS_DEMO_PATH};
  options.rows = rows;
  options.cols = cols;
  options.env.push_back("ALGEBRA_TUTOR_GRAPHICS");
  options.env.insert(options.env.end(), env.begin(), env.end());
  return std::make_unique<PtyTerminal>(options);
}

// User and system CPU time of a process, in clock ticks.
long cpu_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

bool is_braille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }

void expect_terminal_given_back(PtyTerminal& term) {
  termios modes = term.modes();
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_FALSE(term.alternate_screen());
  EXPECT_TRUE(term.cursor_visible());
}

TEST(GraphicsCells, TextIsExactFramesAreBoxesAndTheLinesAreBrailleInTheirColours) {
  auto term = start_demo();
  ASSERT_TRUE(term->wait_for_text("Which point solves both?")) << term->screen_text();
  ASSERT_TRUE(term->wait_idle());
  EXPECT_EQ(term->text(4, 3, 15), "1)  2x + 3y = 6");
  EXPECT_EQ(term->pc_attribute(4, 3), 0x1F);  // white on blue
  EXPECT_EQ(term->text(5, 3, 14), "2)  x - y = -2");
  EXPECT_EQ(term->pc_attribute(5, 3), 0x1E);  // yellow on blue
  EXPECT_EQ(term->text(8, 3, 20), "\xE2\x86\x91\xE2\x86\x93 choose, \xE2\x97\x84\xE2\x94\x98 accept");
  EXPECT_NE(term->row_text(0).find("SOLVING SYSTEMS OF LINEAR EQUATIONS BY GRAPHING"), std::string::npos);
  EXPECT_EQ(term->text(1, 38, 1), "\xE2\x94\x8C");  // the plane window's corner
  EXPECT_EQ(term->text(24, 1, 12), "Enter highli");  // a colour terminal: not monochrome
  // The two lines: braille cells in yellow (14) and bright red (12) on the plane's black.
  bool yellow = false, red = false;
  for (int r = 2; r < 23; ++r) {
    for (int c = 38; c < 78; ++c) {
      pty::CellInfo cell = term->cell(r, c);
      if (!is_braille(cell.ch)) continue;
      int attr = term->pc_attribute(r, c);
      yellow = yellow || attr == 0x0E;
      red = red || attr == 0x0C;
    }
  }
  EXPECT_TRUE(yellow && red) << term->screen_text();

  // Highlighting inverts the row and keeps its text.
  term->press(pty::keys::kEnter);
  EXPECT_EQ(term->text(4, 3, 15), "1)  2x + 3y = 6");
  EXPECT_EQ(term->cell(4, 3).fg, 16);   // black
  EXPECT_EQ(term->cell(4, 3).bg, 227);  // on bright yellow (the PC's, ffff55), the inverse of blue
  // A saved window over the plane, and the plane back when it closes.
  std::string before = term->screen_text();
  term->press(" ");
  ASSERT_TRUE(term->wait_for_text("The lines cross at (0, 2)."));
  term->press(" ");
  EXPECT_EQ(term->screen_text(), before);

  term->press(pty::keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  expect_terminal_given_back(*term);
}

TEST(GraphicsCells, WithoutColoursTheDriverReportsAMonochromeScreen) {
  auto term = start_demo(25, 80, {"NO_COLOR=1"});
  ASSERT_TRUE(term->wait_for_text("Monochrome. Enter highlights")) << term->screen_text();
  EXPECT_EQ(term->text(4, 3, 15), "1)  2x + 3y = 6");
  term->press(pty::keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
}

TEST(GraphicsCells, TooSmallATerminalShowsTheSizeMessageUntilItGrows) {
  auto term = start_demo(20, 70);
  ASSERT_TRUE(term->wait_for_text("Please make this window")) << term->screen_text();
  term->resize(25, 80);
  ASSERT_TRUE(term->wait_for_text("Which point solves both?")) << term->screen_text();
  EXPECT_FALSE(term->contains(kSizeMessage));
  term->resize(24, 80);
  ASSERT_TRUE(term->wait_for_text("Please make this window"));
  term->resize(30, 100);
  ASSERT_TRUE(term->wait_for_text("Which point solves both?"));
  term->send_signal(SIGTERM);
  EXPECT_EQ(term->wait_exit(), 0);
  expect_terminal_given_back(*term);
}

TEST(GraphicsCells, AHangupEndsItAndAnIdleDemoUsesNoCpu) {
  auto term = start_demo();
  ASSERT_TRUE(term->wait_for_text("Which point solves both?"));
  ASSERT_TRUE(term->wait_idle());
  long before = cpu_ticks(term->pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LE(cpu_ticks(term->pid()) - before, 2);  // waiting for a key costs nothing
  term->send_signal(SIGHUP);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(pty::wait_for_no_processes_in_group(term->pid()), 0);
}

}  // namespace

#endif
