// What the tests that play every program check of topic54 beyond the common screens: value
// pairs of 26 characters, and the worked solutions of its special systems.
#include "tests/problems/system_checks.h"
#include "tests/support/topic_checks.h"

namespace topic54 {

const TopicChecks& checks() {
  static const TopicChecks table{16, 26, ::checks::judge_topic54, false,
                                  golden::special_system_cases("topic54", golden::one_wrong())};
  return table;
}

}  // namespace topic54
