// What the tests that play every program check of topic44 beyond the common screens: problems
// of 27 characters, equations of 17, and the solution of each kind of line (slope and intercept,
// two points; slope and point is the common case at level 2).
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "tests/problems/line_checks.h"
#include "tests/support/topic_checks.h"
#include "topics/topic44/problems.h"

namespace topic44 {
namespace {

// The text each mistake of its table makes of problem i, rebuilt from the numbers.
RebuiltMistakes rebuild_mistakes(int i, int level) {
  const auto& q = line_problems[i].params;
  auto num = [](int v) { return std::to_string(v); };
  auto A = [&](int x, int y, int c) { return num(x) + "x + " + num(y) + "y = " + num(c); };
  auto B = [&](int x, int y, int c) {
    return num(x) + "x " + (y < 0 ? "-" : "+") + " " + num(std::abs(y)) + "y = " + num(c);
  };
  if (level == 1) {
    const int a = q[0], b = q[1], c = q[2];
    return {{"coefficients-swapped", {B(b, -a, b * c)}},
            {"x-term-sign-kept", {A(a, b, b * c)}},
            {"swapped-and-x-term-sign", {B(b, a, b * c)}}};
  }
  if (level == 2) {
    const int a = q[0], b = q[1], c = q[2], d = q[3];
    return {{"coefficients-swapped", {B(b, -a, b * d - a * c)}},
            {"point-x-sign", {A(-a, b, b * d + a * c)}},
            {"swapped-and-point-x-sign", {B(b, a, b * d + a * c)}}};
  }
  const int x1 = q[0], y1 = q[1], x2 = q[2], y2 = q[3], c = y1 * x2 - x1 * y2;
  return {{"x-coefficient-sign", {B(y2 - y1, x2 - x1, c)}},
          {"y-coefficient-sign", {B(y1 - y2, x1 - x2, c)}},
          {"both-coefficient-signs", {B(y2 - y1, x1 - x2, c)}}};
}

}  // namespace

const TopicChecks& checks() {
  using golden::one_wrong;
  static const TopicChecks table{27,
                                  17,
                                  ::checks::judge_topic44,
                                  false,
                                  {
                                      {"topic44-level1-solution", "topic44", 1, 7, 1234567, false, "2", one_wrong()},
                                      {"topic44-level3-solution", "topic44", 3, 7, 1234567, false, "2", one_wrong()},
                                  }, rebuild_mistakes};
  return table;
}

}  // namespace topic44
