// The marking of a solution point on the plane: segments to both axes and the two labels at the
// places the signs of the coordinates choose.
#include <gtest/gtest.h>

#include <string>

#include "graphics/graphics.h"
#include "platform/headless/headless_graphics.h"
#include "shell/graphics_plane.h"

namespace {

class SolutionPoint : public ::testing::Test {
 protected:
  // The plane is drawn in a fixed order: state reset, output installed, graphics started, then the
  // window, then the plane at scale 0.7, which the expected pixel positions below depend on.
  void SetUp() override {
    gd_reset();
    gr_install_output(&output);
    gr_init();
    gr_window(rect, 23, 6, 77, 22, " Step-by-Step Solution ", 2);
    gr_plane(rect, 0.7);
  }
  // The installed output is a member of the fixture, so the global pointer to it must be cleared
  // before the fixture is destroyed.
  void TearDown() override { gr_install_output(nullptr); }

  // Whether `text` is drawn with its first character's box at (x, y - 7): left-aligned text
  // centred vertically on y.
  static bool label_at(const std::string& text, int x, int y) {
    // Characters stand 8 pixels apart in boxes 14 high, from y - 7 to y + 6. For "-2" at x 384,
    // '-' must be at 384 and '2' is looked for in 392 to 399.
    for (const platform::TextMark& m : gd_frame_buffer().marks_inside(gd_frame_buffer().bounds())) {
      if (m.x != x || m.y != y - 7 || m.ch != static_cast<uint8_t>(text[0])) continue;
      for (size_t n = 1; n < text.size(); ++n) {
        auto next = gd_frame_buffer().marks_inside(platform::PixelRect{x + 8 * static_cast<int>(n), y - 7,
                                                                       x + 8 * static_cast<int>(n) + 7, y + 6});
        if (next.empty() || next[0].ch != static_cast<uint8_t>(text[n])) return false;
      }
      return true;
    }
    return false;
  }
  static uint8_t at(int x, int y) { return gd_frame_buffer().at(x, y); }

  platform::HeadlessGraphics output{gd_frame_buffer()};
  GraphRect rect{};
};

TEST_F(SolutionPoint, SegmentsRunFromThePointToBothAxes) {
  mark_plane_point(3, -2);
  const int cx = gr_screen.cx, cy = gr_screen.cy;
  // One unit is 11 pixels across and 9 down, and screen y grows downwards, so -2 lies 18 pixels
  // below the centre. With the centre at (400, 196) the point is at (433, 214).
  const int px = cx + 3 * 11, py = cy + 2 * 9;
  // Both loops start one pixel past the centre lines, so the axes' own pixels are not tested.
  for (int y = cy + 1; y <= py; ++y) EXPECT_EQ(at(px, y), 15) << "to the x axis, y " << y;
  for (int x = cx + 1; x <= px; ++x) EXPECT_EQ(at(x, py), 15) << "to the y axis, x " << x;
  // The pixel diagonally beyond the corner stays 0, so neither segment spreads past the point
  // there.
  EXPECT_EQ(at(px + 1, py + 1), 0);
}

TEST_F(SolutionPoint, LabelsStandWhereTheSignsOfTheCoordinatesPutThem) {
  const int cx = 400, cy = 196, cw = 8, ch = 14, sx = 11, sy = 9;
  ASSERT_EQ(gr_screen.cx, cx);
  ASSERT_EQ(gr_screen.cy, cy);
  struct Case {
    int u, v;
    // For (3, -2) the label 3 is expected at x 400 + 33 - 2 = 431, y 196 - 7 = 189, and the label
    // -2 at x 400 - 16 = 384, y 196 + 18 = 214.
    int x_label_x, x_label_y, y_label_x, y_label_y;
  } cases[] = {
      {3, -2, cx + 3 * sx - 2, cy - ch / 2, cx - 2 * cw, cy + 2 * sy},  // label 3 above the axis
      {4, 6, cx + 4 * sx - 2, cy + ch, cx - cw, cy - 6 * sy},
      {-1, -7, cx + (-1 - 1) * sx, cy - ch / 2, cx + cw, cy + 7 * sy},
      {-6, 4, cx + (-6 - 1) * sx, cy + ch, cx + cw, cy - 4 * sy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.u << "," << c.v << ")");
    gr_window(rect, 23, 6, 77, 22, " Step-by-Step Solution ", 2);
    gr_plane(rect, 0.7);
    mark_plane_point(c.u, c.v);
    EXPECT_TRUE(label_at(std::to_string(c.u), c.x_label_x, c.x_label_y));
    EXPECT_TRUE(label_at(std::to_string(c.v), c.y_label_x, c.y_label_y));
  }
}

}  // namespace
