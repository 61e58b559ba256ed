// Start-up and shut-down, windows, text, the highlight and the status line.
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/graphics.h"
#include "platform/backend.h"
#include "platform/graphics_output.h"
#include "platform/program_exit.h"

namespace {

constexpr std::array<GraphScheme, kGraphSchemeCount> kColourSchemes = {{
    {7, 0, 7, 0, 1, 15},
    {7, 0, 7, 0, 6, 15},
    {7, 0, 4, 15, 0, 15},
    {4, 15, 4, 15, 7, 0},
}};
constexpr GraphScheme kMonoDark = {7, 0, 7, 0, 7, 0};
constexpr GraphScheme kMonoLight = {0, 15, 0, 15, 0, 15};

platform::GraphicsOutput* output = nullptr;

// A saved image has pages of its own, so that its memory goes back to the system when the
// window closes: on a class server most of the hundreds of sessions have no window saved.
bool allocate_saved_image(int32_t n) {
  const size_t size = static_cast<size_t>(n > 0 ? n : 1);
  void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return false;
  gr_screen.saved_image = static_cast<uint8_t*>(pages);
  gr_screen.saved_image_size = size;
  return true;
}

void release_saved_image() {
  if (gr_screen.saved_image != nullptr) munmap(gr_screen.saved_image, gr_screen.saved_image_size);
  gr_screen.saved_image = nullptr;
  gr_screen.saved_image_size = 0;
}

// The three rectangles of a window on the cell grid.
struct WindowRects {
  GraphRect outer, inner, frame;
};

WindowRects window_rects(int left, int top, int right, int bottom) {
  const int cw = gr_screen.cw, ch = gr_screen.ch;
  auto r = [](int x1, int y1, int x2, int y2) {
    return GraphRect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                     static_cast<int16_t>(y2)};
  };
  return {r(left * cw, top * ch, right * cw - 1, bottom * ch - 1),
          r((left + 1) * cw, (top + 1) * ch, (right - 1) * cw - 1, (bottom - 1) * ch - 1),
          r(left * cw + cw / 2, top * ch + ch / 2, right * cw - cw / 2 - 1, bottom * ch - ch / 2 - 1)};
}

// Band, frame line, title and interior.
void draw_window(const WindowRects& w, int left, int right, const char* title, const GraphScheme& s) {
  const int cw = gr_screen.cw, ch = gr_screen.ch;
  gd_fill_colour(s.border_fill);
  gd_pen_colour(s.frame_pen);
  gd_fill_rect(w.outer, 0);
  gd_frame_rect(w.frame);
  gd_fill_colour(s.title_fill);
  gd_pen_colour(s.title_pen);
  const int length = title ? static_cast<int>(std::strlen(title)) : 0;
  gd_move_to(static_cast<int16_t>(w.outer.x1 + (cw * (right - left - length)) / 2),
             static_cast<int16_t>(w.outer.y1 + ch / 2));
  if (length > 0) gd_draw_text(title, 127);
  gd_fill_colour(s.interior_fill);
  gd_fill_rect(w.inner, 0);
}

const GraphScheme& scheme_of(int16_t scheme) {
  return graph_schemes[static_cast<size_t>(scheme) < graph_schemes.size() ? scheme : 0];
}

}  // namespace

std::array<GraphScheme, kGraphSchemeCount> graph_schemes = kColourSchemes;
GraphScreen gr_screen;

int16_t cell_width_for(int16_t width) { return static_cast<int16_t>(width / 80); }

int16_t cell_height_for(int16_t height) {
  // The fraction of height / 25 is (height % 25) / 25: above one half when twice the remainder
  // exceeds 25.
  return static_cast<int16_t>(height / 25 + ((height % 25) * 2 > 25 ? 1 : 0));
}

void gr_install_output(platform::GraphicsOutput* o) { output = o; }

void gr_init() {
  release_saved_image();
  gr_screen = GraphScreen{};
  graph_schemes = kColourSchemes;
  gd_screen_rect(gr_screen.screen);
  gd_display(kGdDisplayGraphics);
  const int16_t planes = gd_query(18), bits = gd_query(20);
  const int16_t width = gd_query(10), height = gd_query(12);
  gr_screen.monochrome = planes == 1 && bits == 1;
  gr_screen.cw = cell_width_for(width);
  gr_screen.ch = cell_height_for(height);
  if (gr_screen.monochrome) {
    graph_schemes[0] = graph_schemes[3] = kMonoDark;
    graph_schemes[1] = graph_schemes[2] = kMonoLight;
  }
  const GraphRect& s = gr_screen.screen;
  // Exactly the bottom text row, clear of the bottom edge of a full-screen window above it.
  gd_set_rect(gr_screen.status, s.x1, static_cast<int16_t>(s.y2 - gr_screen.ch + 1), s.x2, s.y2);
  gd_text_align(kGdAlignLeft, kGdAlignMiddle);
}

void gr_end(int16_t out_of_memory) {
  gd_end();
  gd_display(kGdDisplayText);
  release_saved_image();
  if (out_of_memory == 1) {
    // The message goes to the text screen, so the terminal is given back first.
    if (output != nullptr) output->restore();
    std::fputs("\nInsufficient Memory\n", stdout);
    std::fflush(stdout);
  }
  platform::leave_program(0);
}

void gr_window(GraphRect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom, const char* title,
               int16_t scheme) {
  const WindowRects w = window_rects(left, top, right, bottom);
  draw_window(w, left, right, title, scheme_of(scheme));
  rect = w.outer;
}

void gr_open_window(GraphRect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom, const char* title,
                    int16_t scheme) {
  const WindowRects w = window_rects(left, top, right, bottom);
  const int32_t n = gd_image_size(w.outer);
  // Only one window keeps its image; a second one before the first closes drops the first's.
  release_saved_image();
  if (n > kMaxSavedImage || !allocate_saved_image(n)) gr_end(1);
  gd_read_image(w.outer, gr_screen.saved_image);
  draw_window(w, left, right, title, scheme_of(scheme));
  gd_set_clip(w.inner);
  rect = w.outer;
}

void gr_close_window(const GraphRect& rect) {
  gd_set_clip(gr_screen.screen);
  if (gr_screen.saved_image == nullptr) return;
  gd_write_image(rect, gr_screen.saved_image);
  release_saved_image();
}

void gr_text(int16_t mode, const GraphRect& rect, int16_t col, int16_t row, const char* text, int16_t scheme) {
  const GraphScheme& s = scheme_of(scheme);
  gd_fill_colour(s.interior_fill);
  gd_pen_colour(s.text_pen);
  if (mode != 0) return;
  const int cw = gr_screen.cw, ch = gr_screen.ch;
  gd_move_to(static_cast<int16_t>(rect.x1 + (col + 1) * cw), static_cast<int16_t>(rect.y1 + (row + 1) * ch + ch / 2));
  gd_draw_text(text, 127);
}

void gr_highlight(const GraphRect& rect, int16_t row) {
  const int cw = gr_screen.cw, ch = gr_screen.ch;
  gd_invert_rect(GraphRect{static_cast<int16_t>(rect.x1 + cw), static_cast<int16_t>(rect.y1 + (row + 1) * ch - 4),
                           static_cast<int16_t>(rect.x2 - cw), static_cast<int16_t>(rect.y1 + (row + 2) * ch)});
}

void gr_status(const char* text) {
  uint8_t state[kGdStateBytes];
  gd_save_state(state);
  // The status line lies outside every window, so a window's clipping must not swallow it.
  gd_set_clip(gr_screen.screen);
  gd_fill_colour(0);
  gd_pen_colour(7);
  gd_erase_rect(gr_screen.status);
  gd_move_to(static_cast<int16_t>(gr_screen.status.x1 + gr_screen.cw),
             static_cast<int16_t>(gr_screen.status.y1 + gr_screen.ch / 2));
  gd_draw_text(text, 127);
  gd_restore_state(state);
}

int gr_get_key() { return output != nullptr ? output->read_key() : platform::kKeyHangup; }

void gr_beep() {
  if (output != nullptr) output->beep();
}
