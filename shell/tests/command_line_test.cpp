#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "topic53");
  return parse_command_line(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}

TEST(CommandLine, AcceptsNameLevelAndSetNumber) {
  CommandLine line = parse({"Ann", "2", "5"});
  ASSERT_EQ(line.action, CommandLine::Action::run);
  EXPECT_EQ(line.name, "Ann");
  EXPECT_EQ(line.level, 2);
  EXPECT_EQ(line.set_number, 5);
  EXPECT_EQ(parse({"Abcdefghij", "4", "1"}).action, CommandLine::Action::run);  // 10 characters; level 4 ends at once
}

TEST(CommandLine, RefusesWhatCannotBeRun) {
  const std::vector<std::vector<const char*>> refused = {
      {}, {"Ann"}, {"Ann", "1"}, {"Ann", "1", "1", "extra"},  // argument count
      {"Abcdefghijk", "1", "1"},                               // 11 characters
      {"", "1", "1"}, {"Ann Lee", "1", "1"}, {"Ann\x1b[2J", "1", "1"}, {"Ann\t", "1", "1"},
      {"Ann", "0", "1"}, {"Ann", "-1", "1"}, {"Ann", "x", "1"}, {"Ann", "2x", "1"}, {"Ann", "40000", "1"},
      {"Ann", "1", "0"}, {"Ann", "1", "abc"},
  };
  for (const auto& args : refused) {
    CommandLine line = parse(args);
    EXPECT_EQ(line.action, CommandLine::Action::refuse) << (args.empty() ? "(none)" : args[0]);
    EXPECT_FALSE(line.error.empty());
  }
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::help);
  EXPECT_EQ(parse({"-h"}).action, CommandLine::Action::help);
  EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::version);
}

}  // namespace
