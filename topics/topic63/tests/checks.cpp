// What the tests that play every program check of topic63 beyond the common screens.
#include "tests/problems/quadratic_checks.h"
#include "tests/support/topic_checks.h"

namespace topic63 {

const TopicChecks& checks() {
  static const TopicChecks table{17, 24, ::checks::judge_topic63};
  return table;
}

}  // namespace topic63
