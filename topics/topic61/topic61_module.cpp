// topic61's module: the root-extraction problems with their round layout, the worked
// solutions, the help screen and the closing advice.
#include "topics/topic61/topic61.h"

#include "topics/topic61/root_problems.h"
#include "topics/topic61/topic61_parts.h"
#include "topics/topic61/mistakes.h"

namespace topic61 {

std::optional<ClosingAdvice> closing_advice(int level) {
  if (level < 1 || level > 3) return std::nullopt;
  // Level 3 ends "finished" with the same advice one row higher and a third point.
  const int up = level == 3 ? 1 : 0;
  ClosingAdvice advice{level != 3,
                       {{10 - up, 8, "1. Read this material in your textbook. Study examples"},
                        {11 - up, 11, "in the textbook."},
                        {13 - up, 8, "2. It is important to simplify radical expressions in"},
                        {14 - up, 11, "order to obtain a correct answer. You might need to"},
                        {15 - up, 11, "review SIMPLIFYING RADICAL EXPRESSIONS."}}};
  if (level == 3) {
    advice.recommendations.push_back({16, 8, "3. Make sure you do the calculations correctly and"});
    advice.recommendations.push_back({17, 11, "watch the signs."});
  }
  return advice;
}

namespace {

TopicModule make_module() {
  TopicModule m;
  m.title = " SOLVING QUADRATIC EQUATIONS BY ROOT EXTRACTION ";
  use_root_round_layout(m);
  m.generate_set = generate_root_set;
  m.mistakes = &topic61::kMistakes;
  m.mistake_variant = [](int i) { return root_problems[i].k < 0 ? 1 : 0; };
  m.solution_height = [](int) { return kSolutionHeight; };
  m.show_solution = show_solution;
  m.help_text = [] { return open_help_text(session.level); };
  m.help_status = HelpStatus::keys_highlighted;
  m.closing_advice = closing_advice;
  m.exit_prompt_row = 19;
  m.chapter = 6;
  m.section = 1;
  m.name_in_end_line = false;
  return m;
}

}  // namespace
}  // namespace topic61

const TopicModule& topic61_module() {
  static const TopicModule module = topic61::make_module();
  return module;
}
