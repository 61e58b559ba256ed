// What the tests that play every program check of topic51 beyond the common screens: each kind
// of system's graphed solution (one point, one line, two parallel lines).
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "tests/problems/line_checks.h"
#include "tests/support/topic_checks.h"
#include "topics/topic51/problems.h"

namespace topic51 {
namespace {

// The text each mistake of its table makes of problem i, rebuilt from the numbers.
RebuiltMistakes rebuild_mistakes(int i, int) {
  const GraphProblem& g = graph_problems[i];
  const int X = g.base_x, Y = g.base_y;
  auto pt = [](int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
  // The solution of a system with one, and the points the special systems offer.
  const int sx = g.graph_type >= 4 ? 2 * X : X, sy = g.graph_type >= 4 ? 2 * Y : Y;
  const std::set<std::string> points = g.graph_type >= 4 ? std::set<std::string>{pt(2 * X, 2 * Y), pt(2 * X, -2 * Y)}
                                                         : std::set<std::string>{pt(-X, Y), pt(-X, -Y)};
  return {{"x-sign", {pt(-sx, sy)}},
          {"y-sign", {pt(sx, -sy)}},
          {"both-signs", {pt(-sx, -sy)}},
          {"dependent-for-unique", {"dependent"}},
          {"inconsistent-for-unique", {"inconsistent"}},
          {"point-for-dependent", points},
          {"inconsistent-for-dependent", {"inconsistent"}},
          {"point-for-inconsistent", points},
          {"dependent-for-inconsistent", {"dependent"}}};
}

}  // namespace

const TopicChecks& checks() {
  static const TopicChecks table{16, 14, ::checks::judge_topic51, true,
                                  golden::special_system_cases("topic51", golden::graph_one_wrong()), rebuild_mistakes};
  return table;
}

}  // namespace topic51
