// The graphed solution of each kind of system on the solution screen: the texts of its three
// steps, the lines drawn, and the key waits between the steps.
#include <gtest/gtest.h>

#include "platform/headless/headless_graphics.h"
#include "platform/keycodes.h"
#include "shell/graphics_screen.h"
#include "shell/shell.h"
#include "shell/viewers.h"
#include "topics/topic51/problems.h"
#include "topics/topic51/topic.h"

namespace {

using namespace topic51;

class SolutionScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    gd_reset();
    gr_install_output(&output);
    install_shell_screen(&graphics_screen());
    install_topic(&topic51_module());
    graphics_screen().start();
    session.level = 3;
    output.set_before_key([this](int) { rows.push_back(output.screen_text()); });
  }
  void TearDown() override {
    gr_install_output(nullptr);
    install_shell_screen(nullptr);
  }
  // The solution of a problem of `type` made of x and y, played with `keys`.
  void show(int type, int x, int y, const std::vector<int>& keys) {
    build_graph_problem(0, type, x, y, 0);
    output.push_keys(keys);
    show_solution_screen(0);
    EXPECT_EQ(output.keys_left(), 0u);
  }
  // Pixels of the lines' colour in the plane, off its axes and grid.
  static int line_pixels() {
    const int cx = gr_screen.cx, cy = gr_screen.cy;
    int n = 0;
    for (int y = 6 * 14 + 16; y < 22 * 14 - 16; ++y)
      for (int x = 23 * 8 + 10; x < 77 * 8 - 10; ++x)
        if (x != cx && y != cy && (x - cx) % 11 != 0 && gd_frame_buffer().at(x, y) == 15) ++n;
    return n;
  }
  platform::HeadlessGraphics output{gd_frame_buffer()};
  std::vector<std::string> rows;  // the text grid at each key
};

using key::kEnter, key::kEsc;

TEST_F(SolutionScreen, DependentEquationsDrawOneLineAndSaySo) {
  std::vector<int> drawn;
  output.set_before_key([this, &drawn](int) {
    rows.push_back(output.screen_text());
    drawn.push_back(line_pixels());
  });
  show(5, 2, 3, {kEnter, 'x', kEnter, kEsc});  // 3x - 4y = -12 and -3x + 4y = 12
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_GT(drawn[0], 50);
  EXPECT_EQ(drawn[3], drawn[0]) << "no second line";
  EXPECT_NE(rows[0].find("x-intercept = -4"), std::string::npos) << rows[0];
  EXPECT_NE(rows[0].find("y-intercept = 3"), std::string::npos);
  EXPECT_EQ(rows[1], rows[2]) << "a key other than Enter leaves the step as it is";
  EXPECT_EQ(output.beeps(), 1);
  EXPECT_NE(rows[3].find("Step 2. Graph the"), std::string::npos);
  EXPECT_NE(rows[3].find("    same graph"), std::string::npos) << rows[3];
  EXPECT_NE(rows[3].find("Step 3. The equations"), std::string::npos);
  EXPECT_NE(rows[3].find("are dependent."), std::string::npos);
  EXPECT_EQ(rows[3].find("x-intercept = 2"), std::string::npos);
}

TEST_F(SolutionScreen, AnInconsistentSystemDrawsTwoParallelLines) {
  std::vector<int> drawn;
  output.set_before_key([this, &drawn](int) {
    rows.push_back(output.screen_text());
    drawn.push_back(line_pixels());
  });
  show(6, 2, 1, {kEnter, kEnter, kEsc});  // 2x - 4y = -4 and -2x + 4y = -4
  EXPECT_GT(drawn[1], drawn[0] + 50) << "the second line";
  EXPECT_EQ(drawn[2], drawn[1]) << "no point to mark";
  EXPECT_NE(rows[2].find("x-intercept = -2"), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("x-intercept = 2"), std::string::npos);
  EXPECT_NE(rows[2].find("y-intercept = -1"), std::string::npos);
  EXPECT_NE(rows[2].find("Step 3. The system"), std::string::npos);
  EXPECT_NE(rows[2].find("is inconsistent."), std::string::npos);
  EXPECT_EQ(output.beeps(), 0);
}

TEST_F(SolutionScreen, EachStepDrawsItsLineAndTheLastMarksThePoint) {
  std::vector<int> drawn;
  output.set_before_key([this, &drawn](int) {
    rows.push_back(output.screen_text());
    drawn.push_back(line_pixels());
  });
  show(4, 2, 3, {kEnter, kEnter, key::kF1, kEsc, kEsc});  // 3x - 4y = -12 and -6x + 2y = -12
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_GT(drawn[0], 50) << "the first line";
  EXPECT_GT(drawn[1], drawn[0] + 50) << "the second line";
  EXPECT_GT(drawn[2], drawn[1]) << "the segments of the point";
  EXPECT_NE(rows[2].find("solution:  (4,6)."), std::string::npos) << rows[2];
  EXPECT_NE(rows[3].find(" Help Window "), std::string::npos) << "F1 after the last step";
  EXPECT_NE(rows[4].find("Enter - next step. Esc - return to problem session. F1 - Help."), std::string::npos)
      << "the solution's status line again after the help";
}

}  // namespace
