// What the tests that play every program check of topic53 beyond the common screens: equation
// lines of 16 characters and choice texts of 14, the worked solutions of its special systems,
// the four level-1 solutions (each solves for the letter whose coefficient is 1, in its
// equation), and the frank warning, which is the shell's own: one program shows it.
#include "tests/problems/system_checks.h"
#include "tests/support/topic_checks.h"

namespace topic53 {
namespace {

// Where the coefficient 1 stands in a level-1 system decides its worked solution.
bool one_is_a(const Problem& p, int row) { return p.lines[row].compare(0, 3, "   ") == 0; }
bool one_is_b(const Problem& p, int row) { return p.lines[row][5] == '+' && p.lines[row].compare(6, 2, "  ") == 0; }
bool one_is_a1(const Problem& p) { return one_is_a(p, 0); }
bool one_is_a2(const Problem& p) { return one_is_a(p, 1); }
bool one_is_b1(const Problem& p) { return one_is_b(p, 0); }
bool one_is_b2(const Problem& p) { return one_is_b(p, 1); }

// Three sets fall short of the level: the frank warning, then a problem solved together.
golden::Keys frank_warning() {
  using golden::operator+;
  const golden::Keys set = golden::partly_corrected_set();
  return set + set + set + golden::Keys{"x", "Enter", "PgDn", "PgDn", "Esc"} + golden::kQuitAndDisk;
}

std::vector<golden::Case> cases() {
  using golden::one_wrong;
  std::vector<golden::Case> cases = golden::special_system_cases("topic53", one_wrong());
  const std::vector<golden::Case> own = {
      {"topic53-level1-solution-a1", "topic53", 1, 2, 1234567, false, "2", one_wrong(), one_is_a1},
      {"topic53-level1-solution-a2", "topic53", 1, 2, 1234567, false, "2", one_wrong(), one_is_a2},
      {"topic53-level1-solution-b1", "topic53", 1, 2, 1234567, false, "2", one_wrong(), one_is_b1},
      {"topic53-level1-solution-b2", "topic53", 1, 2, 1234567, false, "2", one_wrong(), one_is_b2},
      {"topic53-frank-warning", "topic53", 2, 1, 1234567, false, "2", frank_warning()},
  };
  cases.insert(cases.end(), own.begin(), own.end());
  return cases;
}

}  // namespace

const TopicChecks& checks() {
  static const TopicChecks table{16, 14, ::checks::judge_topic53, false, cases()};
  return table;
}

}  // namespace topic53
