#include "pair_fixture.h"

namespace {

using namespace topic41;

}  // namespace

// The four pairs in fixed places whatever the correct position; each line shows the equation's
// right side, and only the last is "true!".
TEST_F(WindowTest, IntegerPairsAreSubstitutedInFixedPlaces) {
  pose_integers(-3, 4, 2, 6);
  problem_set.problems[0].correct_choice = 2;
  finish_problem(0, 1);
  EXPECT_EQ(draw_solution(), 10);
  EXPECT_EQ(window().cols, 72);
  expect_text_area({
      {1, 5, "Let us substitute these ordered pairs into the given equation:"},
      {3, 2, " -3\xFA(-2) + 4\xFA(-6) = 18  false ", true},
      {5, 2, " -3\xFA(2) + 4\xFA(-6) = 18  false ", true},
      {3, 37, " -3\xFA(-2) + 4\xFA(6) = 18  false ", true},
      {5, 37, " -3\xFA(2) + 4\xFA(6) = 18  true! ", true},
      {7, 5, "Answer: "},
      {7, 14, "(2,6)"},
      {9, 60, "end..."},
  });
}

// A negative second coefficient shows as "-" and its magnitude.
TEST_F(WindowTest, FractionPairsAreSubstitutedReduced) {
  pose_fractions(2, 6, -3, 5, -7);
  draw_solution();
  expect_text_area({
      {1, 5, "Let us substitute these ordered pairs into the given equation:"},
      {3, 2, " -3\xFA(2) - 7\xFA(5/7) = 11  false ", true},
      {5, 2, " -3\xFA(-2) - 7\xFA(5/7) = 11  false ", true},
      {3, 37, " -3\xFA(2) - 7\xFA(-5/7) = 11  false ", true},
      {5, 37, " -3\xFA(-2) - 7\xFA(-5/7) = 11  true! ", true},
      {7, 5, "Answer: "},
      {7, 14, "(-2,-5/7)"},
      {9, 60, "end..."},
  });
}

TEST_F(WindowTest, GivenSecondCoordinateIsSubstituted) {
  pose_fractions(3, 1, 2, 3, 4, kFirstAsked);
  EXPECT_EQ(draw_solution(), 10);
  expect_text_area({
      {1, 2, "Let us substitute  y = 3/4  into the equation:"},
      {3, 20, "2x + 4\xFA(3/4) = 4"},
      {5, 2, "Now solve this equation:   2x = 1"},
      {5, 39, " applying the addition property ", true},
      {7, 20, "x = 1/2"},
      {7, 30, " applying the multiplication property ", true},
      {9, 60, "end..."},
  });
}

TEST_F(WindowTest, GivenFirstCoordinateIsSubstituted) {
  pose_fractions(3, -7, 2, 9, -5, kSecondAsked);
  draw_solution();
  expect_text_area({
      {1, 2, "Let us substitute  x = -7/2  into the equation:"},
      {3, 20, "2\xFA(-7/2) - 5y = 2"},
      {5, 2, "Now solve this equation:   -5y = 9"},
      {5, 39, " applying the addition property ", true},
      {7, 20, "y = -9/5"},
      {7, 30, " applying the multiplication property ", true},
      {9, 60, "end..."},
  });
}

// Every problem of every clock second: the display stays on its rows (a line too long for the
// text area would run on into column 0 of the next row), and the check lines of the left
// column end before the right column starts.
TEST_F(WindowTest, EverySolutionFitsItsWindow) {
  for (int level = 1; level <= 3; ++level)
    for (int clock = 1; clock < 10000; clock += 2) {
      generate_at_clock(level, clock);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "level " << level << " clock " << clock << " problem " << i);
        std::swap(problem_set.problems[0], problem_set.problems[i]);
        std::swap(pair_problems[0], pair_problems[i]);
        draw_solution();
        for (int row : {0, 2, 4, 6, 8}) ASSERT_EQ(row_text(row), "");
        for (int row = 1; row < 10; ++row) ASSERT_EQ(window().cells[row * window().cols].ch, ' ') << row;
        if (level < 3) {
          for (int row : {3, 5}) {
            const std::string text = row_text(row);
            const size_t left_end = text.find("  false ") + 8;
            ASSERT_LE(left_end, 37u) << text;
            ASSERT_EQ(text.substr(36, 2), "  ") << text;
            ASSERT_NE(text[38], ' ') << text;
            ASSERT_EQ(text.substr(text.size() - 5), row == 5 ? "true!" : "false") << text;
          }
        }
        win_close(handle);
      }
    }
}
