#include "tests/golden/golden_cases.h"

namespace golden {

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Keys kAllRight = {"R0", "R1", "R2"};
// Quit asked for and taken back, an unknown key, then quit for good with disk #2 in the drive.
const Keys kQuitAndDisk = {"Esc", "x", "Esc", "Esc", "Enter", "Disk1", "Enter"};

namespace {

Keys repeated(int n, const Keys& keys) {
  Keys out;
  for (int k = 0; k < n; ++k) out = out + keys;
  return out;
}

// Every page (a PgDn at the end changes nothing, and an unchanged screen is not kept).
Keys help_pages() { return Keys{"F1"} + repeated(16, {"PgDn"}) + Keys{"PgUp", "Home", "End", "Up", "Esc"}; }
Keys help() { return help_pages() + Keys{"Esc", "Esc"}; }
Keys solution_pages() { return Keys{"F10"} + repeated(12, {"PgDn"}) + Keys{"PgUp", "Up", "F1", "Esc", "Esc"}; }

// Level 3 played to the end: the set, each choice window, the marks, praise, help from the
// choice window, the evaluation.
Keys mastered() { return Keys{"x", "Enter", "F1", "Esc", "Down", "Up"} + kAllRight + Keys{"F10", "Enter", "Esc"}; }
const Keys kFailedSet = {"Enter", "W0", "W1", "W2", "Enter", "W0", "W1", "W2", "Enter"};
// Every wrong, three times over: second tries, problems solved together, the interruption.
Keys interrupted(const Keys& together) {
  return kFailedSet + together + kFailedSet + together + kFailedSet + Keys{"Esc", "Enter", "Disk1", "Enter"};
}
// Two right at the first try, the last put right at the second.
Keys corrected() { return Keys{"Enter", "R0", "W1", "W2", "F1", "Esc", "R1", "R2", "Enter"} + kQuitAndDisk; }
// None right at once, two put right at the second try: "better now" and the worked solution of
// the one left wrong (read to its end with `solution`), twice over.
Keys corrected_set(const Keys& solution) {
  return Keys{"Enter", "W0", "W1", "W2", "Enter", "R0", "R1", "W2", "F10"} + solution + Keys{"Esc", "Enter"};
}
Keys partly_corrected(const Keys& solution) { return corrected_set(solution) + corrected_set(solution) + kQuitAndDisk; }

// The graphics program draws its solutions a step per Enter (another key only sounds the bell).
const Keys kGraphSolutionSteps = {"F10", "PgDn", "Enter", "Enter", "F1", "Esc", "Esc"};

}  // namespace

Keys partly_corrected_set() { return corrected_set({"PgDn"}); }
Keys one_wrong() { return Keys{"Enter", "R0", "R1", "W2"} + solution_pages() + Keys{"Enter"} + kQuitAndDisk; }
Keys graph_one_wrong() { return Keys{"Enter", "R0", "R1", "W2"} + kGraphSolutionSteps + Keys{"Enter"} + kQuitAndDisk; }

namespace {

bool answer_says(const Problem& p, const char* word) {
  return p.choices[p.correct_choice][0].find(word) != std::string::npos;
}

}  // namespace

bool dependent(const Problem& p) { return answer_says(p, "dependent"); }
bool inconsistent(const Problem& p) { return answer_says(p, "inconsistent"); }

std::vector<Case> common_cases(const std::string& program) {
  const std::string& p = program;
  return {
      {p + "-mastered", p, 3, 1, 1234567, false, "1", mastered()},
      {p + "-one-wrong", p, 2, 4, 1234567, false, "2", one_wrong()},
      {p + "-interrupted", p, 1, 1, 1234567, false, "2", interrupted(repeated(10, {"PgDn"}) + Keys{"Esc"})},
      {p + "-level3-unfinished", p, 3, 9, 7654321, false, "2", interrupted(repeated(10, {"PgDn"}) + Keys{"Esc"})},
      {p + "-help", p, 1, 1, 1234567, false, "1", help()},
      {p + "-help-level2", p, 2, 1, 1234567, false, "1", help()},
      {p + "-help-level3", p, 3, 1, 1234567, false, "1", help()},
      {p + "-started-at-level-4", p, 4, 30, 1234567, false, "1", {"x", "Esc"}},
      {p + "-monochrome", p, 2, 1, 1234567, true, "2", partly_corrected({"PgDn"})},
      {p + "-monochrome-corrected", p, 1, 1, 1234567, true, "2", corrected()},
  };
}

std::vector<Case> graphics_common_cases(const std::string& program) {
  const std::string& p = program;
  const Keys together = {"PgDn", "Enter", "Enter", "Esc"};
  return {
      {p + "-mastered", p, 3, 1, 1234567, false, "1", mastered()},
      {p + "-one-wrong", p, 2, 4, 1234567, false, "2", graph_one_wrong()},
      {p + "-interrupted", p, 1, 1, 1234567, false, "2", interrupted(together)},
      {p + "-level3-unfinished", p, 3, 9, 7654321, false, "2", interrupted(together)},
      {p + "-help", p, 1, 1, 1234567, false, "1", help()},
      {p + "-help-level2", p, 2, 1, 1234567, false, "1", help()},
      {p + "-help-level3", p, 3, 1, 1234567, false, "1", help()},
      {p + "-started-at-level-4", p, 4, 30, 1234567, false, "1", {"x", "Esc"}},
      {p + "-monochrome", p, 2, 1, 1234567, true, "2", partly_corrected({"Enter", "Enter"})},
      {p + "-monochrome-corrected", p, 1, 1, 1234567, true, "2", corrected()},
  };
}

std::vector<Case> special_system_cases(const std::string& program, const Keys& keys) {
  return {
      {program + "-dependent-solution", program, 3, 7, 1234567, false, "2", keys, dependent},
      {program + "-inconsistent-solution", program, 3, 7, 1234567, false, "2", keys, inconsistent},
  };
}

}  // namespace golden
