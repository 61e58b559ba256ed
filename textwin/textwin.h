// The text-mode window library: the video layer (adapter, cell transfer, cursor, bell, colour
// schemes and frame styles), overlapping windows with frames, titles and scrollable text areas,
// and the key reader. Operations return a handle or 0 for success and -1 for a refusal that
// changed nothing. All state is program-wide, as the programs are single-threaded.
#pragma once

#include <array>
#include <cstdint>

#include "platform/backend.h"
#include "platform/keycodes.h"

using platform::Cell;

// ---- Video layer -------------------------------------------------------------------------

// Output modes of the cell transfer. Only these two exist; anything else is a fatal error.
inline constexpr int16_t kOutputDirect = 1;
inline constexpr int16_t kOutputRetrace = 2;

struct VideoState {
  int16_t columns = 80;
  uint16_t video_segment = 0xB800;
  uint16_t status_port = 0x3DA;
  int16_t output_mode = kOutputRetrace;
  uint16_t screen_attr = 7;
  uint16_t direct_text_attr = 7;
  uint16_t reverse_attr = 0x70;
  uint16_t alternate_attr = 7;
};
extern VideoState video_state;

// Palette constants the shell combines into attributes. Variables: on a monochrome adapter
// use_adapter_palette sets BACKGROUND to 0 and BROWN to 7.
namespace palette {
inline constexpr int16_t BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, WHITE = 7,
                         BRIGHT = 8, BLINK = 0x80;
extern int16_t BROWN;
extern int16_t BACKGROUND;
}  // namespace palette

struct ColorScheme {
  uint16_t border, fill, text, alternate, highlight, title;
};
inline constexpr int kSchemeCount = 12;
extern std::array<ColorScheme, kSchemeCount> color_schemes;  // monochrome ones copied over on mono

// Frame styles: 11 characters each (vertical, horizontal, four corners, tees, cross).
inline constexpr int kFrameDouble = 0, kFrameSingle = 1, kFrameSingleDouble = 2;
extern const std::array<uint8_t, 33> frame_chars;

// Adapter classes.
inline constexpr int16_t kAdapterEnhancedColour = -2;
inline constexpr int16_t kAdapterEnhancedMono = -1;
inline constexpr int16_t kAdapterMono = 0;
inline constexpr int16_t kAdapterColourCard = 1;

void screen_init(int16_t save_screen);
int16_t detect_adapter();
// The palette of the adapter found: on a monochrome one, BACKGROUND 0 and BROWN 7 (so that
// coloured backgrounds turn black and brown text light grey). True on a monochrome adapter.
bool use_adapter_palette();
void write_cells(int row, int col, const Cell* cells, int count);
void read_cells(int row, int col, Cell* cells, int count);
void set_hw_cursor(int row, int col);
void scroll_rect_up(int top, int left, int bottom, int right, int lines, uint16_t attr);
void beep();
// Prints "\nTERMINAL ERROR: %s\n" on standard output (after giving the terminal back) and ends
// the program with status 1.
[[noreturn]] void terminal_error(const char* message);

// ---- Windows -------------------------------------------------------------------------------

inline constexpr int kMaxWindows = 50;

// Window flags.
inline constexpr uint16_t kWinOpen = 0x0001;
inline constexpr uint16_t kWinBordered = 0x0002;
inline constexpr uint16_t kWinShown = 0x0004;
inline constexpr uint16_t kWinStyleMask = 0x0060;
inline constexpr uint16_t kWinEffectMask = 0x6000;
inline constexpr uint16_t kWinRings = 0x2000;
// Frame styles in the flags (FrameStyle index << 5).
inline constexpr uint16_t kWinFrameDouble = 0x0000;
inline constexpr uint16_t kWinFrameSingle = 0x0020;
inline constexpr uint16_t kWinFrameSingleDouble = 0x0040;  // single vertical, double horizontal

// Scroll directions of win_scroll.
inline constexpr int16_t kScrollUp = 1, kScrollDown = 2, kScrollLeft = 3, kScrollRight = 4;

struct Window {
  uint16_t flags = 0;
  int16_t top = 0, left = 0, bottom = 0, right = 0;
  uint8_t fill_char = ' ';
  uint16_t border_attr = 0, fill_attr = 0, text_attr = 0, highlight_attr = 0, alternate_attr = 0,
           title_attr = 0;
  const char* title = nullptr;
  int16_t cols = 0, rows = 0;
  int16_t cursor_col = 0, cursor_row = 0;
  int16_t view_row = 0, view_col = 0;
  Cell* cells = nullptr;  // rows x cols, owned from win_open to win_close
};

// Library state, exposed read-only for tests and for the shell's checks.
const Window& window_record(int handle);
int16_t stacking_count();
int16_t stacking_at(int position);  // position 1 is the bottom
int16_t open_count();
int16_t current_window();
const Cell& screen_image_at(int row, int col);
extern int16_t direct_output;  // set and cleared by callers

// Effect pause count of the ring effect.
inline constexpr int kEffectDelay = 2000;

int16_t win_open(int top, int left, int bottom, int right, const char* title, uint16_t flags, int rows,
                 int cols, int scheme, uint8_t fill_char);
int16_t win_show(int handle);
int16_t win_hide(int handle);
int16_t win_close(int handle);
void win_close_all();
void win_goto(int row, int col);
void win_putc(uint8_t ch, int attr);
void win_puts(const char* s, int attr);
void win_print_at(int row, int col, const char* s);
void win_print_at_attr(int row, int col, const char* s, int attr);
void win_print_in(int handle, int row, int col, const char* s);
void win_print_in_attr(int handle, int row, int col, const char* s, int attr);
void win_clear();
void win_clear_attr(int attr);
void win_clear_eol();
void win_clear_eol_attr(int attr);
int16_t win_fill(int handle, int top, int left, int bottom, int right, int attr);
int16_t win_box(int top, int left, int bottom, int right, int style, int attr);
int16_t win_set_attr(int handle, int attr, int count);
int16_t win_scroll(int handle, int direction, int n);
void win_cursor(int show);

// Forget every window and image (tests start each case from a fresh library).
void textwin_reset();

// ---- Keyboard ------------------------------------------------------------------------------

// Blocks until a key arrives and returns its KeyCode (platform/keycodes.h). When the session is
// ended from outside, calls the hangup handler, which does not return.
int get_key();
using HangupHandler = void (*)();
void set_hangup_handler(HangupHandler handler);
