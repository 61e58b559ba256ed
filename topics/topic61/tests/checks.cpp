// What the tests that play every program check of topic61 beyond the common screens: equations
// and each of the four lines of a choice in 16 characters, the paged choices, and the solution
// of each kind of answer at each level.
#include "tests/problems/root_checks.h"
#include "tests/support/topic_checks.h"

namespace topic61 {
namespace {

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
      }};
  return table;
}

}  // namespace topic61
