// topic41's module: the ordered-pair problems with their round layout, the worked solutions,
// the help screen and the closing advice.
#include "topics/topic41/topic41.h"

#include "topics/topic41/ordered_pairs.h"
#include "topics/topic41/topic41_parts.h"
#include "topics/topic41/mistakes.h"

namespace topic41 {

// Levels 1 and 2 share one advice and level 3 has its own; a level outside 1 to 3 yields no advice
// instead of a default text.
std::optional<ClosingAdvice> closing_advice(int level) {
  if (level == 1 || level == 2) {
    return ClosingAdvice{true,
                         {{10, 8, "1. Read this material in your textbook. Be sure you"},
                          {11, 11, "understand the concept of a solution."},
                          {13, 8, "2. Take the time to master basic arithmetic skills."},
                          {14, 11, "It seems that you have made arithmetic mistakes."}}};
  }
  if (level == 3) {
    return ClosingAdvice{false,
                         {{10, 8, "1. Be sure you understand the concept of a solution."},
                          {12, 8, "2. Practice in solving linear equations in one variable."},
                          {13, 11, "You can use Section 1.4 of this program for this purpose."}}};
  }
  return std::nullopt;
}

namespace {

TopicModule make_module() {
  TopicModule m;
  m.title = " SOLUTIONS OF A LINEAR EQUATION IN TWO VARIABLES ";
  // Works on m in place and runs before the assignments below, so a field set in both places keeps
  // the value given here.
  use_ordered_pair_round_layout(m);
  m.generate_set = generate_pair_set;
  m.mistakes = &topic41::kMistakes;
  m.solution_height = solution_height;
  m.show_solution = show_solution;
  // Reads session.level when help is opened, not when the module is built, so the one module
  // serves every level.
  m.help_text = [] { return open_help_text(session.level); };
  m.help_status = HelpStatus::keys_highlighted;
  m.closing_advice = closing_advice;
  m.exit_prompt_row = 18;
  m.chapter = 4;
  m.section = 1;
  m.name_in_end_line = false;
  return m;
}

}  // namespace
}  // namespace topic41

const TopicModule& topic41_module() {
  // Built on the first call and kept until the program ends, so callers may hold the reference,
  // and later calls return the same object.
  static const TopicModule module = topic41::make_module();
  return module;
}
