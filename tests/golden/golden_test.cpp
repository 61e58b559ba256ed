// Every kind of screen of every program the registry holds, compared cell by cell with its
// reviewed golden file. One table of cases drives them all: the common cases of each program's
// kind and the cases its topic adds (tests/golden/golden_cases.h, a topic's tests/checks.cpp).
//
// After a deliberate change: scripts/update-golden.sh writes the files anew; review the diff
// against the texts the programs must show before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "shell/prompts.h"
#include "tests/golden/golden_cases.h"
#include "tests/golden/golden_screens.h"
#include "tests/session/graphing_fixture.h"
#include "tests/session/session_fixture.h"
#include "tests/support/topic_checks.h"
#include "topics/programs.h"

namespace {

using golden::Case;

}  // namespace

namespace golden {
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
}  // namespace golden

namespace {

// Every program's common cases, then those its topic adds.
std::vector<Case> all_cases() {
  std::vector<Case> cases;
  for (const TopicProgram& p : topic_programs()) {
    const std::vector<Case> common = p.graphics ? golden::graphics_common_cases(p.name()) : golden::common_cases(p.name());
    cases.insert(cases.end(), common.begin(), common.end());
    if (const TopicChecks* checks = topic_checks(p.name()))
      cases.insert(cases.end(), checks->golden_cases.begin(), checks->golden_cases.end());
  }
  return cases;
}

int named_key(const std::string& name) {
  static const std::pair<const char*, int> keys[] = {
      {"Enter", key::kEnter}, {"Esc", key::kEsc},   {"Up", key::kUp},     {"Down", key::kDown},
      {"PgUp", key::kPgUp},   {"PgDn", key::kPgDn}, {"Home", key::kHome}, {"End", key::kEnd},
      {"F1", key::kF1},       {"F10", key::kF10},   {"x", 'x'}};
  for (auto [n, k] : keys)
    if (name == n) return k;
  return -1;
}

std::string check_against_file(const std::string& folder, const std::string& name, const std::string& actual) {
  const std::string path = folder + "/" + name + ".txt";
  if (std::getenv("UPDATE_GOLDEN")) {
    // A new topic's folder of screens comes with its first files.
    std::filesystem::create_directories(folder);
    std::ofstream out(path, std::ios::binary);
    out << actual;
    return out ? "" : "could not write " + path;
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
    topic_program(c.program).module().generate_set();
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
  const int choice_count = topic_program(c.program).module().choice_count;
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
  const TopicProgram& program = topic_program(c.program);
  const bool draws = program.graphics;
  if (draws)
    prepare(program.module(), "Ann", c.level, c.set_number, c.clock, c.monochrome);
  else
    SessionTest::prepare(program.module(), "Ann", c.level, c.set_number,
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
  std::string problem = check_against_file(golden_folder(c.program), c.name, screens);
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
    prepare(topic_program("topic53").module(), name, 1, 1);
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
  std::string problem = check_against_file(GOLDEN_DIR, "coaching-messages", golden::render(shots));
  EXPECT_TRUE(problem.empty()) << problem;
}
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
}
INSTANTIATE_TEST_SUITE_P(Cases, GoldenScreens, ::testing::ValuesIn(all_cases()), case_name);

}  // namespace
