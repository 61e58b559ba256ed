// topic44's module: the line problems with their round layout, the worked solutions, the help
// screen and the closing advice.
#include "topics/topic44/topic44.h"

#include <string>

#include "topics/topic44/line_problems.h"
#include "topics/topic44/topic44_parts.h"
#include "topics/topic44/mistakes.h"

namespace topic44 {

std::optional<ClosingAdvice> closing_advice(int level) {
  if (level < 1 || level > 3) return std::nullopt;
  // Level 1 asks for the slope-intercept form; levels 2 and 3 for the point-slope form.
  const std::string study = level == 1 ? "1. Study the slope-intercept form of a linear equation"
                                       : "1. Study the point-slope form of a linear equation";
  return ClosingAdvice{level != 3,
                       {{12, 8, study},
                        {13, 11, "in your textbook."},
                        {15, 8, "2. Make sure you do the calculations correctly and watch"},
                        {16, 11, "the signs."}}};
}

namespace {

TopicModule make_module() {
  TopicModule m;
  m.title = " THE EQUATION OF A LINE ";
  use_line_round_layout(m);
  m.generate_set = generate_line_set;
  m.mistakes = &topic44::kMistakes;
  m.solution_height = solution_height;
  m.show_solution = show_solution;
  m.help_text = [] { return open_help_text(session.level); };
  m.help_status = HelpStatus::brackets_no_home;
  m.closing_advice = closing_advice;
  m.exit_prompt_row = 19;
  m.chapter = 4;
  m.section = 4;
  m.name_in_end_line = false;
  return m;
}

}  // namespace
}  // namespace topic44

const TopicModule& topic44_module() {
  static const TopicModule module = topic44::make_module();
  return module;
}
