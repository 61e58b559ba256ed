// Random keys: every program played in the in-memory back end with long random key streams
// (every key the programs know, unknown ones, Esc pairs, a disk.id that changes under the disk
// prompt), from random command lines and clocks. Nothing may crash or trip a sanitizer, every
// screen must let the student leave within a few keys, and every session must end with a valid
// "rec" and exactly one valid "record" line.
//
// CI plays 60 seeds per program; FUZZ_SEEDS=<n> (and FUZZ_FIRST_SEED=<n>) play more, e.g.
//   FUZZ_SEEDS=2000 build/asan/tests/fuzz/fuzz_tests
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <regex>

#include "shell/records.h"
#include "tests/session/session_fixture.h"
#include "topics/programs.h"

namespace {

int env_number(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// Keys the programs know, and some they do not.
const int kKeys[] = {key::kEnter, key::kEnter, key::kUp,   key::kDown, key::kPgUp,  key::kPgDn,
                     key::kHome,  key::kEnd,  key::kF1,   key::kF10,  key::kLeft,  key::kRight,
                     key::kTab,   key::kBackspace, key::kF2, key::kF11, key::kIns, key::kDel,
                     key::kUnknown, ' ', 'x', 'Q', '1', 0x7F, 3};

constexpr int kRandomKeys = 3000;    // per session
constexpr int kKeysToLeave = 200;    // from any screen, Esc and Enter must lead out within these

class RandomKeys : public SessionTest, public ::testing::WithParamInterface<TopicProgram> {};

TEST_P(RandomKeys, NeverCrashNeverStuckAlwaysSaved) {
  const int seeds = env_number("FUZZ_SEEDS", 60);
  const int first = env_number("FUZZ_FIRST_SEED", 1);
  const TopicModule& module = GetParam().module();
  static std::time_t clock;
  long keys_played = 0;
  for (int seed = first; seed < first + seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << GetParam().name() << ", seed " << seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    const int level = 1 + static_cast<int>(random() % 5);
    const int set_number = 1 + static_cast<int>(random() % 60);
    prepare(module, random() % 4 == 0 ? "Maximilian" : "Ann", level, set_number,
            random() % 3 == 0 ? platform::kAdapterMonochrome : platform::kAdapterColour);
    clock = static_cast<std::time_t>(random() % 100000);
    set_clock([] { return clock; });
    const char* disks[] = {"1\n", "2\n", "", "4294967297", "\xff\xfe"};
    write_file("disk.id", disks[random() % 5]);
    std::remove("rec");
    std::remove("record");


    bool leaving = false;
    backend_->set_before_key([&](int n) {

      if (backend_->keys_left() > 0) return;
      if (n < kRandomKeys) {
        if (random() % 500 == 0) write_file("disk.id", disks[random() % 5]);  // under the prompt too
        if (random() % 300 == 0) {
          backend_->push_keys({key::kEsc, key::kEsc});  // the quit pair, at any prompt
        } else if (random() % 60 == 0) {
          backend_->push_keys({key::kEsc});
        } else if (random() % 7 == 0) {
          backend_->push_keys({static_cast<int>(random() % 600)});  // anything at all
        } else {
          backend_->push_keys({kKeys[random() % (sizeof kKeys / sizeof kKeys[0])]});
        }
        return;
      }
      // Time to go: disk #1 in, then the keys that leave any screen.
      if (!leaving) write_file("disk.id", "1\n");
      leaving = true;
      if (n < kRandomKeys + kKeysToLeave) backend_->push_keys({(n - kRandomKeys) % 4 == 3 ? key::kEnter : key::kEsc});
    });
    alarm(60);  // a program that loops without asking for a key ends the test run
    int status = -1;
    try {
      run_session();
    } catch (const platform::ProgramExit& e) {
      status = e.status;
    } catch (const platform::KeyScriptExhausted&) {
      ADD_FAILURE() << "still running after " << kKeysToLeave << " keys meant to leave:\n" << backend_->screen_text();
    }
    alarm(0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(save_errors().empty());
    keys_played += backend_->keys_read();

    // "rec": the quit line or the session-end line, whole.
    const std::string rec = read_file("rec");
    const std::string section = std::to_string(module.chapter()) + " " + std::to_string(module.section());
    const std::string end_line = module.name_in_end_line ? session.student_name + " 1 1 0 0" : "1 1 0 0";
    std::smatch m;
    if (rec != end_line) {
      ASSERT_TRUE(std::regex_match(rec, m, std::regex("([1-9][0-9]*) ([1-9][0-9]*) " + section))) << rec;
      EXPECT_EQ(std::stoi(m[1]), session.level);
      EXPECT_EQ(std::stoi(m[2]), session.set_number);
      EXPECT_GE(session.set_number, set_number);
    }
    // "record": exactly one line, for this session.
    const std::string record = read_file("record");
    const std::string topic = std::to_string(module.chapter()) + "\\." + std::to_string(module.section());
    ASSERT_TRUE(std::regex_match(record, m, std::regex("topic " + topic + ", ([0-9]+) problems, level ([1-9])\n")))
        << record;
    EXPECT_EQ(std::stoi(m[1]), (session.set_number - 1) * 3);
    EXPECT_EQ(std::stoi(m[2]), session.level);
  }
  std::printf("%s: %d sessions, %ld keys\n", GetParam().name(), seeds, keys_played);
}

INSTANTIATE_TEST_SUITE_P(Programs, RandomKeys, ::testing::ValuesIn(text_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

}  // namespace
