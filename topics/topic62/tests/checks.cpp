// What the tests that play every program check of topic62 beyond the common screens.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "tests/problems/quadratic_checks.h"
#include "tests/support/topic_checks.h"
#include "topics/topic62/problems.h"

namespace topic62 {
namespace {

// The text each mistake of its table makes of problem i, rebuilt from the numbers.
RebuiltMistakes rebuild_mistakes(int i, int level) {
  const FactoringProblem& f = factoring_problems[i];
  auto roots = [&](int n1, int d1, int n2, int d2) {
    return joined_choice({format_root(f.letter, n1, d1), format_root(f.letter, n2, d2)});
  };
  if (level == 1) {
    const int g = gcd(f.a, std::abs(f.b));
    return {{"factor-set-to-one", {roots(1, g, -f.b, f.a)}},
            {"root-sign-kept", {roots(0, 1, f.b, f.a)}},
            {"factor-set-to-one-and-root-sign", {roots(1, g, f.b, f.a)}}};
  }
  // (m·L + p)(n·L + q) = 0; at level 2 m = n = 1, p = r, q = s.
  const int m = level == 2 ? 1 : f.m, p = level == 2 ? f.r : f.p, n = level == 2 ? 1 : f.n, q = level == 2 ? f.s : f.q;
  return {{"second-sign-kept", {roots(-p, m, q, n)}},
          {"first-sign-kept", {roots(p, m, -q, n)}},
          {"both-signs-kept", {roots(p, m, q, n)}}};
}

}  // namespace

const TopicChecks& checks() {
  static const TopicChecks table{19, 12, ::checks::judge_topic62, false, {}, rebuild_mistakes};
  return table;
}

}  // namespace topic62
