// What the tests that play every program check of topic44 beyond the common screens: problems
// of 27 characters, equations of 17, and the solution of each kind of line (slope and intercept,
// two points; slope and point is the common case at level 2).
#include "tests/problems/line_checks.h"
#include "tests/support/topic_checks.h"

namespace topic44 {

const TopicChecks& checks() {
  using golden::one_wrong;
  static const TopicChecks table{27,
                                  17,
                                  ::checks::judge_topic44,
                                  false,
                                  {
                                      {"topic44-level1-solution", "topic44", 1, 7, 1234567, false, "2", one_wrong()},
                                      {"topic44-level3-solution", "topic44", 3, 7, 1234567, false, "2", one_wrong()},
                                  }};
  return table;
}

}  // namespace topic44
