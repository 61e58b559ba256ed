// Developer demo of the graphics driver and its presenters: a framed window with a title, a
// coordinate plane with two lines and their equations, and a status line, shown by the
// presenter ALGEBRA_TUTOR_GRAPHICS chooses (or the automatic choice).
// Keys: Enter highlights the next equation row, Space opens or closes a saved window over the
// plane, Up/Down scroll the equations, Esc ends.
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/driver.h"
#include "platform/backend.h"
#include "platform/graphics_output.h"
#include "platform/keycodes.h"
#include "tools/graphics_shapes.h"

namespace {

using graphics_shapes::draw_text;
using graphics_shapes::draw_window;
// Draws a fixed graphics screen through the gd_ driver calls, then answers keys from the presenter
// until Esc or a hangup. The driver is reset before its frame buffer goes to the presenter, and
// drawing starts once the presenter has started. plane draws the axes and returns the scale and
// origin that line needs to place its graphs. The main loop keeps two pieces of state: the
// highlighted row, and the saved pixels under the popup, whose presence also means that it is
// open.
constexpr int cw = graphics_shapes::kCw, ch = graphics_shapes::kCh;

// sx and sy are the pixels per unit along each axis; cx and cy are the pixel position of the
// origin.
struct Plane {
  int sx, sy, cx, cy;
};

Plane plane(const GraphRect& r) {
  // With 8 by 14 cells, a unit is 11 pixels across and 9 down. The + 1 is there because the
  // rectangle's edges are inclusive.
  Plane p{int(2 * cw * 0.7), int(ch * 0.7), (r.x1 + r.x2 + 1) / 2, (r.y1 + r.y2 + 1) / 2};
  // Whole units that fit on each side of the origin, less a cell of margin: for the plane in main,
  // 312 / 22 gives 14 and 280 / 18 gives 15.
  int nx = ((r.x2 - r.x1 + 1) - 2 * cw) / (2 * p.sx), ny = ((r.y2 - r.y1 + 1) - 2 * ch) / (2 * p.sy);
  gd_pen_colour(15);
  gd_move_to(int16_t(r.x1 + cw + 1), int16_t(p.cy));
  gd_line_to(int16_t(r.x2 - cw - 1), int16_t(p.cy));
  // These strokes form the arrowhead and end back at its tip.
  gd_line_to(int16_t(r.x2 - 2 * cw - 1), int16_t(p.cy - ch / 3));
  gd_line_to(int16_t(r.x2 - 2 * cw - 1), int16_t(p.cy + ch / 3));
  gd_line_to(int16_t(r.x2 - cw - 1), int16_t(p.cy));
  gd_move_to(int16_t(r.x2 - 2 * cw), int16_t(p.cy + ch));
  gd_draw_char('x');
  gd_move_to(int16_t(p.cx), int16_t(r.y2 - ch - 1));
  gd_line_to(int16_t(p.cx), int16_t(r.y1 + ch + 1));
  gd_line_to(int16_t(p.cx - cw / 2), int16_t(r.y1 + ch + 1 + ch / 2));
  gd_line_to(int16_t(p.cx + cw / 2), int16_t(r.y1 + ch + 1 + ch / 2));
  gd_line_to(int16_t(p.cx), int16_t(r.y1 + ch + 1));
  gd_move_to(int16_t(p.cx - 2 * cw), int16_t(r.y1 + 1.5 * ch + 1));
  gd_draw_char('y');
  for (int i = -nx; i <= nx; ++i) {
    for (int j = ny; j >= -ny; --j) gd_set_pixel(int16_t(p.cx + i * p.sx), int16_t(p.cy + j * p.sy));
  }
  return p;
}

// a and b are where the graph crosses the x and y axes. The ends lie at (10a, -9b) and (-8a, 9b)
// in plane units, both on x/a + y/b = 1. For 3 and 2 they are (30, -18) and (-24, 18), which
// satisfy 2x + 3y = 6.
void line(const GraphRect& r, const Plane& p, int a, int b, int colour) {
  GraphRect screen;
  gd_screen_rect(screen);
  // The ends lie far outside the window, so the clip is what keeps the graph inside the frame.
  gd_set_clip(GraphRect{int16_t(r.x1 + cw + 2), int16_t(r.y1 + ch + 2), int16_t(r.x2 - cw - 2), int16_t(r.y2 - ch - 2)});
  gd_pen_colour(colour);
  gd_move_to(int16_t(p.cx + 10 * a * p.sx), int16_t(p.cy + 9 * b * p.sy));
  gd_line_to(int16_t(p.cx - 8 * a * p.sx), int16_t(p.cy - 9 * b * p.sy));
  // Puts back the full screen as the clip, not whatever clip was set before the call.
  gd_set_clip(screen);
}

void status(const char* s) {
  uint8_t saved[kGdStateBytes];
  // The colours and pen position set here would otherwise leak into the caller's later drawing.
  gd_save_state(saved);
  gd_fill_colour(0);
  gd_pen_colour(7);
  gd_erase_rect(GraphRect{0, 24 * ch, 639, 349});
  // Half a cell down, because main has set the vertical text alignment to the middle.
  gd_move_to(cw, 24 * ch + ch / 2);
  gd_draw_text(s, 127);
  gd_restore_state(saved);
}

}  // namespace

int main() {
  gd_reset();
  std::string error;
  auto output = platform::start_graphics_output(gd_frame_buffer(), &error);
  if (!output) {
    std::fprintf(stderr, "graphics_demo: %s\n", error.c_str());
    return 1;
  }
  gd_display(kGdDisplayGraphics);
  gd_text_align(kGdAlignLeft, kGdAlignMiddle);
  // The outer window comes first, since the ones drawn after it are painted over its interior.
  draw_window(0, 0, 80, 24, " SOLVING SYSTEMS OF LINEAR EQUATIONS BY GRAPHING ", 7, 0, 1);
  GraphRect left = draw_window(1, 2, 37, 12, " Equations ", 7, 0, 1);
  draw_text(left, 1, 1, "1)  2x + 3y = 6", 1, 15);
  draw_text(left, 1, 2, "2)  x - y = -2", 1, 14);
  draw_text(left, 1, 4, "Which point solves both?", 1, 15);
  draw_text(left, 1, 5, "\x18\x19 choose, \x11\xd9 accept", 1, 7);
  GraphRect right = draw_window(38, 1, 79, 23, " The plane ", 7, 0, 0);
  Plane p = plane(right);
  line(right, p, 3, 2, 14);
  line(right, p, -2, 2, 12);
  status(gd_query(kGdQueryPlanes) == 1 ? "Monochrome. Enter highlights, Space opens a window, Up/Down scroll, Esc ends"
                                       : "Enter highlights, Space opens a window, Up/Down scroll, Esc ends");

  int highlighted = -1;
  std::vector<uint8_t> saved;
  GraphRect popup{};
  for (;;) {
    int k = output->read_key();
    // A hangup leaves the loop like Esc, so the display is still restored at the end.
    if (k == platform::kKeyHangup || k == key::kEsc) break;
    if (k == key::kEnter) {
      auto invert_row = [&](int row) {
        gd_invert_rect(GraphRect{int16_t(left.x1 + cw), int16_t(left.y1 + (row + 1) * ch - 4), int16_t(left.x2 - cw),
                                 int16_t(left.y1 + (row + 2) * ch)});
      };
      // Inverting a row a second time brings back its normal colours, so the old row is undone
      // before the next is marked.
      if (highlighted >= 0) invert_row(highlighted);
      // Goes from -1 to 1, then alternates between 2 and 1, the rows where the two equations were
      // drawn.
      highlighted = highlighted == 1 ? 2 : 1;
      invert_row(highlighted);
    } else if (k == ' ') {
      if (saved.empty()) {
        // Must match the cells given to draw_window below, or closing would leave part of the
        // popup behind.
        popup = GraphRect{int16_t(14 * cw), int16_t(6 * ch), int16_t(68 * cw - 1), int16_t(22 * ch - 1)};
        saved.resize(static_cast<size_t>(gd_image_size(popup)));
        gd_read_image(popup, saved.data());
        GraphRect r = draw_window(14, 6, 68, 22, " SOLUTION ", 4, 15, 7);
        draw_text(r, 1, 1, "Solve 2) for x:  x = y - 2", 7, 0);
        draw_text(r, 1, 2, "Substitute in 1): 2(y - 2) + 3y = 6", 7, 0);
        draw_text(r, 1, 3, "5y = 10, so y = 2 and x = 0", 7, 0);
        draw_text(r, 1, 5, "The lines cross at (0, 2).", 7, 4);
      } else {
        gd_write_image(popup, saved.data());
        // Emptying the buffer marks the popup as closed, so the next Space opens it again.
        saved.clear();
      }
    } else if (k == key::kUp || k == key::kDown) {
      // Colour 1 is the inside colour of the equations window, so rows uncovered by the scroll
      // match it.
      gd_fill_colour(1);
      GraphRect t{int16_t(left.x1 + cw), int16_t(left.y1 + ch), int16_t(left.x2 - cw - 1), int16_t(left.y2 - ch)};
      gd_scroll_rect(t, 0, int16_t(k == key::kUp ? ch : -ch));
    } else {
      output->beep();
    }
  }
  gd_end();
  gd_display(kGdDisplayText);
  output->restore();
  return 0;
}
