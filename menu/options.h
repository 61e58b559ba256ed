// The tutor's command line: the class menu (the default), the teacher's report and the class
// folder's commands. Options may come in any order, before or after the command; "--" ends
// them, so that a name beginning with "-" can be given.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct MenuOptions {
  enum class Command { menu, report, init, remove, rename, help, version };
  Command command = Command::menu;
  std::string data;                   // --data DIR
  bool csv = false, long_view = false;  // report
  bool mistakes = false;                // report --mistakes
  std::string group;                  // init --group
  bool login_names = false;           // init --names login
  bool yes = false;                   // remove, rename: --yes, do not ask
  std::vector<std::string> operands;  // report [NAME], init DIR, remove NAME, rename OLD NEW
  std::string error;                  // why the line was refused
};

// `args` without the program's name.
MenuOptions parse_menu_options(const std::vector<std::string>& args);

// When the command is `tutor serve`: every other argument, in its order, for serve's own parser
// (so that options of the tutor may stand before the word as well: tutor --data DIR serve).
// Nothing for any other command.
std::optional<std::vector<std::string>> serve_arguments(const std::vector<std::string>& args);
