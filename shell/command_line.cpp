/*
 * Checks the launch arguments and builds the usage and help texts. parse_command_line starts from
 * the default action, refuse, and changes it only for a lone help or version option, or once name,
 * level and set number have all passed. Each other return therefore leaves a refusal, with its
 * reason in error.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "shell/arith.h"
#include "shell/shell.h"
#include "shell/student_name.h"

namespace {

// A whole number from 1 to 32767 (the programs keep levels and set numbers in 16 bits).
bool parse_count(const char* text, const char* what, int* value, std::string* why) {
  // strtol sets errno on overflow but does not clear it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // The first test catches text without digits, the second a tail as in "3x", and the range
  // refuses 0 and 32768. On failure *value is left alone.
  if (end == text || *end != '\0' || errno == ERANGE || v < 1 || v > 32767) {
    *why = format("the %s \"%s\" is not a whole number from 1 to 32767", what, text);
    return false;
  }
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv) {
  CommandLine line;
  // Tested before the count, since a lone option would otherwise be refused as 1 argument instead
  // of 3.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    line.action = CommandLine::Action::help;
    return line;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    line.action = CommandLine::Action::version;
    return line;
  }
  if (argc != 4) {
    line.error = format("expected 3 arguments, got %d", argc - 1);
    return line;
  }
  line.name = argv[1];
  std::optional<std::string> shown = screen_name(line.name, &line.error);
  if (!shown) return line;
  line.screen_name = *shown;
  // The test stops at the first failure, so error speaks of the level when both numbers are bad.
  if ( !parse_count(argv[2], "level", &line.level, &line.error) ||
      !parse_count(argv[3], "problem-set number", &line.set_number, &line.error))
    return line;
  line.action = CommandLine::Action::run;
  return line;
}

std::string usage_text(const char* program) {
  return format("usage: %s NAME LEVEL SET-NUMBER   (try '%s --help')\n", program, program);
}

std::string help_text(const char* program, const char* title) {
  // The two %s take program and title in that order, and a literal percent sign would have to be
  // doubled. No blank follows "Algebra tutor:", so title must bring its own.
  return format(
      "usage: %s NAME LEVEL SET-NUMBER\n"
      "\n"
      "Algebra tutor:%s\n"
      "Runs one tutoring session for one student in this terminal (at least 80 x 25).\n"
      "\n"
      "  NAME        the student's name: one word of 1 to 10 characters, no blanks\n"
      "              (accented letters of code page 437, such as \u00e9, are fine)\n"
      "  LEVEL       1, 2 or 3; 4 or more goes straight to the end of the session\n"
      "  SET-NUMBER  the running problem-set number, 1 for a student new to the topic\n"
      "\n"
      "Keys: arrow keys and Enter choose, F1 shows help, F10 shows a worked solution\n"
      "when offered, Esc twice quits. Alt-1 acts as F1 and Alt-0 as F10, for terminals\n"
      "that keep F1 or F10 for themselves.\n"
      "\n"
      "Files, in the current directory: \"disk.id\" must hold 1 before the session is\n"
      "saved (the program asks for disk #1 otherwise); \"rec\" receives the level and set\n"
      "number reached, for the next run; \"record\" gains one line per session.\n"
      "\n"
      "Exit status: 0 when the session was saved, 2 for a refused command line or when\n"
      "\"rec\" or \"record\" could not be written (the reason is printed), 1 after a fatal\n"
      "screen error.\n"
      "Setting ALGEBRA_TUTOR_CLOCK=<seconds> fixes the clock that seeds the problems.\n"
      "NO_COLOR set, or a terminal without colours, selects the monochrome colours;\n"
      "ALGEBRA_TUTOR_PALETTE=terminal keeps the terminal's own colours.\n",
      program, title);
}
