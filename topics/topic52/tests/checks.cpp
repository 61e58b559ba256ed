// What the tests that play every program check of topic52 beyond the common screens: its
// systems read as the substitution program's, and the worked solutions of its special systems.
#include "tests/problems/system_checks.h"
#include "tests/support/topic_checks.h"

namespace topic52 {

const TopicChecks& checks() {
  static const TopicChecks table{16, 14, ::checks::judge_topic53, false,
                                  golden::special_system_cases("topic52", golden::one_wrong())};
  return table;
}

}  // namespace topic52
