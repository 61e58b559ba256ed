// topic51's module: the systems and their round on the graphics grid, the graphed solutions,
// the help text and the closing advice.
#include "shell/graphics_screen.h"
#include "topics/topic51/graphing_problems.h"
#include "topics/topic51/round_layout.h"
#include "topics/topic51/topic51.h"
#include "topics/topic51/mistakes.h"

namespace {

// Levels outside 1 to 3 get no advice. The numbers before a text are its row and column; under a
// numbered item the continued line starts at column 11, three cells in, to line up with the words
// after "1. ".
std::optional<ClosingAdvice> graphing_closing_advice(int level) {
  if (level == 1)
    return ClosingAdvice{true,
                         {{11, 8, "Study graphing linear equations. You can use section"},
                          {13, 8, "GRAPHING LINEAR EQUATIONS in this program."}}};
  if (level == 2 || level == 3)
    return ClosingAdvice{true,
                         {{10, 8, "1. Study graphing linear equations. You can use section"},
                          {11, 11, "GRAPHING LINEAR EQUATIONS in this program."},
                          {13, 8, "2. Special cases of dependent equations and inconsistent"},
                          {14, 11, "systems are important. Read this material in your textbook."}}};
  return std::nullopt;
}

// The layout call fills the places, rules and prompts; the assignments here set other fields, so
// neither overwrites the other.
TopicModule make_module() {
  TopicModule m;
  m.title = " SOLVING SYSTEMS OF LINEAR EQUATIONS BY GRAPHING ";
  use_graphing_round_layout(m);
  m.generate_set = generate_graph_set;
  m.mistakes = &topic51::kMistakes;
  // Looks the type up when called, so the answer belongs to the problem that graph_problems holds
  // at that moment.
  m.mistake_variant = [](int i) { return static_cast<int>(graph_problems[i].graph_type); };
  m.solution_height = [](int) { return 0; };  // drawn, not a text to scroll
  m.show_solution = show_graphing_solution;
  m.help_text = [] {
    return open_paged_help(Rect{4, 29, 19, 77}, " Help Window ", graphing_help_lines(), kHelpPages);
  };
  m.help_status = HelpStatus::brackets_no_home;  // Home and End are not used
  m.closing_advice = graphing_closing_advice;
  m.exit_prompt_row = 19;
  m.chapter = 5;
  m.section = 1;
  m.name_in_end_line = false;
  return m;
}

}  // namespace

// Built on the first call; later calls return the same object, so a pointer to it stays valid
// until static objects are destroyed.
const TopicModule& topic51_module() {
  static const TopicModule module = make_module();
  return module;
}
