// What the tests that play every program check of topic62 beyond the common screens.
#include "tests/problems/quadratic_checks.h"
#include "tests/support/topic_checks.h"

namespace topic62 {

const TopicChecks& checks() {
  static const TopicChecks table{19, 12, ::checks::judge_topic62};
  return table;
}

}  // namespace topic62
