// Random keys through every graphics program on the headless graphics presenter, from random
// command lines,
// clocks and screens (colour and monochrome), with a disk.id that changes under the disk prompt:
// nothing may crash or trip a sanitizer, every screen lets the student leave within a few keys,
// and every session ends with a valid "rec" and exactly one valid "record" line.
// RANDOM_SEEDS=<n> plays more sessions than the 20 of a normal run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>

#include "tests/session/graphing_fixture.h"
#include "topics/programs.h"

namespace {

const int kKeys[] = {key::kEnter, key::kEnter, key::kUp,  key::kDown,      key::kPgUp, key::kPgDn, key::kHome,
                     key::kEnd,   key::kF1,    key::kF10, key::kLeft,      key::kRight, key::kTab, key::kBackspace,
                     key::kF2,    key::kF11,   key::kIns, key::kUnknown,   ' ',        'x',        3};

constexpr int kRandomKeys = 2000;  // per session
constexpr int kKeysToLeave = 200;  // from any screen, Esc and Enter must lead out within these

class GraphicsRandomKeys : public GraphingSessionTest, public ::testing::WithParamInterface<TopicProgram> {};

TEST_P(GraphicsRandomKeys, NeverCrashNeverStuckAlwaysSaved) {
  const TopicModule& module = GetParam().module();
  const char* env = std::getenv("RANDOM_SEEDS");
  const int seeds = env && *env ? std::atoi(env) : 20;
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    const int level = 1 + static_cast<int>(random() % 5);
    const int set_number = 1 + static_cast<int>(random() % 60);
    const std::time_t clock = static_cast<std::time_t>(random() % 100000);
    prepare(module, random() % 4 == 0 ? "Maximilian" : "Ann", level, set_number, clock, random() % 3 == 0);
    const char* disks[] = {"1\n", "2\n", "", "4294967297"};
    write_file("disk.id", disks[random() % 4]);
    std::remove("rec");
    std::remove("record");

    bool leaving = false;
    output_->set_before_key([&](int n) {
      if (output_->keys_left() > 0) return;
      if (n < kRandomKeys) {
        if (random() % 500 == 0) write_file("disk.id", disks[random() % 4]);
        if (random() % 300 == 0)
          output_->push_keys({key::kEsc, key::kEsc});
        else if (random() % 60 == 0)
          output_->push_keys({key::kEsc});
        else if (random() % 7 == 0)
          output_->push_keys({static_cast<int>(random() % 600)});
        else
          output_->push_keys({kKeys[random() % (sizeof kKeys / sizeof kKeys[0])]});
        return;
      }
      if (!leaving) write_file("disk.id", "1\n");
      leaving = true;
      if (n < kRandomKeys + kKeysToLeave) output_->push_keys({(n - kRandomKeys) % 4 == 3 ? key::kEnter : key::kEsc});
    });
    alarm(60);  // a program that loops without asking for a key ends the run
    int status = -1;
    try {
      run_graphics_session();
    } catch (const platform::ProgramExit& e) {
      status = e.status;
    } catch (const platform::KeyScriptExhausted&) {
      ADD_FAILURE() << "still running after " << kKeysToLeave << " keys meant to leave:\n" << output_->screen_text();
    }
    alarm(0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(gd_frame_buffer().ended) << "graphics shut down on the way out";

    const std::string rec = read_file("rec");
    const std::string section = std::to_string(module.chapter()) + " " + std::to_string(module.section());
    const std::string end_line = module.name_in_end_line ? session.student_name + " 1 1 0 0" : "1 1 0 0";
    std::smatch m;
    if (rec != end_line) {
      ASSERT_TRUE(std::regex_match(rec, m, std::regex("([1-9][0-9]*) ([1-9][0-9]*) " + section))) << rec;
      EXPECT_EQ(std::stoi(m[1]), session.level);
      EXPECT_EQ(std::stoi(m[2]), session.set_number);
    }
    const std::string record = read_file("record");
    const std::string topic = std::to_string(module.chapter()) + "\\." + std::to_string(module.section());
    ASSERT_TRUE(std::regex_match(record, m, std::regex("topic " + topic + ", ([0-9]+) problems, level ([1-9])\n")))
        << record;
    EXPECT_EQ(std::stoi(m[1]), (session.set_number - 1) * 3);
    EXPECT_EQ(std::stoi(m[2]), session.level);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, GraphicsRandomKeys, ::testing::ValuesIn(graphics_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

}  // namespace
