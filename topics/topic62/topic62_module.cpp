// topic62's module: equations built from their factors with the round layout, the worked
// factorings, the help screen and the closing advice.
#include "topics/topic62/topic62.h"

#include "topics/topic62/factoring_problems.h"
#include "topics/topic62/topic62_parts.h"
#include "topics/topic62/mistakes.h"

namespace topic62 {

// Picks the advice by level; a level outside 1 to 3 gives no advice rather than an empty one. Each
// line is a row, a column and its text: numbered points start at column 8, and their continuation
// lines at column 11, just past the three characters of "1. ".
std::optional<ClosingAdvice> closing_advice(int level) {
  switch (level) {
    case 1:
      return ClosingAdvice{true,
                           {{10, 8, "1. Study the use of the distributive property. Read this"},
                            {11, 11, "material in your textbook."},
                            {13, 8, "2. It is important to factor out the greatest (!) common"},
                            {14, 11, "factor. Look at the examples in the textbook."}}};
    case 2:
      return ClosingAdvice{true,
                           {{10, 8, "1. Study factoring trinomials. Read this material in your"},
                            {11, 11, "textbook. You can use section FACTORING TRINOMIALS of this"},
                            {12, 11, "program to practice in factoring."},
                            {14, 8, "3. Make sure you write down all possible factorings of the"},
                            {15, 11, "constant term and watch the signs."}}};
    case 3:
      return ClosingAdvice{false,
                           {{10, 8, "1. Practice in factoring by grouping. Read this material in"},
                            {11, 11, "your textbook and use section FACTORING TRINOMIALS of"},
                            {12, 11, "this program."},
                            {14, 8, "2. Make sure you do the calculations correctly and"},
                            {15, 11, "watch the signs."}}};
    default:
      return std::nullopt;
  }
}

namespace {

// Builds the module by value: the round layout fills in the screen positions, and the assignments
// around it add the generator, solution, help and advice. An assignment placed after the layout
// call wins if both set the same field.
TopicModule make_module() {
  TopicModule m;
  m.title = " SOLVING QUADRATIC EQUATIONS BY FACTORING ";
  use_factoring_round_layout(m);
  m.generate_set = generate_factoring_set;
  m.mistakes = &topic62::kMistakes;
  m.solution_height = solution_height;
  m.show_solution = show_solution;
  // Reads session.level when help is opened, not when the module is built, so one module serves
  // all levels.
  m.help_text = [] { return open_help_text(session.level); };
  m.help_status = HelpStatus::keys_highlighted;
  m.closing_advice = closing_advice;
  m.exit_prompt_row = 19;
  m.chapter = 6;
  m.section = 2;
  m.name_in_end_line = false;
  return m;
}

}  // namespace
}  // namespace topic62

// The module is built on the first call and kept for the rest of the run, so callers may hold the
// reference and later calls return the same object.
const TopicModule& topic62_module() {
  static const TopicModule module = topic62::make_module();
  return module;
}
