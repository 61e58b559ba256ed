// topic53's module: the systems and their round layout, the substitution solutions, the help
// screen and the closing advice.
#include "topics/topic53/topic53.h"

#include "topics/topic53/solution_text.h"
#include "topics/topic53/systems.h"
#include "topics/topic53/topic53_parts.h"
#include "topics/topic53/mistakes.h"

namespace topic53 {

// The condition is the same as the one in show_solution, so the 26-row height goes with
// show_special_solution; change the two together.
int solution_height(int k) {
  return session.level == 3 && systems[k].kind != kUniqueSystem ? 26 : 39;
}

void show_solution(int k) {
  const CurrentProblem p = current_problem(k);
  if (session.level == 1)
    show_substitution_solution(p);
  else if (session.level == 3 && systems[k].kind != kUniqueSystem)
    show_special_solution(p);
  else
    show_fraction_solution(p);
}

namespace {

TopicModule make_module() {
  TopicModule m;
  m.title = " SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION ";
  use_system_round_layout(m);
  m.generate_set = [] { generate_system_set(generate_unique_system); };
  m.mistakes = &topic53::kMistakes;
  // Kind selects the mistake rule only at level 3; at the other levels the variant is
  // kUniqueSystem, whatever the kind field holds.
  m.mistake_variant = [](int i) { return session.level == 3 ? static_cast<int>(systems[i].kind) : kUniqueSystem; };
  m.solution_height = solution_height;
  m.show_solution = show_solution;
  // session.level is read when the lambda is called, so the module, built once, still follows a
  // later change of level.
  m.help_text = [] { return open_help_text(session.level); };
  m.help_status = HelpStatus::keys_highlighted;
  m.closing_advice = system_closing_advice;
  m.exit_prompt_row = 19;
  m.chapter = 5;
  m.section = 3;
  m.name_in_end_line = true;
  return m;
}

}  // namespace
}  // namespace topic53

const TopicModule& topic53_module() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const TopicModule module = topic53::make_module();
  return module;
}
