// The tutor's command line: every command with its options in any order, "--" for names that
// begin with "-", and each refusal with its reason.
#include "menu/options.h"

#include <gtest/gtest.h>

namespace {

using Command = MenuOptions::Command;

// One command line and what the parser must make of it. For a refused line only the error is
// compared; its command and operands are not checked.
struct Case {
  std::vector<std::string> args;
  Command command;
  std::vector<std::string> operands;
  std::string error;  // empty: accepted
};

TEST(MenuOptions, EveryCommandInAnyOrderAndEveryRefusal) {
  // The first word that is neither an option nor an option's value need not be the command: in
  // "Ann report" the name comes first and report is still found. After "--" a word is an operand
  // even if it looks like an option or a command, so "report -- report" asks for a student called
  // report, while "-- report" alone names no command and is refused.
  const Case cases[] = {
      {{}, Command::menu, {}, ""},
      {{"--data", "/srv/a"}, Command::menu, {}, ""},
      {{"report"}, Command::report, {}, ""},
      {{"--csv", "report"}, Command::report, {}, ""},
      {{"report", "--csv", "Ann"}, Command::report, {"Ann"}, ""},
      {{"Ann", "report"}, Command::report, {"Ann"}, ""},
      {{"report", "--", "-x"}, Command::report, {"-x"}, ""},
      {{"report", "--", "report"}, Command::report, {"report"}, ""},
      {{"--data=/srv/a", "report", "--long"}, Command::report, {}, ""},
      {{"init", "/srv/a", "--group", "algebra", "--names", "login"}, Command::init, {"/srv/a"}, ""},
      {{"--names=login", "init", "/srv/a"}, Command::init, {"/srv/a"}, ""},
      {{"remove", "Ann", "--yes"}, Command::remove, {"Ann"}, ""},
      {{"rename", "ann", "Ann"}, Command::rename, {"ann", "Ann"}, ""},
      {{"report", "--help"}, Command::help, {}, ""},
      {{"--version"}, Command::version, {}, ""},
      {{"report", ""}, Command::report, {""}, "the student's name is empty"},
      {{"report", "-x"}, Command::report, {}, "unknown option \"-x\""},
      {{"report", "Ann", "Bob"}, Command::report, {"Ann", "Bob"}, "too many arguments for report (\"Bob\")"},
      {{"--csv"}, Command::menu, {}, "--csv does not go with the menu"},
      {{"init", "/srv/a", "--csv"}, Command::init, {"/srv/a"}, "--csv does not go with init"},
      {{"report", "--csv", "--long"}, Command::report, {}, "--csv and --long do not go together"},
      {{"--mistakes", "report", "Ann", "--csv"}, Command::report, {"Ann"}, ""},
      {{"report", "--mistakes", "--long"}, Command::report, {}, "--mistakes and --long do not go together"},
      {{"--mistakes"}, Command::menu, {}, "--mistakes does not go with the menu"},
      {{"--data"}, Command::menu, {}, "--data needs a value"},
      {{"--data="}, Command::menu, {}, "--data needs a value"},
      {{"--data", ""}, Command::menu, {}, "--data needs a value"},
      {{"init"}, Command::init, {}, "init needs the class folder: tutor init DIR"},
      {{"init", "/a", "--names", "first"}, Command::init, {"/a"}, "--names takes \"login\" or \"typed\", not \"first\""},
      {{"rename", "Ann"}, Command::rename, {"Ann"}, "rename needs two names: tutor rename OLD NEW"},
      {{"remove"}, Command::remove, {}, "remove needs the student's name"},
      {{"Ann"}, Command::menu, {"Ann"}, "unexpected argument \"Ann\""},
      {{"--", "report"}, Command::menu, {"report"}, "unexpected argument \"report\""},
  };
  for (const Case& c : cases) {
    // Prints the arguments with a failure, since the rows have no names of their own.
    SCOPED_TRACE(testing::PrintToString(c.args));
    MenuOptions o = parse_menu_options(c.args);
    EXPECT_EQ(o.error, c.error);
    // A refused line has no result to rely on, so its command and operands are compared only when
    // no error is expected.
    if (c.error.empty()) {
      EXPECT_EQ(o.command, c.command);
      EXPECT_EQ(o.operands, c.operands);
    }
  }
  // Both ways of giving a value in one line: joined with "=" and as the next argument.
  MenuOptions o = parse_menu_options({"init", "/srv/a", "--group=algebra", "--names", "login"});
  EXPECT_EQ(o.group, "algebra");
  EXPECT_TRUE(o.login_names);
  EXPECT_EQ(parse_menu_options({"--csv", "report", "--data", "/d"}).data, "/d");
  EXPECT_TRUE(parse_menu_options({"--csv", "report"}).csv);
  EXPECT_TRUE(parse_menu_options({"report", "--mistakes"}).mistakes);
  // The option is off unless it is given.
  EXPECT_FALSE(parse_menu_options({"report"}).mistakes);
}

// serve's options are serve's own parser's; the tutor's may stand before the word too.
TEST(MenuOptions, ServeTakesEveryOtherArgumentInItsOrder) {
  using Args = std::vector<std::string>;
  // An empty list means serve without arguments, and no value means that the line is not for serve
  // at all. Only the word serve itself is taken out. In "--data serve serve" the first is the
  // value of --data and stays, and the second is the command. In "--listen :0 serve" the value :0
  // is likewise not mistaken for a command.
  const std::pair<Args, std::optional<Args>> cases[] = {
      {{"serve"}, Args{}},
      {{"serve", "--listen", ":0"}, Args{"--listen", ":0"}},
      {{"--data", "/srv/a", "serve", "--listen", ":0"}, Args{"--data", "/srv/a", "--listen", ":0"}},
      {{"--data", "serve", "serve"}, Args{"--data", "serve"}},  // a data folder called serve
      {{"--listen", ":0", "serve"}, Args{"--listen", ":0"}},
      {{"--help", "serve"}, Args{"--help"}},
      {{"report", "serve"}, std::nullopt},  // the student serve
      {{"--", "serve"}, std::nullopt},
      {{"--data", "/srv/a"}, std::nullopt},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    // Compares the optional as a whole, so an empty list and no value are not taken for the same.
    EXPECT_EQ(serve_arguments(args), expected);
  }
}

}  // namespace
