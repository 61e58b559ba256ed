// The adaptive level loop: after every set two threshold tables decide whether the level is
// mastered, another set of the level follows, or the attempt failed.
#pragma once

#include <functional>

extern const float pass_table[6][4];
extern const float advance_table[6][4];
inline constexpr double point_offset = 1.0;

// The largest set number. It is kept in 16 bits, and the programs' command line and the menu
// accept it: the count stops there (the same number is shown for every later set), so no file a
// program writes is one that a program or the menu refuses, and no count turns negative.
inline constexpr int kLargestSetNumber = 32767;

// What the loop calls; the real session passes the round, the viewers and the session end,
// a test passes its own to feed outcomes and watch the consequences.
struct LevelLoopSteps {
  std::function<void()> play_set;            // sets session.outcome
  std::function<void()> show_frank_warning;
  std::function<void()> solve_together;
  std::function<void()> end_session;         // the real one does not return
};

// Plays levels session.level..3, then calls end_session (also when interrupted).
void run_level_loop(const LevelLoopSteps& steps);
