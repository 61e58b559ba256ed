// topic51 played whole on the headless graphics presenter: the set screen on the graphics grid,
// the round, the graphed solution, the paged help, the session end and the files.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/session/graphing_fixture.h"
#include "topics/topic51/problems.h"
#include "topics/topic51/topic.h"

namespace {

using key::kEnter, key::kEsc, key::kF1, key::kF10, key::kDown, key::kUp, key::kPgDn, key::kPgUp;

// Plays lists of keys through the topic's module on the headless display and checks the pictures,
// the beeps and the saved files. A test calls prepare to fix name, level and set number, asks
// preview_set for the problems that run will pose, and builds its keys from them with pick. After
// play, at_key(n) is the picture as it stood just before key n, counted from 0, was read, so the
// effect of key n is found in at_key(n + 1). Key indexes are therefore summed from the parts of
// the list, and adding a key shifts those after it.
class Topic51Session : public GraphingSessionTest {
 protected:
  std::vector<int> right(const ProblemSet& s, int i) const { return pick(s.problems[i].correct_choice); }
  // The next choice, wrapping at four: correct choice 3 gives 0, so the pick differs from the
  // correct one.
  std::vector<int> wrong(const ProblemSet& s, int i) const { return pick((s.problems[i].correct_choice + 1) % 4); }
};

TEST_F(Topic51Session, MasteringEveryLevelEndsWithTheEvaluation) {
  std::vector<int> keys;
  for (int level = 1; level <= 3; ++level) {
    // The preview follows the prepared state, so each level is prepared before its problems are
    // fetched. The run itself needs the prepare after the loop, which puts the start back to level
    // 1.
    prepare(topic51_module(), "Ann", level, 1);
    ProblemSet s = preview_set(level);
    // The first Enter leaves the set screen and the last one leaves the wait after the three
    // marks.
    keys = keys + std::vector<int>{kEnter} + right(s, 0) + right(s, 1) + right(s, 2) + std::vector<int>{kEnter};
  }
  prepare(topic51_module(), "Ann", 1, 1);
  EXPECT_EQ(play(keys + std::vector<int>{kEsc}), 0);
  const GraphSnapshot& first = at_key(0);
  EXPECT_TRUE(first.shows(" SOLVING SYSTEMS OF LINEAR EQUATIONS BY GRAPHING ")) << first.dump();
  EXPECT_TRUE(first.shows("Problem Set #1"));
  EXPECT_TRUE(first.shows("Solve systems:"));
  EXPECT_TRUE(first.shows("When ready, press Enter. Need help? Try key F1. Press Esc to quit.")) << first.dump();
  EXPECT_TRUE(any_shot_shows("Excellent work, Ann!"));
  EXPECT_TRUE(any_shot_shows("The session is over."));
  EXPECT_EQ(read_file("rec"), "1 1 0 0");
  // Three levels of one set each give 3 * 3 = 9 problems; level 4 is one past the last level.
  EXPECT_EQ(read_file("record"), "topic 5.1, 9 problems, level 4\n");
}

}  // namespace

namespace {

// Character cells are 8 by 14 pixels, and one unit of the plane is 11 pixels across and 9 down.
// The origin below works out to (400, 196).
constexpr int kCw = 8, kCh = 14, kSx = 11, kSy = 9;
// The solution window at cells 23..76, rows 6..21: its plane's origin.
constexpr int kCx = (23 * kCw + 77 * kCw - 1 + 1) / 2, kCy = (6 * kCh + 22 * kCh - 1 + 1) / 2;

// The pixel of plane point (k·a, (1 - k)·b) of line x/a + y/b = 1, for the first k that puts it
// inside the area the lines are clipped to, one pixel right of the grid point there.
bool point_on_line(int a, int b, int* x, int* y) {
  // k = 0 and k = 1 are left out because they give the intercepts, which lie on the axes. For a =
  // 3, b = 2, k = 2 gives the point (6, -2), so px = 400 + 66 + 1 = 467 and py = 196 + 18 = 214,
  // inside the limits.
  for (int k : {2, -1, 3, -2}) {
    const int u = k * a, v = (1 - k) * b;
    const int px = kCx + u * kSx + 1, py = kCy - v * kSy;
    // The margin of 12 matches the reach of the scans in line_near and expect_line_drawn, so they
    // stay inside the clipped area.
    if (px > 23 * kCw + kCw + 2 + 12 && px < 77 * kCw - 1 - kCw - 2 - 12 && py > 6 * kCh + kCh + 2 + 12 &&
        py < 22 * kCh - 1 - kCh - 2 - 12) {
      *x = px;
      *y = py;
      return true;
    }
  }
  // No k fits: x and y are left unset, so the caller must test the result first.
  return false;
}

// Whether a pixel of the line's colour stands in the column one right of a grid point of the
// line, near it (a grid point and the axes never do: the column is off the grid).
bool line_near(const GraphSnapshot& shot, int x, int y) {
  // A sloping line has moved off the grid point's row one pixel to the right, hence a scan and not
  // one exact pixel. Row kCy is skipped because the x axis has the same colour 15.
  for (int dy = -12; dy <= 12; ++dy)
    if (y + dy != kCy && shot.at(x, y + dy) == 15) return true;
  return false;
}

// Line (a, b) is drawn in `shot` and was not yet in `before`.
void expect_line_drawn(const GraphSnapshot& shot, const GraphSnapshot& before, int a, int b) {
  int x = 0, y = 0;
  // A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_TRUE(point_on_line(a, b, &x, &y)) << a << ", " << b;
  // In column kCx the y axis would pass for the line.
  ASSERT_NE(x, kCx);
  EXPECT_TRUE(line_near(shot, x, y)) << "line through (" << a << ",0) and (0," << b << ") near " << x << "," << y;
  bool new_pixel = false;
  // Compares the same column in both pictures, so colour 15 that was already there does not count
  // as the new line.
  for (int dy = -12; dy <= 12; ++dy) new_pixel |= shot.at(x, y + dy) == 15 && before.at(x, y + dy) != 15;
  EXPECT_TRUE(new_pixel) << "drawn in this step";
}

bool label_at(const GraphSnapshot& shot, char c, int x, int y) {
  // The mark is sought 7 pixels, half a cell, above y, so callers pass the height the label is
  // centred on. x must match exactly.
  for (const platform::TextMark& m : shot.pixels.marks_inside(shot.pixels.bounds()))
    if (m.ch == static_cast<uint8_t>(c) && m.x == x && m.y == y - 7) return true;
  return false;
}

TEST_F(Topic51Session, TwoRightShowTheAnswerAndF10GraphsTheProblemLeftWrong) {
  prepare(topic51_module(), "Ann", 1, 1);
  ProblemSet s = preview_set(1);
  const std::vector<int> picks = right(s, 0) + right(s, 1) + wrong(s, 2);
  // F10 opens the solution, two Enters go on to steps 2 and 3, the first Esc leaves it and the
  // last two quit.
  EXPECT_EQ(play(std::vector<int>{kEnter} + picks + std::vector<int>{kF10, kEnter, kEnter, kEsc, kEsc, kEsc}), 0);
  // Index of the F10 key: one Enter and the picks come before it.
  const size_t f10 = 1 + picks.size();

  const GraphSnapshot& wait = at_key(f10);
  EXPECT_TRUE(wait.shows("Correct answer:")) << wait.dump();
  // Problems stand six rows apart, so index 2 has its answer on row 18 and its mark on row 19.
  EXPECT_EQ(wait.text(6 * 2 + 6, 57, static_cast<int>(s.problems[2].choices[s.problems[2].correct_choice][0].size())),
            s.problems[2].choices[s.problems[2].correct_choice][0]);
  EXPECT_EQ(wait.text(6 * 0 + 7, 24, 5), "right");
  EXPECT_EQ(wait.text(6 * 2 + 7, 24, 5), "wrong");
  EXPECT_TRUE(wait.shows("To see the solution press key F10; press Enter to continue.")) << wait.dump();

  const topic51::GraphSolution g = topic51::graph_solution(topic51::graph_problems[2]);
  const GraphSnapshot& step1 = at_key(f10 + 1);
  EXPECT_TRUE(step1.shows("Enter - next step. Esc - return to problem session. F1 - Help.")) << step1.dump();
  EXPECT_TRUE(step1.shows(" Problem 3 "));
  EXPECT_TRUE(step1.shows(s.problems[2].lines[0]));
  EXPECT_TRUE(step1.shows("This is one of your problems."));
  EXPECT_TRUE(step1.shows("Step-by-Step Solution"));
  EXPECT_EQ(step1.text(7, 2, 17), "Step 1. Graph the");
  EXPECT_EQ(step1.text(10, 3, 16), format("x-intercept = %d", g.a1).substr(0, 16));
  EXPECT_FALSE(step1.shows("Step 2."));
  // Five pixels from the origin falls between grid points, which are 11 and 9 pixels apart, so a
  // grid point cannot pass for an axis.
  EXPECT_EQ(step1.at(kCx + 5, kCy), 15) << "x axis";
  EXPECT_EQ(step1.at(kCx, kCy - 5), 15) << "y axis";
  EXPECT_EQ(step1.at(kCx + 2 * kSx, kCy - 3 * kSy), 15) << "grid point (2, 3)";
  expect_line_drawn(step1, wait, g.a1, g.b1);

  const GraphSnapshot& step2 = at_key(f10 + 2);
  EXPECT_EQ(step2.text(13, 2, 17), "Step 2. Graph the");
  EXPECT_EQ(step2.text(16, 3, 13), "x-intercept =");
  // Measured against step 1, so the first line cannot stand in for the second.
  expect_line_drawn(step2, step1, g.a2, g.b2);

  const GraphSnapshot& step3 = at_key(f10 + 3);
  EXPECT_EQ(step3.text(20, 2, 21).substr(0, 12), "solution:  (");
  EXPECT_TRUE(step3.shows(format("solution:  (%d,%d).", g.u, g.v)));
  const int u = g.u, v = g.v;
  EXPECT_EQ(step3.at(kCx + u * kSx, kCy - v * kSy), 15) << "the point";
  // The label of u goes on the other side of the x axis from the point. For (2, 3) it is looked
  // for at x = 400 + 22 - 2 = 420, y = 210. Just the first character is compared, which is the
  // minus sign when u is negative.
  EXPECT_TRUE(label_at(step3, std::to_string(u)[0], u > 0 ? kCx + u * kSx - 2 : kCx + (u - 1) * kSx,
                       v > 0 ? kCy + kCh : kCy - kCh / 2));
  // The label of v goes across the y axis from the point, two cells left instead of one when v is
  // not positive, which leaves room for a minus sign. For (2, 3) that is x = 392, y = 169.
  EXPECT_TRUE(label_at(step3, std::to_string(v)[0], u > 0 ? (v > 0 ? kCx - kCw : kCx - 2 * kCw) : kCx + kCw,
                       kCy - v * kSy));
  EXPECT_EQ(output_->beeps(), 0);
  // Level 1, now at set 2, then topic 5.1: the set with a wrong answer still counts as done.
  EXPECT_EQ(read_file("rec"), "1 2 5 1");
}

TEST_F(Topic51Session, HelpPagesOverTheSetScreenAndPutsItBack) {
  prepare(topic51_module(), "Ann", 1, 1);
  EXPECT_EQ(play({key::kF1, kDown, kPgUp, kPgDn, key::kHome, kUp, kEsc, kEsc, kEsc}), 0);
  // Keys 1..6 reach the help window; key 7 is read on the set screen again.
  const GraphSnapshot& help = at_key(1);
  EXPECT_TRUE(help.shows(" Help Window ")) << help.dump();
  EXPECT_TRUE(help.shows("Use [PgUp], [PgDn], and arrow keys to move the text. Press [Esc] to exit Help."));
  EXPECT_EQ(help.text(6, 31, 35), "Step 1. Draw the graph of the first") << "row 1 on line 1";
  EXPECT_EQ(help.text(18, 69, 7), "more...") << "row 13 on the last line";
  EXPECT_EQ(at_key(2).text(5, 31, 35), "Step 1. Draw the graph of the first") << "one Down";
  EXPECT_EQ(at_key(3).text(6, 31, 35), "Step 1. Draw the graph of the first") << "PgUp shows page 0";
  EXPECT_EQ(at_key(4).text(6, 31, 20), "(b) The lines are pa") << "PgDn shows rows 14..27";
  EXPECT_EQ(at_key(4).text(18, 69, 6), "end...");
  // Home changed nothing, so Up starts from the second page and moves its first line from row 6 to
  // row 7.
  EXPECT_EQ(at_key(6).text(7, 31, 20), "(b) The lines are pa") << "Up from the second page";
  EXPECT_EQ(output_->beeps(), 1) << "Home is not used";
  // Back on the set screen: the same picture above the status line, its status line again.
  const GraphSnapshot& before = at_key(0);
  const GraphSnapshot& after = at_key(7);
  // Every third pixel is compared down to y = 336, where the status row 24 starts; that row is
  // checked by its text.
  for (int y = 0; y < 24 * kCh; y += 3)
    for (int x = 0; x < 640; x += 3) ASSERT_EQ(before.at(x, y), after.at(x, y)) << x << "," << y;
  EXPECT_TRUE(after.shows("When ready, press Enter. Need help? Try key F1. Press Esc to quit.")) << after.dump();
  EXPECT_FALSE(after.shows(" Help Window "));
  EXPECT_TRUE(at_key(6).shows(" Help Window "));
}

TEST_F(Topic51Session, ADeclinedQuitEndsTheMessageWaitAndTheSecondTryFollows) {
  prepare(topic51_module(), "Ann", 1, 1);
  ProblemSet s = preview_set(1);
  const std::vector<int> first = wrong(s, 0) + wrong(s, 1) + wrong(s, 2);
  const std::vector<int> second = right(s, 0) + right(s, 1) + right(s, 2);
  // No Enter comes between 'x' and the second picks: declining the quit also ends the message
  // wait, so the next key already goes to the choice window.
  EXPECT_EQ(play(std::vector<int>{kEnter} + first + std::vector<int>{kEsc, 'x'} + second +
                 std::vector<int>{key::kF1, kEnter, kEsc, kEsc}),
            0);
  // Index of the Esc read at the message; 'x' is one later and the second try starts two later.
  const size_t message = 1 + first.size();
  EXPECT_TRUE(at_key(message).shows(". Try these problems again.")) << at_key(message).dump();
  EXPECT_TRUE(at_key(message).shows("Press Enter when ready. F1 - Help."));
  const GraphSnapshot& quit = at_key(message + 1);
  EXPECT_TRUE(quit.shows("To quit press Esc again. Press any other key to continue this session."));
  EXPECT_FALSE(quit.shows("Try these problems again")) << "the message is closed first";
  const GraphSnapshot& retry = at_key(message + 2);
  EXPECT_TRUE(retry.shows("Solutions for Problem 1")) << retry.dump();
  EXPECT_TRUE(retry.shows("Use arrow keys to make a selection, then press Enter. F1 - Help."));
  EXPECT_EQ(retry.text(7, 24, 5), "     ") << "the first problem's echo and mark are cleared";
  EXPECT_EQ(retry.text(13, 24, 5), "wrong") << "the others wait their turn";
  const GraphSnapshot& end = at_key(message + 2 + second.size());
  EXPECT_TRUE(end.shows("It's much better now, Ann!")) << end.dump();
  EXPECT_TRUE(end.shows("Press Enter to continue..."));
  EXPECT_FALSE(end.shows("Correct answer"));
  EXPECT_EQ(output_->beeps(), 1) << "F1 in the final wait";
  EXPECT_EQ(read_file("rec"), "1 2 5 1");
}

TEST_F(Topic51Session, QuittingLeavesTheScreenAndHandsTheLevelAndSetBack) {
  prepare(topic51_module(), "Ann", 2, 5);
  EXPECT_EQ(play({kEsc, kEsc}), 0);
  EXPECT_EQ(read_file("rec"), "2 5 5 1");
  // Set 5 was not finished, so the four sets before it count: 4 * 3 = 12.
  EXPECT_EQ(read_file("record"), "topic 5.1, 12 problems, level 2\n");
  EXPECT_TRUE(shots().back().shows("Problem Set #5"));
  EXPECT_TRUE(gd_frame_buffer().ended);
}

TEST_F(Topic51Session, TheDiskPromptWaitsForDiskOne) {
  write_file("disk.id", "2\n");
  prepare(topic51_module(), "Ann", 1, 1);
  // The hook stores the snapshots itself, since at_key and shots() read them from shots_.
  output_->set_before_key([this](int keys_read) {
    shots_.push_back(snapshot());
    // Three keys have been read, so the disk changes just before Enter; 'x' still meets disk 2 and
    // beeps.
    if (keys_read == 3) write_file("disk.id", "1\n");
  });
  EXPECT_EQ(play({kEsc, kEsc, 'x', kEnter}), 0);
  const GraphSnapshot& prompt = at_key(2);
  EXPECT_TRUE(prompt.shows("Please, replace disk #2 in drive A with disk #1.")) << prompt.dump();
  EXPECT_TRUE(prompt.shows("Press Enter when ready."));
  EXPECT_EQ(output_->beeps(), 1);
  EXPECT_EQ(read_file("rec"), "1 1 5 1");
  EXPECT_FALSE(shots().back().shows("Please, replace disk")) << "the prompt's window is closed";
}

// Keys for one set failed on both tries. The Enter after the first round starts the retry, the one
// after the second leaves the final wait. With solved_together, two more Enters and an Esc walk
// through the three-step solution; the third failure interrupts the session instead, so it takes
// false.
std::vector<int> failed_set(const ProblemSet& s, bool solved_together) {
  std::vector<int> keys{kEnter};
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3; ++i) keys = keys + pick((s.problems[i].correct_choice + 1) % 4);
    keys.push_back(kEnter);
  }
  if (solved_together) keys = keys + std::vector<int>{kEnter, kEnter, kEsc};
  return keys;
}

TEST_F(Topic51Session, ThreeFailuresInterruptWithTheTopicsAdvice) {
  for (int level : {1, 3}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    prepare(topic51_module(), "Ann", level, 1);
    ProblemSet s = preview_set(level);
    // The picks come from set 1 but are replayed on the two sets after it, so they must be wrong
    // there too.
    EXPECT_EQ(play(failed_set(s, true) + failed_set(s, true) + failed_set(s, false) + std::vector<int>{kEsc}), 0);
    EXPECT_TRUE(any_shot_shows("Sorry, Ann, but I have to interrupt the session."));
    EXPECT_TRUE(any_shot_shows("My recommendations:"));
    if (level == 1) {
      EXPECT_TRUE(any_shot_shows("Study graphing linear equations. You can use section"));
    } else {
      EXPECT_TRUE(any_shot_shows("2. Special cases of dependent equations and inconsistent"));
      EXPECT_FALSE(any_shot_shows("the session is over."));
    }
    EXPECT_TRUE(any_shot_shows("Press [Esc] key to exit to the system."));
    EXPECT_EQ(read_file("rec"), "1 1 0 0");
    // Two sets came before the interrupting one, hence 2 * 3 = 6 problems, and the level has not
    // moved.
    EXPECT_EQ(read_file("record"), format("topic 5.1, 6 problems, level %d\n", level));
    // Keeps the next level's pass from reading this pass's file.
    std::remove("record");
  }
}

TEST_F(Topic51Session, AMonochromeDisplayDrawsInBlackAndLightGrey) {
  prepare(topic51_module(), "Ann", 1, 1, kClock, /*monochrome=*/true);
  EXPECT_EQ(play({kEsc, kEsc}), 0);
  const GraphSnapshot& set = at_key(0);
  EXPECT_EQ(set.at(300, 100), 7) << "the set window's interior";
  // Samples pixel (34, 87), just inside the cell at column 4, row 6.
  EXPECT_EQ(set.at(4 * kCw + 2, 6 * kCh + 3), 0) << "a problem box's interior";
}

}  // namespace
