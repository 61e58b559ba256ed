// topic63's module: the equations and their completed squares with the round layout, the worked
// completions, the help screen and the closing advice.
#include "topics/topic63/topic63.h"

#include "topics/topic63/square_problems.h"
#include "topics/topic63/topic63_parts.h"
#include "topics/topic63/mistakes.h"

namespace topic63 {

// Levels 2 and 3 share the same four lines and differ only in the leading flag, true for 2 and
// false for 3. Any level outside 1 to 3 gives an empty optional, so test the result before reading
// it.
std::optional<ClosingAdvice> closing_advice(int level) {
  if (level == 1) {
    return ClosingAdvice{true,
                         {{10, 8, "1. Study the addition property of equations."},
                          {13, 8, "2. It is important to understand the square of the sum formula."}}};
  }
  if (level == 2 || level == 3) {
    return ClosingAdvice{level == 2,
                         {{10, 8, "1. Study the addition property of equations."},
                          {12, 8, "2. It is important to understand the square of the sum formula."},
                          {14, 8, "3. Make sure you work with fractions correctly and watch the signs."},
                          {15, 11, "It seems that you have made arithmetic mistakes."}}};
  }
  return std::nullopt;
}

namespace {

TopicModule make_module() {
  TopicModule m;
  m.title = " COMPLETING THE SQUARE ";
  // Runs before the assignments below, so a field set in both places ends with the value given
  // here.
  use_square_round_layout(m);
  m.generate_set = generate_square_set;
  // Only the address is stored, so the table must outlive the module.
  m.mistakes = &topic63::kMistakes;
  m.solution_height = solution_height;
  m.show_solution = show_solution;
  // The level is read when the help is opened, not when the module is built, so one module serves
  // every level.
  m.help_text = [] { return open_help_text(session.level); };
  m.help_status = HelpStatus::brackets;
  m.closing_advice = closing_advice;
  m.exit_prompt_row = 19;
  m.chapter = 6;
  m.section = 3;
  m.name_in_end_line = false;
  return m;
}

}  // namespace
}  // namespace topic63

const TopicModule& topic63_module() {
  // Built on the first call; later calls return the same object.
  static const TopicModule module = topic63::make_module();
  return module;
}
