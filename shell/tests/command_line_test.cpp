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

TEST(CommandLine, AccentedNamesAreShownInCodePage437AndKeptAsGivenForFiles) {
  CommandLine line = parse({"Zo\u00e9", "1", "1"});
  ASSERT_EQ(line.action, CommandLine::Action::run) << line.error;
  EXPECT_EQ(line.name, "Zo\u00e9");
  EXPECT_EQ(line.screen_name, "Zo\x82");  // é is 0x82 on the PC screen
  // Ten characters, whatever their bytes.
  EXPECT_EQ(parse({"\u00c9\u00e9\u00e8\u00ea\u00eb\u00e0\u00e2\u00e4\u00f4\u00f6", "1", "1"}).action,
            CommandLine::Action::run);
  EXPECT_EQ(parse({"\u00c9\u00e9\u00e8\u00ea\u00eb\u00e0\u00e2\u00e4\u00f4\u00f6x", "1", "1"}).action,
            CommandLine::Action::refuse);
  // Plain names are unchanged; bytes that are not UTF-8 are taken as they come, as always.
  EXPECT_EQ(parse({"Ann", "1", "1"}).screen_name, "Ann");
  EXPECT_EQ(parse({"Ren\xe9", "1", "1"}).screen_name, "Ren\xe9");
  const std::vector<const char*> refused = {
      "\u0142ukasz",     // code page 437 has no ł
      "Ann\u00a0Lee",   // a no-break space is a blank
      "\u263a",         // the PC's glyph for 0x01 stands for a control character
      "Ann\u0085",      // a C1 control
  };
  for (const char* name : refused) {
    CommandLine bad = parse({name, "1", "1"});
    EXPECT_EQ(bad.action, CommandLine::Action::refuse) << name;
    EXPECT_FALSE(bad.error.empty());
  }
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::help);
  EXPECT_EQ(parse({"-h"}).action, CommandLine::Action::help);
  EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::version);
}

}  // namespace
