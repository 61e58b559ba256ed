/*
 * Runs a session level by level: play_set leaves an outcome code, and the level's running score
 * compared with two thresholds decides between the next level, another set and a failure. Codes 6
 * and up fail at once; lower ones index the table rows. A failure restarts the level's score, and
 * the third at one level ends the session.
 */
#include "shell/level_loop.h"

#include "shell/shell.h"

// Rows are outcome codes, columns are set_in_level - 1. The last columns of both tables are equal,
// so a fourth set either advances or fails and no fifth column is read.
const float pass_table[6][4] = {
    {-4, -1, 2, 5}, {-4, -1, 2, 5}, {-3, 0, 3, 6}, {-2.75f, 0.25f, 3.25f, 6.25f}, {-2.5f, 0.5f, 3.5f, 6.5f},
    {-2.5f, 0.5f, 3.5f, 6.5f},
};
const float advance_table[6][4] = {
    {-1, 1, 3, 5}, {0, 2, 4, 5}, {0, 2, 4, 6}, {0.5f, 2.5f, 4.5f, 6.25f}, {0.5f, 2.5f, 4.5f, 6.5f}, {1, 3, 5, 6.5f},
};

namespace {

// Score and tables are floats, compared after widening to double; ties go to the lower branch.
bool above(float score, float threshold) { return static_cast<double>(score) > static_cast<double>(threshold); }

// The score including a set with outcome e: S - pass_table[e][0] - point_offset, in double.
float with_set_points(float score, int e) {
  return static_cast<float>(static_cast<double>(score) - static_cast<double>(pass_table[e][0]) - point_offset);
}

// After every judged set.
void count_set() {
  if (session.set_number < kLargestSetNumber) ++session.set_number;
}

}  // namespace

void run_level_loop(const LevelLoopSteps& steps) {
  while (session.level < 4) {
    session.set_in_level = 1;
    session.level_score = 0;
    session.fail_count = 0;
    bool level_done = false;
    while (!level_done) {
      steps.play_set();
      const int e = session.outcome;
      const int n = session.set_in_level;
      const float score = session.level_score;
      bool failed = false;
      if (e >= 6) {
        failed = true;
      } else if (above(score, advance_table[e][n - 1])) {
        session.level_result =
            static_cast<float>(static_cast<double>(with_set_points(score, e)) / (3.0 * n));
        count_set();
        ++session.level;
        level_done = true;
      } else if (above(score, pass_table[e][n - 1])) {
        session.level_score = with_set_points(score, e);
        count_set();
        ++session.set_in_level;
      } else {
        // Three sets of outcome 5 get here: the score goes from 0 to 1.5 to 3, and 3 is not above
        // 3.5.
        failed = true;
        if (session.fail_count <= 1) steps.show_frank_warning();
      }
      if (!failed) continue;
      if (session.fail_count > 1) {
        steps.end_session();
        return;
      }
      steps.solve_together();
      ++session.fail_count;
      count_set();
      session.level_score = 0;
      session.set_in_level = 1;
    }
  }
  steps.end_session();
}
