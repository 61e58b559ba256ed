#include "line_fixture.h"

namespace {

std::string rule(int n) { return std::string(n, '\xC4'); }

}  // namespace

// The emphasized texts stand in the problem-box frame attribute, black on grey in colour.
TEST_F(WindowTest, SlopeInterceptSolutionFitsOnePage) {
  pose(1, {2, 3, 5, 0});
  EXPECT_EQ(draw_solution(), 12);
  expect_text_area({
      {1, 5, "Substituting 2/3 for m, 5 for b in the slope-intercept form,"},
      {2, 5, "we obtain"},
      {3, 20, "y = (2/3)x + 5"},
      {5, 20, "3y = 2x + 15"},
      {5, 40, " multiplying by 3 ", true},
      {7, 5, " Answer:  -2x + 3y = 15 ", true},
      {9, 5, "See also examples in your textbook."},
      {11, 60, "end..."},
  });
}

TEST_F(WindowTest, NegativeInterceptIsSubtracted) {
  pose(1, {2, 3, -5, 0});
  draw_solution();
  EXPECT_EQ(row_text(1), "     Substituting 2/3 for m, -5 for b in the slope-intercept form,");
  EXPECT_EQ(row_text(3), std::string(20, ' ') + "y = (2/3)x - 5");
  EXPECT_EQ(row_text(5), std::string(20, ' ') + "3y = 2x - 15         multiplying by 3");
  EXPECT_EQ(row_text(7), "      Answer:  -2x + 3y = -15");
}

TEST_F(WindowTest, PointSlopeSolutionFitsOnePage) {
  pose(2, {3, 5, 2, -4}, 2);
  EXPECT_EQ(draw_solution(), 12);
  expect_text_area({
      {1, 5, "Substituting the slope and coordinates of the point in"},
      {2, 5, "the point-slope form, we obtain"},
      {4, 20, "y + 4 = (3/5)(x - 2)"},
      {6, 20, "5y + 20 = 3x - 6"},
      {6, 43, " multiplying by 5 ", true},
      {8, 5, " Answer:  -3x + 5y = -26 ", true},
      {10, 5, "See also examples in your textbook."},
      {11, 60, "end..."},
  });
}

// A negative slope and a point left of the axis: the signs of both products turn.
TEST_F(WindowTest, PointSlopeSignsFollowTheProducts) {
  pose(2, {-2, 9, -5, 8});
  draw_solution();
  EXPECT_EQ(row_text(4), std::string(20, ' ') + "y - 8 = (-2/9)(x + 5)");
  EXPECT_EQ(row_text(6).substr(20, 19), "9y - 72 = -2x - 10 ");
  EXPECT_EQ(row_text(8), "      Answer:  2x + 9y = 62");
}

// Two pages: the slope from the two points, then the point-slope form with the first point.
TEST_F(WindowTest, TwoPointSolutionFindsTheSlopeFirst) {
  pose(3, {-3, 4, 2, 7}, 1);
  EXPECT_EQ(draw_solution(), 24);
  expect_text_area({
      {1, 5, "Since two points are known, the slope can be found"},
      {3, 10, "      ( 7) - ( 4)      3"},
      {4, 10, "m  =  " + rule(11) + "  =  " + rule(3)},
      {5, 10, "      ( 2) - (-3)      5"},
      {7, 5, "Substituting the slope and coordinates of the first point in"},
      {8, 5, "the point-slope form, we obtain"},
      {10, 20, "y - 4 = (3/5)(x + 3)"},
      {11, 60, "more..."},
      {14, 10, "5y - 20 = 3x + 9"},
      {14, 43, " multiplying by 5 ", true},
      {16, 5, " Answer:  -3x + 5y = 29 ", true},
      {20, 5, "See also examples in your textbook."},
      {23, 60, "end..."},
  });
}

// The widest numbers: a falling line whose differences take three characters.
TEST_F(WindowTest, TwoPointSolutionWithWideNumbers) {
  pose(3, {-8, 9, 8, -8});
  draw_solution();
  EXPECT_EQ(row_text(3), std::string(10, ' ') + "      (-8) - ( 9)     -17");
  EXPECT_EQ(row_text(5), std::string(10, ' ') + "      ( 8) - (-8)     16");
  EXPECT_EQ(row_text(10), std::string(20, ' ') + "y - 9 = (-17/16)(x + 8)");
  EXPECT_EQ(row_text(14), std::string(10, ' ') + "16y - 144 = -17x - 136" + std::string(12, ' ') + "multiplying by 16");
  EXPECT_EQ(row_text(16), "      Answer:  17x + 16y = 8");
}

// On a monochrome adapter the frames, and so the emphasized texts, are bright white on black.
TEST_F(WindowTest, EmphasisFollowsTheFrameAttribute) {
  session.frame_attribute = 0x0F;
  pose(1, {2, 3, 5, 0});
  draw_solution();
  EXPECT_EQ(attr(5, 40), 0x0F);
  EXPECT_EQ(attr(7, 5), 0x0F);
  EXPECT_EQ(attr(7, 28), 0x0F);
  EXPECT_EQ(attr(3, 20), window().text_attr);
}
