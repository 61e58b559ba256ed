// topic52's module: the systems of the substitution drill's round, with its own unique
// systems, worked solutions and help.
#include "topics/shared/systems.h"
#include "topics/topic52/parts.h"
#include "topics/topic52/topic.h"

namespace topic52 {
namespace {

// The solution text pages by 12 lines, in a window one row lower than the substitution drill's.
SolutionHeader solution_header() {
  SolutionHeader header;
  header.window_top = 8;
  header.visible_rows = kSolutionPage;
  return header;
}

}  // namespace
}  // namespace topic52

const TopicModule& topic52_module() {
  static const TopicModule module{
      .identity = &topic52::kIdentity,
      .generate_set = topic52::generate_set,
      .heading = systems_heading(),
      .solution_header = topic52::solution_header(),
      .write_solution = topic52::write_solution,
      .help = topic52::help(),
      .closing_advice = systems_closing_advice(),
      .name_in_end_line = true,
  };
  return module;
}
