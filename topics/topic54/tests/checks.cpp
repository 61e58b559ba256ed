// What the tests that play every program check of topic54 beyond the common screens: value
// pairs of 26 characters, and the worked solutions of its special systems.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "tests/problems/system_checks.h"
#include "tests/support/topic_checks.h"
#include "topics/shared/systems.h"
#include "topics/topic54/problems.h"

namespace topic54 {
namespace {

// The text each mistake of its table makes of problem i, rebuilt from the numbers.
RebuiltMistakes rebuild_mistakes(int i, int level) {
  const CramerProblem& s = cramer_problems[i];
  const int A1 = s.coefficients[a1], B1 = s.coefficients[b1], C1 = s.coefficients[c1];
  const int A2 = s.coefficients[a2], B2 = s.coefficients[b2], C2 = s.coefficients[c2];
  auto num = [](int v) { return std::to_string(v); };
  if (level == 1)
    return {{"plus-for-minus-negated", {num(-(A1 * B2 + B1 * A2))}},
            {"plus-for-minus", {num(A1 * B2 + B1 * A2)}},
            {"products-reversed", {num(B1 * A2 - A1 * B2)}}};
  const char* L = pair_letters(s.pair_index);
  const int D = A1 * B2 - B1 * A2, Dx = C1 * B2 - B1 * C2, Dy = A1 * C2 - C1 * A2;
  const int S = A1 * B2 + B1 * A2, Sx = C1 * B2 + B1 * C2, Sy = A1 * C2 + C1 * A2;
  auto over = [&](int x, int y, int d) { return format_answer_pair(L, x, d, y, d); };
  // A system with one solution may have S = 0; the special ones (whose wrong values it makes)
  // never, and they have D = 0.
  const std::set<std::string> plus_values =
      S != 0 ? std::set<std::string>{over(Sx, Sy, S), over(-Sx, Sy, S)} : std::set<std::string>{};
  RebuiltMistakes rebuilt;
  if (D != 0)
    rebuilt = {{"values-swapped", {over(Dy, Dx, D)}}, {"x-sign", {over(-Dx, Dy, D)}}, {"swapped-and-x-sign", {over(-Dy, Dx, D)}}};
  rebuilt.merge(RebuiltMistakes{{"dependent-for-unique", {kDependentAnswer}},
                                {"inconsistent-for-unique", {kInconsistentAnswer}},
                                {"values-for-dependent", plus_values},
                                {"inconsistent-for-dependent", {kInconsistentAnswer}},
                                {"values-for-inconsistent", plus_values},
                                {"dependent-for-inconsistent", {kDependentAnswer}}});
  return rebuilt;
}

}  // namespace

const TopicChecks& checks() {
  static const TopicChecks table{16, 26, ::checks::judge_topic54, false,
                                  golden::special_system_cases("topic54", golden::one_wrong()), rebuild_mistakes};
  return table;
}

}  // namespace topic54
