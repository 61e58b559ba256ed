// What the tests that play every program check of topic41 beyond the common screens: equations
// of 14 characters, choices of 11, and the two level-3 solutions.
#include "tests/problems/line_checks.h"
#include "tests/support/topic_checks.h"

namespace topic41 {
namespace {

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
      }};
  return table;
}

}  // namespace topic41
