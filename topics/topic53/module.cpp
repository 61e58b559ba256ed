// topic53's module: the systems of the shared generator in the places that are every module's
// defaults, the substitution solutions, the help screen and the advice of the systems programs.
#include "topics/shared/systems.h"
#include "topics/topic53/parts.h"
#include "topics/topic53/topic.h"

const TopicModule& topic53_module() {
  static const TopicModule module{
      .identity = &topic53::kIdentity,
      .generate_set = [] { generate_system_set(generate_unique_system); },
      .heading = systems_heading(),
      .write_solution = topic53::write_solution,
      .help = topic53::help(),
      .closing_advice = systems_closing_advice(),
      .name_in_end_line = true,
  };
  return module;
}
