// The program entry shared by every text-mode program: reads the command line, starts the
// screen on a real terminal and runs the session for the given topic.
#pragma once

#include "shell/shell.h"

// Returns the exit status.
int tutor_main(int argc, char** argv, const TopicModule& module);

// The session itself: level loop, then the session end. Ends by throwing platform::ProgramExit.
[[noreturn]] void run_session();

// Forget everything a session left behind (tests play several sessions in one process).
void reset_shell_state();
