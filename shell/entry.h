// What every program entry shares, whichever screen it draws on: the command line, the clock
// setting, the session itself, and the report of files that could not be saved.
#pragma once

#include <functional>
#include <string>

#include "shell/screen.h"
#include "shell/shell.h"

// The display a program takes over for its session and gives back afterwards.
struct ProgramDisplay {
  ShellScreen* screen = nullptr;
  // Takes the display over; false, with the reason in *error, when it cannot.
  std::function<bool(std::string* error)> start;
  // Gives it back (safe to call more than once).
  std::function<void()> restore;
  // Whether the session was ended from outside (hangup, SIGTERM) while the display started:
  // the place is then saved as at any later moment, instead of a failed start being reported.
  std::function<bool()> ended_from_outside;
};

// Reads the command line and runs the session on the display; returns the exit status.
int tutor_entry(int argc, char** argv, const TopicModule& module, ProgramDisplay& display);

// The session on the installed screen: start-up, level loop, then the session end. Ends by
// throwing platform::ProgramExit.
[[noreturn]] void run_shell_session();

// Forget the session, the problem set and the files' errors (tests play several sessions).
void reset_session_state();
