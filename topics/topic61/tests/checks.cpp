// What the tests that play every program check of topic61 beyond the common screens: equations
// and each of the four lines of a choice in 16 characters, the paged choices, and the solution
// of each kind of answer at each level.
#include <cstdlib>
#include <string>

#include "shell/arith.h"
#include "tests/problems/root_checks.h"
#include "tests/support/topic_checks.h"
#include "topics/topic61/problems.h"

namespace topic61 {
namespace {

// The text each mistake of its table makes of problem i, rebuilt from the numbers.
RebuiltMistakes rebuild_mistakes(int i, int level) {
  // Code page 437: ± √ and the line of a fraction bar.
  const std::string kPm = "\xF1", kRoot = "\xFB", kBar = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";
  const RootProblem& p = root_problems[i];
  const std::string L(1, p.letter);
  const int b = p.b, c = p.c, k = p.k, r = std::abs(k);
  auto num = [](int v) { return std::to_string(v); };
  const std::string none = "no solution";
  if (level == 1) {
    // x = b·√r with a sign (" " for +), the bar over a radical.
    auto root = [&](const std::string& s) {
      return (r == 1 ? "" : "_|") + L + " = " + s + num(b) + (r == 1 ? "" : kRoot + num(r));
    };
    if (k > 0) return {{"one-root-only", {root(" "), root("-")}}, {"no-solution-for-positive", {none}}};
    return {{"root-of-negative-single", {root(" "), root("-")}}, {"root-of-negative", {root(kPm)}}};
  }
  // The roots -c ± b·√r, the shift written with its sign or a blank; and the wrong shift +c.
  const std::string right = (c > 0 ? "-" : " ") + num(std::abs(c)), wrong = (c < 0 ? "-" : " ") + num(std::abs(c));
  auto shifted = [&](const std::string& shift, const std::string& op) {
    if (level == 2) return "_|" + L + " = " + shift + " " + op + " " + num(b) + kRoot + num(r);
    std::string top = shift + " " + op + " " + num(b) + kRoot + num(r);
    return "_|" + top.substr(top.find_first_not_of(' ')) + "|" + L + " = " + kBar + "|" + num(p.a);
  };
  auto pair = [&](int r1, int r2) { return L + " = " + num(r1) + ", " + L + " = " + num(r2); };
  if (level == 2 && r == 1) {
    const std::string one = L + " = " + num(b - c);
    if (k > 0)
      return {{"one-root-only", {one}}, {"constant-sign-kept", {pair(b + c, -b + c)}}, {"no-solution-for-positive", {none}}};
    return {{"root-of-negative-single", {one}},
            {"root-of-negative-constant-sign", {pair(b + c, -b + c)}},
            {"root-of-negative", {pair(b - c, -b - c)}}};
  }
  if (k > 0)
    return {{"one-root-only", {shifted(right, "+")}},
            {"constant-sign-kept", {shifted(wrong, kPm)}},
            {"no-solution-for-positive", {none}}};
  return {{"root-of-negative-single", {shifted(right, "+")}},
          {"root-of-negative-constant-sign", {shifted(wrong, kPm)}},
          {"root-of-negative", {shifted(right, kPm)}}};
}

// The answer decides the worked solution: roots in radicals, integer roots, or none.
bool radical_roots(const Problem& p) {
  for (const std::string& line : p.choices[p.correct_choice])
    if (line.find('\xFB') != std::string::npos) return true;
  return false;
}
bool no_roots(const Problem& p) { return p.choices[p.correct_choice][2].find("no solution") != std::string::npos; }
bool integer_roots(const Problem& p) { return !radical_roots(p) && !no_roots(p); }

// One four-line choice at a time: every page, wrapping both ways, then back to #1.
golden::Keys paged_choices() {
  using golden::operator+;
  return golden::Keys{"Enter", "Down", "Down", "Down", "Down", "Up", "Down"} + golden::kAllRight +
         golden::Keys{"Enter"} + golden::kQuitAndDisk;
}

}  // namespace

const TopicChecks& checks() {
  using golden::one_wrong;
  static const TopicChecks table{
      16,
      16,
      ::checks::judge_topic61,
      false,
      {
          {"topic61-paged-choices", "topic61", 1, 1, 1234567, false, "2", paged_choices()},
          {"topic61-radical-solution", "topic61", 2, 7, 1234567, false, "2", one_wrong(), radical_roots},
          {"topic61-integer-solution", "topic61", 2, 7, 1234567, false, "2", one_wrong(), integer_roots},
          {"topic61-no-solution", "topic61", 2, 7, 1234567, false, "2", one_wrong(), no_roots},
          {"topic61-level1-integer-solution", "topic61", 1, 7, 1234567, false, "2", one_wrong(), integer_roots},
          {"topic61-level1-no-solution", "topic61", 1, 7, 1234567, false, "2", one_wrong(), no_roots},
          {"topic61-level3-radical-solution", "topic61", 3, 7, 1234567, false, "2", one_wrong(), radical_roots},
          {"topic61-level3-no-solution", "topic61", 3, 7, 1234567, false, "2", one_wrong(), no_roots},
      }, rebuild_mistakes};
  return table;
}

}  // namespace topic61
