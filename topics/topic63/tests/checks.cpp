// What the tests that play every program check of topic63 beyond the common screens.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "tests/problems/quadratic_checks.h"
#include "tests/support/topic_checks.h"
#include "topics/topic63/problems.h"

namespace topic63 {
namespace {

// The text each mistake of its table makes of problem i, rebuilt from the numbers.
RebuiltMistakes rebuild_mistakes(int i, int level) {
  const SquareProblem& s = square_problems[i];
  const int A = s.a, B = s.b, C = s.c;
  const std::string L(1, s.letter);
  if (level == 1) {
    auto square = [&](int sign_of, int h, int k) {
      return "(" + L + " " + (sign_of < 0 ? "-" : "+") + " " + std::to_string(h) + ")\xFD = " + std::to_string(k);
    };
    return {{"whole-coefficient", {square(B, std::abs(B), B * B)}},
            {"half-sign", {square(-B, std::abs(B) / 2, B * B / 4)}},
            {"whole-coefficient-and-sign", {square(-B, std::abs(B), B * B)}}};
  }
  auto square = [&](int hn, int hd, int kn, int kd) { return format_completed_square(s.letter, hn, hd, kn, kd); };
  return {{"whole-coefficient", {square(B, A, B * B - A * C, A * A)}},
          {"constant-sign-kept", {square(B, 2 * A, B * B + 4 * A * C, 4 * A * A)}},
          {"whole-coefficient-and-constant-sign", {square(B, A, B * B + A * C, A * A)}}};
}

}  // namespace

const TopicChecks& checks() {
  static const TopicChecks table{17, 24, ::checks::judge_topic63, false, {}, rebuild_mistakes};
  return table;
}

}  // namespace topic63
