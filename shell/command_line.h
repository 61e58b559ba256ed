// The command line every program takes from the launching menu: the student's name, the level
// and the running problem-set number.
#pragma once

#include <string>

struct CommandLine {
  enum class Action { run, help, version, refuse };
  Action action = Action::refuse;
  std::string name;         // as given (UTF-8), for the files
  std::string screen_name;  // as the screen shows it (code page 437)
  int level = 0;
  int set_number = 0;
  std::string error;  // why the line was refused
};

CommandLine parse_command_line(int argc, char** argv);
std::string usage_text(const char* program);
std::string help_text(const char* program, const char* title);
