// topic52's module: the substitution drill's sets, choices and screen places, with its own
// systems, worked solutions and help.
#include "topics/topic52/topic52.h"

#include "topics/topic52/addition_parts.h"
#include "topics/topic53/systems.h"
#include "topics/topic52/mistakes.h"

namespace {

// The solution text pages by 12 lines, in a window one row lower than the substitution drill's.
constexpr int kSolutionTop = 8;
constexpr int kSolutionPage = 12;

TopicModule make_module() {
  TopicModule m;
  m.title = " SOLVING SYSTEMS OF LINEAR EQUATIONS BY ADDITION ";
  use_system_round_layout(m);
  m.solution_header = [base = m.solution_header](int k, int level) {
    SolutionHeader header = base(k, level);
    header.window_top = kSolutionTop;
    header.visible_rows = kSolutionPage;
    return header;
  };
  m.generate_set = [] { generate_system_set(generate_addition_system); };
  m.mistakes = &topic52::kMistakes;
  m.mistake_variant = [](int i) { return session.level == 3 ? static_cast<int>(systems[i].kind) : kUniqueSystem; };
  m.solution_height = addition_solution_height;
  m.show_solution = show_addition_solution;
  m.help_text = addition_help_text;
  m.help_status = HelpStatus::keys_highlighted;
  m.closing_advice = system_closing_advice;
  m.exit_prompt_row = 19;
  m.chapter = 5;
  m.section = 2;
  m.name_in_end_line = true;
  return m;
}

}  // namespace

const TopicModule& topic52_module() {
  static const TopicModule module = make_module();
  return module;
}
