/*
 * Checks how the library sets up video state, moves cells to and from the screen, and ends the
 * program on a fatal error. The tests change shared globals such as video_state, color_schemes and
 * the palette, and rely on the fixture's textwin_reset to start each one from the same values.
 * Results are read back both from the in-memory screen and from the library's composed image,
 * which can differ until a transfer takes place.
 */
#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "textwin_fixture.h"

namespace {

using VideoTest = TextwinTest;

// backend_class is what the in-memory screen is built with; the other fields are what screen_init
// must make of it.
struct AdapterCase {
  int backend_class;
  int16_t adapter;
  int16_t mode;
  uint16_t segment, port;
  bool mono_schemes;
};

class AdapterTest : public TextwinTest, public ::testing::WithParamInterface<AdapterCase> {
 protected:
  // GetParam is static, so it can be called here although the WithParamInterface base is
  // constructed after TextwinTest.
  AdapterTest() : TextwinTest(GetParam().backend_class) {}
};

TEST_P(AdapterTest, ScreenInitSetsVideoStateAndSchemes) {
  const AdapterCase& c = GetParam();
  screen_init(0);
  EXPECT_EQ(detect_adapter(), c.adapter);
  EXPECT_EQ(video_state.output_mode, c.mode);
  EXPECT_EQ(video_state.video_segment, c.segment);
  EXPECT_EQ(video_state.status_port, c.port);
  // Monochrome cases expect the same six values in every scheme; colour cases only sample two
  // entries further down.
  for (const ColorScheme& s : color_schemes) {
    if (c.mono_schemes) {
      EXPECT_EQ(s.border, 0x0F);
      EXPECT_EQ(s.fill, 0x07);
      EXPECT_EQ(s.text, 0x07);
      EXPECT_EQ(s.alternate, 0x01);
      EXPECT_EQ(s.highlight, 0x70);
      EXPECT_EQ(s.title, 0x0F);
    }
  }
  if (!c.mono_schemes) {
    EXPECT_EQ(color_schemes[1].fill, 0x1E);
    EXPECT_EQ(color_schemes[11].border, 0x4F);
  }
  // A window opened afterwards takes its colours from the adjusted table.
  int h = win_open(0, 0, 4, 9, nullptr, kPlainFramed, 0, 0, 1, ' ');
  EXPECT_EQ(window_record(h).fill_attr, c.mono_schemes ? 0x07 : 0x1E);
}

// The last two cases share mode, segment and port and differ in their schemes, so the schemes
// cannot be derived from those three fields.
INSTANTIATE_TEST_SUITE_P(Classes, AdapterTest,
                         ::testing::Values(AdapterCase{1, 1, 2, 0xB800, 0x3DA, false},
                                           AdapterCase{0, 0, 1, 0xB000, 0x3BA, true},
                                           AdapterCase{-1, -1, 1, 0xB800, 0x3DA, true},
                                           AdapterCase{-2, -2, 1, 0xB800, 0x3DA, false}),
                         [](const auto& info) {
                           // A minus sign is not allowed in a test name, so -2 becomes enhanced2,
                           // while 0 becomes class0.
                           int c = info.param.backend_class;
                           return (c < 0 ? "enhanced" : "class") + std::to_string(c < 0 ? -c : c);
                         });

TEST_F(VideoTest, ScreenInitWithoutSaveBlanksTheScreenAndHomesTheCursor) {
  // Every cell is dirtied and the cursor moved off home, so the blanks and zeros checked below can
  // only come from screen_init. The attribute must be set before that call, which uses it for the
  // blanks and for window 0.
  Cell junk{'X', 0x4E};
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) screen.write_cells(r, c, &junk, 1);
  screen.set_cursor(10, 10);
  video_state.screen_attr = 0x17;
  screen_init(0);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) ASSERT_EQ(screen.cell(r, c), (Cell{' ', 0x17})) << r << "," << c;
  EXPECT_EQ(screen.cursor_row(), 0);
  EXPECT_EQ(screen.cursor_col(), 0);

  // Handle 0 is the full-screen definition. Its edges are inclusive, so bottom 24 gives 25 rows,
  // and zero flags mean no frame and neither open nor shown.
  const Window& full = window_record(0);
  EXPECT_EQ(full.bottom, 24);
  EXPECT_EQ(full.right, 79);
  EXPECT_EQ(full.rows, 25);
  EXPECT_EQ(full.cols, 80);
  EXPECT_EQ(full.fill_attr, 0x17);
  EXPECT_EQ(full.highlight_attr, 0x70);
  EXPECT_EQ(full.flags, 0);
}

TEST_F(VideoTest, ScreenInitWithSaveKeepsTheScreenUnderWindows) {
  const std::string text = "what was there before";
  std::vector<Cell> cells;
  for (char ch : text) cells.push_back({static_cast<uint8_t>(ch), 0x1F});
  screen.write_cells(3, 5, cells.data(), static_cast<int>(cells.size()));
  screen_init(1);
  // This reads the composed image, not the screen, so it shows that screen_init(1) copied the old
  // contents in.
  EXPECT_EQ(image_text(3, 5, static_cast<int>(text.size())), text);

  // The text fills row 3, columns 5 to 25, well inside this window's frame, so showing the window
  // hides all of it and closing must bring it back with its attribute.
  int h = win_open(2, 2, 6, 40, nullptr, kPlainFramed, 0, 0, 3, ' ');
  win_show(h);
  EXPECT_NE(screen.text(3, 5, static_cast<int>(text.size())), text);
  win_close(h);
  EXPECT_EQ(screen.text(3, 5, static_cast<int>(text.size())), text);
  EXPECT_EQ(screen.attr(3, 5), 0x1F);
}

TEST_F(VideoTest, TransfersWorkInBothModesAndCountZeroMovesNothing) {
  for (int16_t mode : {kOutputDirect, kOutputRetrace}) {
    video_state.output_mode = mode;
    Cell in[3] = {{'a', 0x1E}, {'b', 0x2F}, {'c', 0x30}};
    write_cells(4, 79, in, 3);  // runs on into the next row
    Cell out[3];
    read_cells(4, 79, out, 3);
    EXPECT_EQ(out[2], in[2]);
    // Cells count on across rows: 4 * 80 + 79 is 399, and two further is 401, which is row 5,
    // column 1.
    EXPECT_EQ(screen.cell(5, 1), in[2]);
    size_t writes = screen.writes().size();
    write_cells(0, 0, in, 0);
    EXPECT_EQ(screen.writes().size(), writes);
    EXPECT_EQ(screen.cell(0, 0), (Cell{' ', 7}));
  }
}

// Runs `body`, which must end the program, and returns what it printed.
template <typename Body>
std::string expect_exit(Body body, int status) {
  // Capture starts before the body so that the text printed on the way out is kept. ADD_FAILURE is
  // used because FAIL returns without a value, which a function returning a string cannot do, and
  // the capture must still be ended below.
  testing::internal::CaptureStdout();
  try {
    body();
    ADD_FAILURE() << "the program did not end";
  } catch (const platform::ProgramExit& e) {
    EXPECT_EQ(e.status, status);
  }
  return testing::internal::GetCapturedStdout();
}

TEST_F(VideoTest, TerminalErrorRestoresTheTerminalAndEndsWithStatusOne) {
  EXPECT_EQ(expect_exit([] { terminal_error("disk on fire"); }, 1), "\nTERMINAL ERROR: disk on fire\n");
  EXPECT_TRUE(screen.restored());
}

TEST_F(VideoTest, AnInvalidOutputModeIsFatalAtTheNextTransfer) {
  screen_init(0);
  // Setting the mode raises nothing by itself; it is checked when cells are moved. The refused
  // write leaves its cell untouched, and the mode is still 3 for the read.
  video_state.output_mode = 3;
  Cell cell{'x', 7};
  EXPECT_EQ(expect_exit([&] { write_cells(0, 0, &cell, 1); }, 1),
            "\nTERMINAL ERROR: Invalid Video I/O Mode (VC_VIO)\n");
  EXPECT_EQ(screen.cell(0, 0), (Cell{' ', 7}));
  EXPECT_EQ(expect_exit([&] { read_cells(0, 0, &cell, 1); }, 1),
            "\nTERMINAL ERROR: Invalid Video I/O Mode (VC_VIO)\n");
}

TEST_F(VideoTest, ResetRestoresTablesAndPalette) {
  // A monochrome screen makes screen_init alter the colour schemes, so the reset has more to undo
  // than the two palette entries.
  platform::HeadlessBackend mono(platform::kAdapterMonochrome);
  platform::install_backend(&mono);
  screen_init(0);
  palette::BROWN = 7;
  palette::BACKGROUND = 0;
  textwin_reset();
  EXPECT_EQ(palette::BROWN, 6);
  EXPECT_EQ(palette::BACKGROUND, 16);
  EXPECT_EQ(color_schemes[0].fill, 0x0A);
  EXPECT_EQ(video_state.output_mode, kOutputRetrace);
  EXPECT_EQ(video_state.video_segment, 0xB800);
  // mono is destroyed when this body ends, before TearDown runs, so the fixture's own screen is
  // installed again first.
  platform::install_backend(&screen);
}

}  // namespace
