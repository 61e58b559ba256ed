// The graphics screen layer of the graphing program: an 80 x 25 grid of character cells sized
// on whatever resolution the driver reports, framed and titled windows on that grid (with or
// without the image under them saved), text at cell positions, a highlighted line, the status
// line, a long text paged inside a window, and the coordinate plane with its straight lines.
// It draws only through the driver operations (driver.h) and keeps no window stack: each
// caller decides which windows to save and restore.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/driver.h"

namespace platform {
class GraphicsOutput;
}

// Colours of a window, in this order.
struct GraphScheme {
  int16_t border_fill, frame_pen, title_fill, title_pen, interior_fill, text_pen;
};
inline constexpr int kGraphSchemeCount = 4;
extern std::array<GraphScheme, kGraphSchemeCount> graph_schemes;  // monochrome ones after gr_init

// The largest image a saved window may take.
inline constexpr int32_t kMaxSavedImage = 64000;

// The layer's one screen state.
struct GraphScreen {
  int16_t cw = 8, ch = 14;  // cell width and height in pixels
  bool monochrome = false;
  GraphRect screen{};  // the whole screen: undoes clipping
  GraphRect status{};  // the bottom text row
  uint8_t* saved_image = nullptr;  // under the one window gr_open_window opened
  size_t saved_image_size = 0;
  int16_t sx = 0, sy = 0, cx = 0, cy = 0;  // plane units and origin (gr_plane)
};
extern GraphScreen gr_screen;

// One line of a paged text (126 bytes, as the tables are laid out). Named apart from the
// text-mode programs' TextLine, which a test program may link beside it.
struct GraphTextLine {
  int16_t mode;  // 0: drawn; any other value: nothing is drawn
  int16_t column;
  int16_t row;  // within the whole text, rising through the table
  char text[120];
};
static_assert(sizeof(GraphTextLine) == 126);

// Where a paged text stands: its first and last shown rows, the page, and the first and last
// shown lines of the table.
struct PageState {
  int16_t first_row = 0, last_row = 0, page = 0, first_line = 0, last_line = -1;
};

// The cell grid of a screen size: width / 80, and height / 25 rounded to the nearest pixel
// (exactly half rounds down).
int16_t cell_width_for(int16_t width);
int16_t cell_height_for(int16_t height);

// The presenter that shows the frame buffer, reads keys and sounds the bell (not owned).
void gr_install_output(platform::GraphicsOutput* output);

void gr_init();
// Shuts graphics down and ends the program (exit status 0); with out_of_memory 1 it says
// "Insufficient Memory" on the text screen first.
[[noreturn]] void gr_end(int16_t out_of_memory);
void gr_window(GraphRect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom, const char* title,
               int16_t scheme);
void gr_open_window(GraphRect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom, const char* title,
                    int16_t scheme);
void gr_close_window(const GraphRect& rect);
void gr_text(int16_t mode, const GraphRect& rect, int16_t col, int16_t row, const char* text, int16_t scheme);
void gr_highlight(const GraphRect& rect, int16_t row);
void gr_status(const char* text);
void gr_show_page(const GraphRect& rect, int16_t page, std::span<const GraphTextLine> lines, PageState& state);
// Up, Down, PgUp and PgDn move the text (the bell at its ends); false for any other key.
bool gr_page_key(const GraphRect& rect, int key, std::span<const GraphTextLine> lines, PageState& state,
                 int16_t pages);
void gr_plane(const GraphRect& rect, double scale);
void gr_line(const GraphRect& rect, int16_t a, int16_t b);
// The pixel of plane point (x, y).
inline int16_t plane_x(int x) { return static_cast<int16_t>(gr_screen.cx + x * gr_screen.sx); }
inline int16_t plane_y(int y) { return static_cast<int16_t>(gr_screen.cy - y * gr_screen.sy); }

// Keys (a KeyCode, or platform::kKeyHangup once the session was ended from outside) and the bell.
int gr_get_key();
void gr_beep();
