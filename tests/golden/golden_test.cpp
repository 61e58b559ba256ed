// Every kind of screen of every built program, compared cell by cell with its reviewed golden
// file. One table of cases drives them all: a program, a level, a set number, the clock, the
// adapter, what disk.id holds, and the keys. Keys are named; "R1" picks the right answer of
// problem 2 of the set on the screen, "W1" a wrong one, and "Disk1" (no key) puts disk #1 in.
//
// After a deliberate change: scripts/update-golden.sh writes the files anew; review the diff
// against the texts the programs must show before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>

#include "shell/prompts.h"
#include "tests/golden/golden_screens.h"
#include "tests/session/graphing_fixture.h"
#include "tests/session/session_fixture.h"
#include "topics/topic41/topic41.h"
#include "topics/topic44/topic44.h"
#include "topics/topic51/topic51.h"
#include "topics/topic52/topic52.h"
#include "topics/topic53/topic53.h"
#include "topics/topic54/topic54.h"
#include "topics/topic61/topic61.h"
#include "topics/topic62/topic62.h"
#include "topics/topic63/topic63.h"

namespace {

struct Case {
  const char* name;  // the golden file is screens/<name>.txt
  const TopicModule& (*module)();
  int level;
  int set_number;
  std::time_t clock;
  bool monochrome;
  const char* disk_id;
  std::vector<std::string> keys;
  // When set, the clock is the first from `clock` on whose set has a third problem like this
  // (for worked solutions that only some problems get).
  bool (*third_problem)(const Problem&) = nullptr;
};

bool answer_says(const Problem& p, const char* word) {
  return p.choices[p.correct_choice][0].find(word) != std::string::npos;
}
bool dependent(const Problem& p) { return answer_says(p, "dependent"); }
bool inconsistent(const Problem& p) { return answer_says(p, "inconsistent"); }
// Where the coefficient 1 stands in a level-1 system of topic53 decides its worked solution.
bool one_is_a(const Problem& p, int row) { return p.lines[row].compare(0, 3, "   ") == 0; }
bool one_is_b(const Problem& p, int row) { return p.lines[row][5] == '+' && p.lines[row].compare(6, 2, "  ") == 0; }
bool one_is_a1(const Problem& p) { return one_is_a(p, 0); }
bool one_is_a2(const Problem& p) { return one_is_a(p, 1); }
bool one_is_b1(const Problem& p) { return one_is_b(p, 0); }
bool one_is_b2(const Problem& p) { return one_is_b(p, 1); }

// topic41 at level 3 asks for the first coordinate ("(   ,3/4)") or the second.
bool first_coordinate_asked(const Problem& p) { return p.lines[1].compare(0, 5, "(   ,") == 0; }
bool second_coordinate_asked(const Problem& p) { return !first_coordinate_asked(p); }
// topic61's answer decides its worked solution: roots in radicals, integer roots, or none.
bool radical_roots(const Problem& p) {
  for (const std::string& line : p.choices[p.correct_choice])
    if (line.find('\xFB') != std::string::npos) return true;
  return false;
}
bool no_roots(const Problem& p) { return p.choices[p.correct_choice][2].find("no solution") != std::string::npos; }
bool integer_roots(const Problem& p) { return !radical_roots(p) && !no_roots(p); }

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Key scripts the programs share.
const std::vector<std::string> kAllRight = {"R0", "R1", "R2"};
std::vector<std::string> repeated(int n, const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  for (int k = 0; k < n; ++k) out = out + keys;
  return out;
}
// Every page (a PgDn at the end changes nothing, and an unchanged screen is not kept).
const std::vector<std::string> kHelpPages =
    std::vector<std::string>{"F1"} + repeated(16, {"PgDn"}) + std::vector<std::string>{"PgUp", "Home", "End", "Up", "Esc"};
const std::vector<std::string> kSolutionPages =
    std::vector<std::string>{"F10"} + repeated(12, {"PgDn"}) + std::vector<std::string>{"PgUp", "Up", "F1", "Esc", "Esc"};
// Quit asked for and taken back, an unknown key, then quit for good with disk #2 in the drive.
const std::vector<std::string> kQuitAndDisk = {"Esc", "x", "Esc", "Esc", "Enter", "Disk1", "Enter"};

// Level 3 played to the end: the set, each choice window, the marks, praise, help from the
// choice window, the evaluation.
std::vector<std::string> mastered() {
  return std::vector<std::string>{"x", "Enter", "F1", "Esc", "Down", "Up"} + kAllRight + std::vector<std::string>{"F10", "Enter", "Esc"};
}
// One wrong: the offer of the worked solution, all its pages and help over it.
std::vector<std::string> one_wrong() {
  return std::vector<std::string>{"Enter", "R0", "R1", "W2"} + kSolutionPages + std::vector<std::string>{"Enter"} + kQuitAndDisk;
}
// Every wrong, three times over: second tries, problems solved together, the interruption.
std::vector<std::string> interrupted() {
  std::vector<std::string> failed_set = {"Enter", "W0", "W1", "W2", "Enter", "W0", "W1", "W2", "Enter"};
  std::vector<std::string> together = repeated(10, {"PgDn"}) + std::vector<std::string>{"Esc"};
  return failed_set + together + failed_set + together + failed_set + std::vector<std::string>{"Esc", "Enter", "Disk1", "Enter"};
}
// Two right at the first try, the last put right at the second.
std::vector<std::string> corrected() {
  return std::vector<std::string>{"Enter", "R0", "W1", "W2", "F1", "Esc", "R1", "R2", "Enter"} + kQuitAndDisk;
}

// None right at once, two put right at the second try: "better now" and the worked solution
// of the one left wrong.
const std::vector<std::string> kPartlyCorrected = {"Enter", "W0", "W1", "W2", "Enter", "R0", "R1", "W2", "F10", "PgDn", "Esc", "Enter"};
std::vector<std::string> partly_corrected() { return kPartlyCorrected + kPartlyCorrected + kQuitAndDisk; }
// Three such sets fall short of the level: the frank warning, then a problem solved together.
std::vector<std::string> frank_warning() {
  return kPartlyCorrected + kPartlyCorrected + kPartlyCorrected + std::vector<std::string>{"x", "Enter", "PgDn", "PgDn", "Esc"} +
         kQuitAndDisk;
}

// The screens every program has.
#define COMMON_CASES(program)                                                                              \
  Case{#program "-mastered", program##_module, 3, 1, 1234567, false, "1", mastered()},                   \
      Case{#program "-one-wrong", program##_module, 2, 4, 1234567, false, "2", one_wrong()},              \
      Case{#program "-interrupted", program##_module, 1, 1, 1234567, false, "2", interrupted()},          \
      Case{#program "-level3-unfinished", program##_module, 3, 9, 7654321, false, "2", interrupted()},     \
      Case{#program "-help", program##_module, 1, 1, 1234567, false, "1",                                 \
           kHelpPages + std::vector<std::string>{"Esc", "Esc"}},                                         \
      Case{#program "-help-level2", program##_module, 2, 1, 1234567, false, "1",                          \
           kHelpPages + std::vector<std::string>{"Esc", "Esc"}},                                         \
      Case{#program "-help-level3", program##_module, 3, 1, 1234567, false, "1",                          \
           kHelpPages + std::vector<std::string>{"Esc", "Esc"}},                                         \
      Case{#program "-started-at-level-4", program##_module, 4, 30, 1234567, false, "1", {"x", "Esc"}},   \
      Case{#program "-monochrome", program##_module, 2, 1, 1234567, true, "2", partly_corrected()},       \
      Case{#program "-monochrome-corrected", program##_module, 1, 1, 1234567, true, "2", corrected()}

// The systems programs add the worked solutions of their special systems.
#define PROGRAM_CASES(program)                                                                             \
  COMMON_CASES(program),                                                                                   \
      Case{#program "-dependent-solution", program##_module, 3, 7, 1234567, false, "2", one_wrong(), dependent}, \
      Case{#program "-inconsistent-solution", program##_module, 3, 7, 1234567, false, "2", one_wrong(), inconsistent}

// topic61 shows one four-line choice at a time: every page, wrapping both ways, then back to #1.
std::vector<std::string> paged_choices() {
  return std::vector<std::string>{"Enter", "Down", "Down", "Down", "Down", "Up", "Down"} + kAllRight +
         std::vector<std::string>{"Enter"} + kQuitAndDisk;
}

// The graphics program draws its solutions a step per Enter (another key only sounds the
// bell), then Esc returns.
const std::vector<std::string> kGraphSolutionSteps = {"F10", "PgDn", "Enter", "Enter", "F1", "Esc", "Esc"};
const std::vector<std::string> kGraphTogether = {"PgDn", "Enter", "Enter", "Esc"};
std::vector<std::string> graph_one_wrong() {
  return std::vector<std::string>{"Enter", "R0", "R1", "W2"} + kGraphSolutionSteps + std::vector<std::string>{"Enter"} + kQuitAndDisk;
}
std::vector<std::string> graph_interrupted() {
  std::vector<std::string> failed_set = {"Enter", "W0", "W1", "W2", "Enter", "W0", "W1", "W2", "Enter"};
  return failed_set + kGraphTogether + failed_set + kGraphTogether + failed_set + std::vector<std::string>{"Esc", "Enter", "Disk1", "Enter"};
}
const std::vector<std::string> kGraphPartlyCorrected = {"Enter", "W0", "W1", "W2", "Enter", "R0", "R1", "W2", "F10", "Enter", "Enter", "Esc", "Enter"};
const std::vector<std::string> kHelp = kHelpPages + std::vector<std::string>{"Esc", "Esc"};
const Case kCases[] = {
    Case{"topic51-mastered", topic51_module, 3, 1, 1234567, false, "1", mastered()},
    Case{"topic51-one-wrong", topic51_module, 2, 4, 1234567, false, "2", graph_one_wrong()},
    Case{"topic51-interrupted", topic51_module, 1, 1, 1234567, false, "2", graph_interrupted()},
    Case{"topic51-level3-unfinished", topic51_module, 3, 9, 7654321, false, "2", graph_interrupted()},
    Case{"topic51-help", topic51_module, 1, 1, 1234567, false, "1", kHelp},
    Case{"topic51-help-level2", topic51_module, 2, 1, 1234567, false, "1", kHelp},
    Case{"topic51-help-level3", topic51_module, 3, 1, 1234567, false, "1", kHelp},
    Case{"topic51-started-at-level-4", topic51_module, 4, 30, 1234567, false, "1", {"x", "Esc"}},
    Case{"topic51-monochrome", topic51_module, 2, 1, 1234567, true, "2", kGraphPartlyCorrected + kGraphPartlyCorrected + kQuitAndDisk},
    Case{"topic51-monochrome-corrected", topic51_module, 1, 1, 1234567, true, "2", corrected()},
    // Each kind of system's graphed solution: one point, one line, two parallel lines.
    Case{"topic51-dependent-solution", topic51_module, 3, 7, 1234567, false, "2", graph_one_wrong(), dependent},
    Case{"topic51-inconsistent-solution", topic51_module, 3, 7, 1234567, false, "2", graph_one_wrong(), inconsistent},
    COMMON_CASES(topic41),
    Case{"topic41-level3-first-asked-solution", topic41_module, 3, 7, 1234567, false, "2", one_wrong(), first_coordinate_asked},
    Case{"topic41-level3-second-asked-solution", topic41_module, 3, 7, 1234567, false, "2", one_wrong(), second_coordinate_asked},
    COMMON_CASES(topic44),
    // The solution of each kind of line: slope and intercept, slope and point (the common
    // case at level 2), two points.
    Case{"topic44-level1-solution", topic44_module, 1, 7, 1234567, false, "2", one_wrong()},
    Case{"topic44-level3-solution", topic44_module, 3, 7, 1234567, false, "2", one_wrong()},
    COMMON_CASES(topic61),
    Case{"topic61-paged-choices", topic61_module, 1, 1, 1234567, false, "2", paged_choices()},
    Case{"topic61-radical-solution", topic61_module, 2, 7, 1234567, false, "2", one_wrong(), radical_roots},
    Case{"topic61-integer-solution", topic61_module, 2, 7, 1234567, false, "2", one_wrong(), integer_roots},
    Case{"topic61-no-solution", topic61_module, 2, 7, 1234567, false, "2", one_wrong(), no_roots},
    Case{"topic61-level1-integer-solution", topic61_module, 1, 7, 1234567, false, "2", one_wrong(), integer_roots},
    Case{"topic61-level1-no-solution", topic61_module, 1, 7, 1234567, false, "2", one_wrong(), no_roots},
    Case{"topic61-level3-radical-solution", topic61_module, 3, 7, 1234567, false, "2", one_wrong(), radical_roots},
    Case{"topic61-level3-no-solution", topic61_module, 3, 7, 1234567, false, "2", one_wrong(), no_roots},
    PROGRAM_CASES(topic52),
    PROGRAM_CASES(topic53),
    PROGRAM_CASES(topic54),
    COMMON_CASES(topic62),
    COMMON_CASES(topic63),
    // topic53 solves a level-1 system for the letter whose coefficient is 1, in its equation.
    Case{"topic53-level1-solution-a1", topic53_module, 1, 2, 1234567, false, "2", one_wrong(), one_is_a1},
    Case{"topic53-level1-solution-a2", topic53_module, 1, 2, 1234567, false, "2", one_wrong(), one_is_a2},
    Case{"topic53-level1-solution-b1", topic53_module, 1, 2, 1234567, false, "2", one_wrong(), one_is_b1},
    Case{"topic53-level1-solution-b2", topic53_module, 1, 2, 1234567, false, "2", one_wrong(), one_is_b2},
    // The frank warning is the shell's own: one program shows it.
    Case{"topic53-frank-warning", topic53_module, 2, 1, 1234567, false, "2", frank_warning()},
};

int named_key(const std::string& name) {
  static const std::pair<const char*, int> keys[] = {
      {"Enter", key::kEnter}, {"Esc", key::kEsc},   {"Up", key::kUp},     {"Down", key::kDown},
      {"PgUp", key::kPgUp},   {"PgDn", key::kPgDn}, {"Home", key::kHome}, {"End", key::kEnd},
      {"F1", key::kF1},       {"F10", key::kF10},   {"x", 'x'}};
  for (auto [n, k] : keys)
    if (name == n) return k;
  return -1;
}

std::string check_against_file(const std::string& name, const std::string& actual) {
  const std::string path = std::string(GOLDEN_DIR) + "/" + name + ".txt";
  if (std::getenv("UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return "";
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + " is missing: run scripts/update-golden.sh and review it";
  std::stringstream expected;
  expected << in.rdbuf();
  std::string difference = golden::compare(expected.str(), actual);
  if (difference.empty()) return "";
  return name + " differs from " + path + ":\n" + difference +
         "If the change is meant, run scripts/update-golden.sh and review the diff.";
}

// The keys of one named step, from the set on the screen now.
std::vector<int> expand(const std::string& step, int choice_count) {
  if (step == "Disk1") {
    std::ofstream("disk.id", std::ios::binary) << "1\n";
    return {};
  }
  if ((step[0] == 'R' || step[0] == 'W') && step.size() == 2) {
    const Problem& p = problem_set.problems[step[1] - '0'];
    int choice = step[0] == 'R' ? p.correct_choice : (p.correct_choice + 1) % choice_count;
    return pick(choice);
  }
  int k = named_key(step);
  EXPECT_GE(k, 0) << "unknown key name " << step;
  return {k};
}

// Pins the clock at the case's, or at the first from there whose set has the third problem the
// case asks for; false when no set has one.
std::time_t case_clock;
bool pin_case_clock(const Case& c) {
  case_clock = c.clock;
  set_clock([] { return case_clock; });
  // Every remainder of the clock gives its own set: past them all, no set has the problem.
  const std::time_t past_every_set = c.clock + 10000;
  for (; c.third_problem && case_clock < past_every_set; ++case_clock) {
    const int16_t level = session.level;
    session.level = static_cast<int16_t>(c.level);
    c.module().generate_set();
    session.level = level;
    if (c.third_problem(problem_set.problems[2])) break;
  }
  return case_clock < past_every_set;
}

// Plays the case on `output` (the terminal's or the graphics' in-memory presenter): `take` keeps
// the screen as each named step begins (the keys within a step, such as the Down keys of a pick,
// show nothing new worth a file's room; Disk1 gives no key), and once more at the end.
template <class Output>
void play_case(const Case& c, Output& output, void (*run)(), const std::function<void(const std::string&)>& take) {
  size_t step = 0;
  const int choice_count = c.module().choice_count;
  output.set_before_key([&](int n) {
    if (output.keys_left() > 0) return;
    while (output.keys_left() == 0 && step < c.keys.size()) {
      take("before key " + std::to_string(n + 1) + ": " + c.keys[step]);
      output.push_keys(expand(c.keys[step++], choice_count));
    }
  });
  int status = -1;
  try {
    run();
  } catch (const platform::ProgramExit& e) {
    status = e.status;
  } catch (const platform::KeyScriptExhausted&) {
    ADD_FAILURE() << "the keys ran out while the program waited";
  }
  take("after the last key");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(step, c.keys.size()) << "steps left over";
  EXPECT_EQ(output.keys_left(), 0u) << "keys left over";
}

class GoldenScreens : public GraphingSessionTest, public ::testing::WithParamInterface<Case> {};

TEST_P(GoldenScreens, MatchTheReviewedFile) {
  const Case& c = GetParam();
  const bool draws = c.module == topic51_module;
  if (draws)
    prepare("Ann", c.level, c.set_number, c.clock, c.monochrome);
  else
    SessionTest::prepare(c.module(), "Ann", c.level, c.set_number,
                         c.monochrome ? platform::kAdapterMonochrome : platform::kAdapterColour);
  ASSERT_TRUE(pin_case_clock(c)) << "no set has a third problem of the kind " << c.name << " shows";
  write_file("disk.id", std::string(c.disk_id) + "\n");
  std::string screens;
  if (draws) {
    // The text on the grid and a map of the drawing (see golden_screens.h).
    std::vector<golden::GraphScreen> shots;
    play_case(c, *output_, run_graphics_session, [&](const std::string& what) {
      golden::GraphScreen s = golden::graph_screen(what, *output_);
      if (shots.empty() || !(shots.back() == s)) shots.push_back(s);
    });
    screens = golden::render(shots);
  } else {
    std::vector<golden::Screen> shots;
    play_case(c, *backend_, run_session, [&](const std::string& what) {
      golden::Screen s{what, capture().cells};
      if (shots.empty() || shots.back().cells != s.cells) shots.push_back(s);
    });
    screens = golden::render(shots);
  }
  std::string problem = check_against_file(c.name, screens);
  EXPECT_TRUE(problem.empty()) << problem;
}

// Every coaching message: each first-try group with each of its six phrases (the clock picks the
// phrase), every second-try message, and the widest praise with a ten-letter name.
class CoachingGolden : public SessionTest {};

TEST_F(CoachingGolden, EveryMessageMatchesTheReviewedFile) {
  static std::time_t clock;
  std::vector<golden::Screen> shots;
  auto shoot = [&](const std::string& what) { shots.push_back({what, capture().cells}); };
  auto fresh = [&](const char* name, int fail_count) {
    prepare(topic53_module(), name, 1, 1);
    screen_init(0);
    session.fail_count = static_cast<int16_t>(fail_count);
    set_clock([] { return clock; });
  };
  // The clock remainder whose first draw of random_int(0, 5) is p.
  auto clock_for_phrase = [](int p) {
    for (std::time_t r = 1; r < 10000; r += 2) {
      clock = r;
      reseed_random();
      if (random_int(0, 5) == p) return r;
    }
    return std::time_t{-1};
  };
  struct Try {
    int right;
    int fail_count;
  };
  for (Try t : {Try{3, 0}, Try{2, 0}, Try{1, 0}, Try{0, 0}, Try{1, 1}, Try{0, 1}}) {
    for (int p = 0; p < 6; ++p) {
      fresh("Ann", t.fail_count);
      clock = clock_for_phrase(p);
      reseed_random();
      first_try_message(t.right);
      shoot(std::to_string(t.right) + " right at the first try, " + std::to_string(t.fail_count) +
            " failures before, phrase " + std::to_string(p));
    }
  }
  for (Try t : {Try{3, 0}, Try{2, 0}, Try{1, 0}, Try{0, 1}, Try{1, 2}}) {
    fresh("Ann", t.fail_count);
    second_try_message(t.right, t.fail_count);
    shoot(std::to_string(t.right) + " right after the second try, " + std::to_string(t.fail_count) + " failures before");
  }
  for (int p : {0, 3}) {
    fresh("Maximilian", 1);
    clock = clock_for_phrase(p);
    reseed_random();
    first_try_message(0);
    shoot("0 right, a ten-letter name, phrase " + std::to_string(p));
  }
  // Only the message rows matter here: keep the file short.
  for (golden::Screen& shot : shots) shot.first_row = 20;
  std::string problem = check_against_file("coaching-messages", golden::render(shots));
  EXPECT_TRUE(problem.empty()) << problem;
}
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
}
INSTANTIATE_TEST_SUITE_P(Cases, GoldenScreens, ::testing::ValuesIn(kCases), case_name);

}  // namespace
