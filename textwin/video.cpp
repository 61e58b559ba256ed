// The video layer: constant tables, adapter detection, start-up and the cell transfers. Only the
// transfers, the cursor, the scroll and the bell reach the back end.
#include <cstdio>
#include <new>

#include "platform/program_exit.h"
#include "textwin/library.h"

// Holds the display state and colour tables, and turns row and column requests into back-end
// transfers. screen_init fills window slot 0 from video_state, chooses the output mode from the
// detected adapter, then either captures the terminal's contents or clears them. write_cells and
// read_cells go through cell_offset, which depends on that mode, so the mode has to be set before
// cells move. reset_video puts the state, both palette values and the schemes back to their
// starting values.
VideoState video_state;

namespace palette {
// Variables rather than constants, because use_adapter_palette overwrites both. reset_video
// repeats these two numbers, so a change here must be made there too.
int16_t BROWN = 6;
int16_t BACKGROUND = 16;
}  // namespace palette

namespace {

// The row index is the scheme number given to win_open. Its default, handle % 10, reaches rows 0
// to 9; later rows have to be asked for by number. This copy stays constant so that reset_video
// can restore color_schemes.
constexpr std::array<ColorScheme, kSchemeCount> kColourSchemes = {{
    {0x0B, 0x0A, 0x0A, 0x0B, 0x0E, 0x0B},
    {0x70, 0x1E, 0x1E, 0x1F, 0x70, 0x70},
    {0x47, 0x74, 0x74, 0x70, 0x4F, 0x74},
    {0x1F, 0x0B, 0x0B, 0x0E, 0x1E, 0x71},
    {0x2F, 0x0A, 0x0A, 0x0E, 0x2F, 0x2F},
    {0x0F, 0x0E, 0x0E, 0x0B, 0x30, 0x0F},
    {0x74, 0x0F, 0x0F, 0x04, 0x71, 0x4F},
    {0x70, 0x30, 0x30, 0x30, 0x30, 0x70},
    {0x70, 0x6F, 0x6F, 0x6F, 0x6F, 0x70},
    {0x70, 0x1F, 0x1F, 0x1F, 0x1F, 0x70},
    {0x70, 0x0F, 0x0F, 0x0F, 0x0F, 0x4F},
    {0x4F, 0x70, 0x70, 0x70, 0x70, 0x4F},
}};

constexpr ColorScheme kMonoScheme = {0x0F, 0x07, 0x07, 0x01, 0x70, 0x0F};

// Where a transfer starts, in cells from the top-left of video memory.
int cell_offset(int row, int col) {
  switch (video_state.output_mode) {
    case kOutputDirect:
      return row * video_state.columns + col;
    case kOutputRetrace:  // the retrace wait costs nothing on our back ends
      return row * platform::kScreenCols + col;
    // No value is returned here, so this branch depends on terminal_error not coming back.
    default:
      terminal_error("Invalid Video I/O Mode (VC_VIO)");
  }
}

}  // namespace

std::array<ColorScheme, kSchemeCount> color_schemes = kColourSchemes;

// Three groups of eleven, found by win_box at style * 11, so the order inside a group must be the
// same in all three. Entry 0 is the vertical bar and entry 1 the horizontal one: style 2 starts at
// entry 22 with 0xB3 and 0xCD.
const std::array<uint8_t, 33> frame_chars = {
    0xBA, 0xCD, 0xC9, 0xBB, 0xC8, 0xBC, 0xCC, 0xB9, 0xCA, 0xCB, 0xCE,  // double
    0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4, 0xC1, 0xC2, 0xC5,  // single
    0xB3, 0xCD, 0xD5, 0xB8, 0xD4, 0xBE, 0xC6, 0xB5, 0xCF, 0xD1, 0xD8,  // single vertical, double horizontal
};

namespace textwin_detail {

void reset_video() {
  video_state = VideoState{};
  palette::BROWN = 6;
  palette::BACKGROUND = 16;
  color_schemes = kColourSchemes;
}

}  // namespace textwin_detail

int16_t detect_adapter() {
  switch (platform::backend().adapter_class()) {
    case platform::kAdapterMonochrome:
      return kAdapterMono;
    case kAdapterEnhancedMono:
      return kAdapterEnhancedMono;
    case kAdapterEnhancedColour:
      return kAdapterEnhancedColour;
    default:
      return kAdapterColourCard;
  }
}

// Changes the palette for the plain mono adapter alone; the enhanced mono one gets false, although
// screen_init gives both the mono scheme. screen_init does not call this.
bool use_adapter_palette() {
  if (detect_adapter() != kAdapterMono) return false;
  palette::BACKGROUND = 0;
  palette::BROWN = 7;
  return true;
}

namespace {

// Slot 0: the whole screen, drawn with the video state's attributes.
void define_full_screen() {
  Window& w = textwin_detail::lib.table[0];
  // Freed before the record is overwritten, or a second screen_init would lose the first buffer.
  delete[] w.cells;
  w = Window{};
  w.top = 0;
  w.left = 0;
  w.bottom = platform::kScreenRows - 1;
  w.right = platform::kScreenCols - 1;
  w.fill_char = ' ';
  w.fill_attr = video_state.screen_attr;
  w.border_attr = 0;
  w.text_attr = video_state.direct_text_attr;
  w.highlight_attr = video_state.reverse_attr;
  w.alternate_attr = video_state.alternate_attr;
  w.title_attr = 0;
  w.rows = platform::kScreenRows;
  w.cols = platform::kScreenCols;
  w.cells = new (std::nothrow) Cell[platform::kScreenRows * platform::kScreenCols];
}

void capture_screen() {
  auto& lib = textwin_detail::lib;
  for (int r = 0; r < platform::kScreenRows; ++r) read_cells(r, 0, lib.screen_image[r].data(), platform::kScreenCols);
  // Tells win_open that the images hold real contents, so that it does not blank them for the
  // first window.
  lib.images_ready = true;
  lib.background_image = lib.screen_image;
}

}  // namespace

void screen_init(int16_t save_screen) {
  define_full_screen();
  int16_t adapter = detect_adapter();
  // Must come before capture_screen, whose reads already go through cell_offset.
  video_state.output_mode = adapter == kAdapterColourCard ? kOutputRetrace : kOutputDirect;
  if (adapter == kAdapterMono) {
    video_state.video_segment = 0xB000;
    video_state.status_port = 0x3BA;
  }
  // Filling the whole table keeps all scheme numbers valid. win_open copies the attributes into
  // the window, so windows opened earlier keep their colours.
  if (adapter == kAdapterMono || adapter == kAdapterEnhancedMono) color_schemes.fill(kMonoScheme);

  if (save_screen != 0) {
    capture_screen();
  } else {
    // A line count of 0 clears the whole rectangle instead of moving it; clear_screen relies on
    // the same.
    scroll_rect_up(0, 0, platform::kScreenRows - 1, platform::kScreenCols - 1, 0, video_state.screen_attr);
    textwin_detail::lib.direct_row = 0;
    textwin_detail::lib.direct_col = 0;
    set_hw_cursor(0, 0);
  }
}

void write_cells(int row, int col, const Cell* cells, int count) {
  // A column past the right edge carries into the next row: with matching widths, row 4, column
  // kScreenCols + 3 becomes row 5, column 3. The mode is checked even when count is 0.
  int at = cell_offset(row, col);
  if (count <= 0) return;
  platform::backend().write_cells(at / platform::kScreenCols, at % platform::kScreenCols, cells, count);
}

void read_cells(int row, int col, Cell* cells, int count) {
  int at = cell_offset(row, col);
  if (count <= 0) return;
  platform::backend().read_cells(at / platform::kScreenCols, at % platform::kScreenCols, cells, count);
}

void set_hw_cursor(int row, int col) { platform::backend().set_cursor(row, col); }

void scroll_rect_up(int top, int left, int bottom, int right, int lines, uint16_t attr) {
  platform::backend().scroll_rect_up(top, left, bottom, right, lines, static_cast<uint8_t>(attr));
}

void beep() { platform::backend().beep(); }

// Can be called before a back end is installed, since the restore is then skipped. The program
// ends with status 1.
void terminal_error(const char* message) {
  // Give the terminal back first, or the message would vanish with the alternate screen.
  if (platform::has_backend()) platform::backend().restore();
  std::printf("\nTERMINAL ERROR: %s\n", message);
  std::fflush(stdout);
  platform::leave_program(1);
}
