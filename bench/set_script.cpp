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

Step key(std::string bytes) { return {.bytes = std::move(bytes)}; }
Step lone_esc() { return {.bytes = kEsc, .lone_esc = true}; }

// The first set of `program` at `level` with the clock fixed: the help viewer read and closed,
// the set started, its three problems answered right, and the evaluation; false for a program
// without a module.
bool add_first_set(const std::string& program, int level, std::vector<Step>& steps) {
  for (const auto& topic : kTopics) {
    if (program != topic.name) continue;
    set_clock([] { return kClock; });
    session.level = static_cast<int16_t>(level);
    topic.module().generate_set();
    set_clock(nullptr);
    steps.insert(steps.end(), {key(kF1), key(kPgDn), lone_esc(), key(kEnter)});
    for (const Problem& problem : problem_set.problems) {
      for (int n = 0; n < problem.correct_choice; ++n) steps.push_back(key(kDown));
      steps.push_back(key(kEnter));
    }
    steps.push_back(key(kEnter));  // the evaluation
    return true;
  }
  return false;
}

}  // namespace

std::vector<Step> session_script(const std::string& name) {
  std::vector<Step> steps;
  if (!add_first_set(name, 3, steps)) return {};
  steps.push_back({.bytes = kEsc, .lone_esc = true, .leaves = true});  // level 3 mastered: Esc leaves
  return steps;
}

std::vector<Step> menu_session_script(const std::string& program, const std::string& student) {
  std::vector<Step> steps;
  for (char c : student) steps.push_back(key(std::string(1, c)));
  steps.push_back({.bytes = kEnter, .expect = "Hello, " + student + "!"});
  // "topic53" is topic 5.3 of the menu.
  if (program.size() != 7) return {};
  steps.push_back({.bytes = kDown, .until = std::string("Topic ") + program[5] + "." + program[6] + ":"});
  steps.push_back({.bytes = kEnter, .hands_over = true});
  if (!add_first_set(program, 1, steps)) return {};
  // On to level 2, whose set is left with Esc twice: the menu takes over and says what it saved.
  steps.push_back(lone_esc());
  steps.push_back({.bytes = kEsc, .lone_esc = true, .hands_over = true, .expect = "Saved: "});
  steps.push_back(lone_esc());
  steps.push_back({.bytes = kEsc, .lone_esc = true, .expect = "Please type your name"});
  steps.push_back(lone_esc());
  steps.push_back({.bytes = kEsc, .lone_esc = true, .leaves = true});  // the tutor ends
  return steps;
}

std::vector<std::string> known_programs() {
  std::vector<std::string> names;
  for (const auto& topic : kTopics) names.push_back(topic.name);
  return names;
}

}  // namespace bench
