// What the tests that play every program check of topic51 beyond the common screens: each kind
// of system's graphed solution (one point, one line, two parallel lines).
#include "tests/problems/line_checks.h"
#include "tests/support/topic_checks.h"

namespace topic51 {

const TopicChecks& checks() {
  static const TopicChecks table{16, 14, ::checks::judge_topic51, true,
                                  golden::special_system_cases("topic51", golden::graph_one_wrong())};
  return table;
}

}  // namespace topic51
