#include "bench/set_script.h"

#include "shell/arith.h"
#include "shell/shell.h"

// Declares every topic module the build has and lists them in kTopics (made by CMake).
#include "bench_topics.inc"

namespace bench {

namespace {
constexpr const char* kEnter = "\r";
constexpr const char* kEsc = "\x1b";
constexpr const char* kDown = "\x1b[B";
constexpr const char* kPgDn = "\x1b[6~";
constexpr const char* kF1 = "\x1bOP";
}  // namespace

std::vector<Step> session_script(const std::string& name) {
  for (const auto& topic : kTopics) {
    if (name != topic.name) continue;
    set_clock([] { return kClock; });
    session.level = 3;
    topic.module().generate_set();
    set_clock(nullptr);
    std::vector<Step> steps = {{kF1}, {kPgDn}, {kEsc, true}, {kEnter}};
    for (const Problem& problem : problem_set.problems) {
      for (int n = 0; n < problem.correct_choice; ++n) steps.push_back({kDown});
      steps.push_back({kEnter});
    }
    steps.push_back({kEnter});  // the evaluation: level 3 mastered
    steps.push_back({kEsc, true, true});
    return steps;
  }
  return {};
}

std::vector<std::string> known_programs() {
  std::vector<std::string> names;
  for (const auto& topic : kTopics) names.push_back(topic.name);
  return names;
}

}  // namespace bench
