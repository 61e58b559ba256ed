// The window demo on the real terminal back end, watched through a terminal emulator: glyphs,
// colours, closing and scrolling, resizes, signals and giving the terminal back.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "tests/pty/pty_terminal.h"

#ifdef WINDOW_DEMO_PATH

namespace {

using pty::PtyTerminal;
namespace keys = pty::keys;

// The demo's layout: four windows and a status line.
constexpr char kScrollTitle[] = "Scrolling text, plain frame";
constexpr char kStatusText[] = "Esc: quit";
constexpr char kSizeMessage[] = "Please make this window at least 80 columns wide and 25 rows high.";

std::unique_ptr<PtyTerminal> start_demo(int rows = 25, int cols = 80, std::vector<std::string> env = {}) {
  pty::Options options;
  options.argv = {WINDOW_DEMO_PATH};
  options.rows = rows;
  options.cols = cols;
  options.env.insert(options.env.end(), env.begin(), env.end());
  return std::make_unique<PtyTerminal>(options);
}

// Waits until the demo has drawn everything and gone idle.
void wait_until_drawn(PtyTerminal& term) {
  ASSERT_TRUE(term.wait_for_text(kStatusText)) << term.screen_text();
  ASSERT_TRUE(term.wait_for_text(kScrollTitle)) << term.screen_text();
  term.wait_idle();
}

void expect_terminal_given_back(PtyTerminal& term) {
  termios modes = term.modes();
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ISIG);
  EXPECT_FALSE(term.alternate_screen());
  EXPECT_TRUE(term.cursor_visible());
  EXPECT_EQ(pty::wait_for_no_processes_in_group(term.pid()), 0);
}

// The characters and PC attributes of the 80 x 25 area.
struct Snapshot {
  std::vector<std::string> rows;
  std::vector<int> attributes;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const PtyTerminal& term) {
  Snapshot s;
  for (int r = 0; r < 25; ++r) {
    s.rows.push_back(term.text(r, 0, 80));
    for (int c = 0; c < 80; ++c) s.attributes.push_back(term.pc_attribute(r, c));
  }
  return s;
}

TEST(WindowDemo, DrawsFramesTitlesAndMathGlyphs) {
  auto term = start_demo();
  wait_until_drawn(*term);
  struct Glyph {
    int row, col;
    char32_t ch;
  };
  const Glyph frames[] = {
      {1, 2, U'┌'},  {1, 39, U'┐'}, {10, 2, U'└'}, {1, 3, U'─'},  {2, 2, U'│'},   // single
      {4, 22, U'╒'}, {4, 59, U'╕'}, {4, 23, U'═'}, {5, 22, U'│'},                  // style 2
      {7, 40, U'╔'}, {7, 77, U'╗'}, {16, 77, U'╝'}, {8, 77, U'║'}, {16, 60, U'═'}, // double
      {11, 8, U'╒'}, {22, 8, U'╘'}, {22, 51, U'╛'},                                // plain
  };
  for (const Glyph& g : frames) EXPECT_EQ(term->cell(g.row, g.col).ch, g.ch) << g.row << "," << g.col;
  EXPECT_EQ(term->text(1, 8, 24), " Scheme 1: single frame ");
  EXPECT_EQ(term->text(7, 46, 24), " Scheme 3: double frame ");
  EXPECT_EQ(term->text(3, 4, 23), "x² - 9 = 0  ±√9  3·4 ↑↓");
  EXPECT_FALSE(term->cursor_visible());  // parked while windows are open
  EXPECT_NE(term->row_text(24).find("↑↓ PgUp PgDn ←→: scroll"), std::string::npos);
}

TEST(WindowDemo, ColoursFollowThePcAttributes) {
  auto term = start_demo();
  wait_until_drawn(*term);
  struct Expected {
    int row, col, attr;
  };
  const Expected cells[] = {
      {0, 0, 0x07},   {1, 2, 0x70},   {1, 9, 0x70},  {2, 4, 0x1E},   // scheme 1
      {4, 22, 0x47},  {4, 29, 0x74},  {5, 24, 0x74},                  // scheme 2
      {7, 40, 0x1F},  {7, 47, 0x71},  {8, 42, 0x0B},                  // scheme 3
      {11, 8, 0x2F},  {12, 9, 0x0A},  {24, 1, 0x70},                  // scheme 4, status line
  };
  for (const Expected& e : cells) {
    EXPECT_EQ(term->pc_attribute(e.row, e.col), e.attr) << e.row << "," << e.col;
  }
  // A 256-colour terminal gets the PC's own colours, the nearest of its fixed palette: yellow
  // on blue is 227 (ffff5f) on 19 (0000af), not the theme's colours 11 and 4.
  pty::CellInfo text = term->cell(2, 4);
  EXPECT_EQ(text.fg, 227);
  EXPECT_EQ(text.bg, 19);
  EXPECT_FALSE(text.bold);
  pty::CellInfo frame = term->cell(1, 2);
  EXPECT_EQ(frame.fg, 16);
  EXPECT_EQ(frame.bg, 248);
}

TEST(WindowDemo, EightColourTerminalShowsBrightAsBold) {
  auto term = start_demo(25, 80, {"TERM=xterm"});
  wait_until_drawn(*term);
  pty::CellInfo text = term->cell(2, 4);
  EXPECT_EQ(text.fg, 3);
  EXPECT_EQ(text.bg, 4);
  EXPECT_TRUE(text.bold);
  EXPECT_EQ(term->pc_attribute(2, 4), 0x1E);
}

TEST(WindowDemo, NoColorMeansMonochrome) {
  auto term = start_demo(25, 80, {"NO_COLOR=1"});
  wait_until_drawn(*term);
  pty::CellInfo frame = term->cell(1, 2);  // monochrome frames are bright
  EXPECT_EQ(frame.fg, -1);
  EXPECT_EQ(frame.bg, -1);
  EXPECT_TRUE(frame.bold);
  pty::CellInfo text = term->cell(2, 4);
  EXPECT_EQ(text.fg, -1);
  EXPECT_FALSE(text.bold || text.reverse || text.underline);
}

TEST(WindowDemo, WithoutUtf8ItDrawsLinesAndAsciiStandIns) {
  auto term = start_demo(25, 80, {"LANG=C"});
  wait_until_drawn(*term);
  EXPECT_EQ(term->cell(1, 2).ch, U'┌');   // the terminal's line drawing set
  EXPECT_EQ(term->cell(7, 40).ch, U'┌');  // which has no double lines
  EXPECT_EQ(term->cell(4, 23).ch, U'─');
  EXPECT_EQ(term->text(3, 4, 10), "x^ - 9 = 0");
}

TEST(WindowDemo, ClosingWindowsUncoversWhatLayBelow) {
  auto term = start_demo();
  wait_until_drawn(*term);
  EXPECT_NE(term->cell(13, 22).ch, U'╘');  // under the text window

  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text_gone(kScrollTitle));
  term->wait_idle();
  EXPECT_EQ(term->cell(13, 22).ch, U'╘');
  EXPECT_EQ(term->pc_attribute(13, 22), 0x47);
  EXPECT_EQ(term->cell(16, 40).ch, U'╚');
  EXPECT_EQ(term->pc_attribute(16, 40), 0x1F);
  EXPECT_EQ(term->text(20, 8, 44), std::string(44, ' '));
  EXPECT_EQ(term->pc_attribute(20, 10), 0x07);

  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("vertical, double horizontal."));
  EXPECT_EQ(term->cell(7, 59).ch, U'│');
  EXPECT_EQ(term->cell(7, 77).ch, U' ');

  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Flags 0x2022: rings, single frame."));
  EXPECT_EQ(term->text(4, 4, 34), "Flags 0x2022: rings, single frame.");
  EXPECT_EQ(term->pc_attribute(4, 30), 0x1E);

  term->press(keys::kEnter);  // the last window: the demo ends
  EXPECT_EQ(term->wait_exit(), 0);
  expect_terminal_given_back(*term);
}

TEST(WindowDemo, ScrollsTheTextWindowAndRingsForOtherKeys) {
  auto term = start_demo();
  wait_until_drawn(*term);
  auto shows = [&](const std::string& text) {
    return term->wait_until([&] { return term->text(12, 9, static_cast<int>(text.size())) == text; });
  };
  EXPECT_TRUE(shows("Line 01 of 40"));
  const std::pair<std::string_view, std::string> steps[] = {
      {keys::kDown, "Line 02 of 40"}, {keys::kPgDn, "Line 12 of 40"}, {keys::kPgUp, "Line 02 of 40"},
      {keys::kUp, "Line 01 of 40"},   {keys::kRight, "of 40: Up/Do"}, {keys::kLeft, "Line 01 of 40"},
  };
  for (const auto& [key, first_line] : steps) {
    term->press(key);
    EXPECT_TRUE(shows(first_line)) << "expected " << first_line << ", the text window shows\n" << term->screen_text();
  }

  // A key without a meaning rings the bell and changes nothing, so nothing else is sent.
  Snapshot before = snapshot(*term);
  term->reset_byte_count();
  term->press(keys::kF2);
  EXPECT_TRUE(term->wait_until([&] { return term->bells() == 1; }));
  EXPECT_LE(term->bytes_received(), 4u);
  // Ctrl-C is a key, not an interrupt.
  term->press("\x03");
  EXPECT_TRUE(term->wait_until([&] { return term->bells() == 2; }));
  EXPECT_TRUE(term->running());
  EXPECT_EQ(snapshot(*term), before);
}

// The emulator keeps its cells over a resize, so a full repaint is seen in the bytes it takes.
void resize_and_wait_for_repaint(PtyTerminal& term, int rows, int cols) {
  term.reset_byte_count();
  term.resize(rows, cols);
  EXPECT_TRUE(term.wait_idle());
  EXPECT_GE(term.bytes_received(), 2000u);
}

TEST(WindowDemo, ResizingRepaintsTheSameScreen) {
  auto term = start_demo();
  wait_until_drawn(*term);
  Snapshot before = snapshot(*term);

  resize_and_wait_for_repaint(*term, 30, 100);
  EXPECT_EQ(snapshot(*term), before);
  EXPECT_EQ(term->text(27, 0, 100), std::string(100, ' '));
  EXPECT_EQ(term->text(5, 80, 20), std::string(20, ' '));

  resize_and_wait_for_repaint(*term, 25, 80);
  EXPECT_EQ(snapshot(*term), before);
  EXPECT_TRUE(term->running());
}

TEST(WindowDemo, SmallTerminalAsksForALargerOneAndIgnoresKeysMeanwhile) {
  auto term = start_demo(20, 70);
  ASSERT_TRUE(term->wait_for_text(kSizeMessage)) << term->screen_text();
  term->wait_idle();
  term->press(keys::kEnter);  // would close the text window
  term->resize(25, 80);
  ASSERT_TRUE(term->wait_for_text(kScrollTitle)) << term->screen_text();
  term->wait_idle();
  EXPECT_FALSE(term->contains("Please make"));
  EXPECT_EQ(term->text(12, 9, 13), "Line 01 of 40");
  Snapshot full = snapshot(*term);

  term->resize(20, 60);  // narrower than the message: it wraps at a space
  ASSERT_TRUE(term->wait_for_text("Please make this window")) << term->screen_text();
  term->wait_idle();
  EXPECT_EQ(term->row_text(0), "Please make this window at least 80 columns wide and 25 rows");
  EXPECT_EQ(term->text(1, 0, 6), "high. ");
  term->resize(25, 80);
  ASSERT_TRUE(term->wait_for_text(kScrollTitle));
  term->wait_idle();
  EXPECT_EQ(snapshot(*term), full);
}

TEST(WindowDemo, EscEndsItAtOnceAndIdleCostsNoCpu) {
  auto term = start_demo();
  wait_until_drawn(*term);
  auto cpu_ticks = [&] {
    std::ifstream stat("/proc/" + std::to_string(term->pid()) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
      if (n >= 14) ticks += std::stol(field);  // user and system time
    }
    return ticks;
  };
  long before = cpu_ticks();
  term->wait_quiet(std::chrono::milliseconds(600));  // a span to measure, not a wait for a screen
  EXPECT_LE(cpu_ticks() - before, 1);

  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  expect_terminal_given_back(*term);
}

class WindowDemoSignal : public ::testing::TestWithParam<int> {};

TEST_P(WindowDemoSignal, EndsTheSessionAndGivesTheTerminalBack) {
  auto term = start_demo();
  wait_until_drawn(*term);
  term->send_signal(GetParam());
  EXPECT_EQ(term->wait_exit(), 0);
  expect_terminal_given_back(*term);
}

INSTANTIATE_TEST_SUITE_P(EndSignals, WindowDemoSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(WindowDemo, CrashGivesTheTerminalBack) {
  auto term = start_demo();
  wait_until_drawn(*term);
  term->send_signal(SIGSEGV);
  EXPECT_EQ(term->wait_exit(), 128 + SIGSEGV);
  expect_terminal_given_back(*term);
}

}  // namespace

#endif  // WINDOW_DEMO_PATH
