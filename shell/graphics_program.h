// The program entry of the graphing program: the same command line and session as the
// text-mode programs, on the graphics screen and its presenter.
#pragma once

#include "shell/shell.h"

// Returns the exit status.
int graphics_tutor_main(int argc, char** argv, const TopicModule& module);
