// topic54's module: the determinant and Cramer problems with their round layout, the worked
// solutions, the help screen and the closing advice.
#include "topics/topic54/topic54.h"

#include "topics/topic53/systems.h"
#include "topics/topic54/cramer_problems.h"
#include "topics/topic54/topic54_parts.h"
#include "topics/topic54/mistakes.h"

namespace topic54 {

std::optional<ClosingAdvice> closing_advice(int level) {
  if (level == 1 || level == 2) {
    return ClosingAdvice{true,
                         {{10, 8, "1. Read this material in your textbook."},
                          {12, 8, "2. Make sure you do the calculations correctly and watch the signs."},
                          {13, 11, "It seems that you have made arithmetic mistakes."}}};
  }
  // Level 3 ends with the advice of the other systems topics: study the special cases.
  if (level == 3) return system_closing_advice(3);
  return std::nullopt;
}

namespace {

TopicModule make_module() {
  TopicModule m;
  m.title = " DETERMINANTS AND CRAMER'S RULE ";
  use_cramer_round_layout(m);
  m.generate_set = generate_cramer_set;
  m.mistakes = &topic54::kMistakes;
  m.mistake_variant = [](int i) { return session.level == 3 ? static_cast<int>(cramer_problems[i].kind) : kUnique; };
  m.solution_height = solution_height;
  m.show_solution = show_solution;
  m.help_text = [] { return open_help_text(session.level); };
  m.help_status = HelpStatus::keys_highlighted;
  m.closing_advice = closing_advice;
  m.exit_prompt_row = 19;
  m.chapter = 5;
  m.section = 4;
  m.name_in_end_line = false;
  return m;
}

}  // namespace
}  // namespace topic54

const TopicModule& topic54_module() {
  static const TopicModule module = topic54::make_module();
  return module;
}
