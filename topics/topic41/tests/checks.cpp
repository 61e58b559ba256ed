// What the tests that play every program check of topic41 beyond the common screens: equations
// of 14 characters, choices of 11, and the two level-3 solutions.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "tests/problems/line_checks.h"
#include "tests/support/topic_checks.h"
#include "topics/topic41/problems.h"

namespace topic41 {
namespace {

// The text each mistake of its table makes of problem i, rebuilt from the numbers.
RebuiltMistakes rebuild_mistakes(int i, int level) {
  const PairProblem& p = pair_problems[i];
  auto frac = [](int n, int d) { return format_fraction(n, d); };
  auto pair = [&](int sx, int sy) { return "(" + frac(sx * p.xn, p.xd) + "," + frac(sy * p.yn, p.yd) + ")"; };
  if (level < 3) return {{"first-sign", {pair(-1, 1)}}, {"second-sign", {pair(1, -1)}}, {"both-signs", {pair(-1, -1)}}};
  // The missing coordinate over its own denominator; the other term is added, not taken away.
  const bool first = p.kind == kFirstAsked;
  const int asked = first ? p.xn : p.yn, other = first ? p.yn : p.xn, den = first ? p.xd : p.yd;
  return {{"answer-sign", {frac(-asked, den)}},
          {"term-sign-kept", {frac(asked + 2 * other, den)}},
          {"term-sign-kept-answer-sign", {frac(-asked - 2 * other, den)}}};
}

// At level 3 the program asks for the first coordinate ("(   ,3/4)") or the second.
bool first_coordinate_asked(const Problem& p) { return p.lines[1].compare(0, 5, "(   ,") == 0; }
bool second_coordinate_asked(const Problem& p) { return !first_coordinate_asked(p); }

}  // namespace

const TopicChecks& checks() {
  using golden::one_wrong;
  static const TopicChecks table{
      14,
      11,
      ::checks::judge_topic41,
      false,
      {
          {"topic41-level3-first-asked-solution", "topic41", 3, 7, 1234567, false, "2", one_wrong(),
           first_coordinate_asked},
          {"topic41-level3-second-asked-solution", "topic41", 3, 7, 1234567, false, "2", one_wrong(),
           second_coordinate_asked},
      }, rebuild_mistakes};
  return table;
}

}  // namespace topic41
