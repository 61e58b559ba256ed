// The keys of one whole session at level 3 with a fixed clock, as both load benchmarks play it:
// the help viewer read and closed, the three problems answered right (the topic module tells
// which choice is right, as the clock fixes the set), the evaluation, and Esc to leave.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace bench {

inline constexpr std::time_t kClock = 1234567;  // ALGEBRA_TUTOR_CLOCK of every session
inline constexpr const char* kLevel = "3";
inline constexpr const char* kSetNumber = "1";

struct Step {
  std::string bytes{};       // one key as a terminal sends it
  bool lone_esc = false;     // answered only after the program's Esc delay
  bool leaves = false;       // the program ends instead of answering
  bool hands_over = false;   // answered by another program's first screen (the menu starts a topic or takes over again)
  std::string until{};       // pressed only while the screen lacks this, and again until it shows it
  std::string expect{};      // what the screen shows once the key is answered
};

// The session of the program called `name` ("topic53"); empty for a program without a module.
std::vector<Step> session_script(const std::string& name);

// A new student's turn at the class menu, as the browser benchmarks play it: the name typed and
// greeted, the choice moved to the topic of `program` and the topic started, its first set (level
// 1, set 1) played as in session_script and answered right, Esc twice in the next set (the place
// saved), Esc twice to end the turn, and Esc twice to leave the tutor. Empty for a program
// without a module.
std::vector<Step> menu_session_script(const std::string& program, const std::string& student);

// The names of the topic modules linked in.
std::vector<std::string> known_programs();

}  // namespace bench
