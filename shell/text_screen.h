// The shell's screen on the text-mode window library, used by the eight text-mode programs.
#pragma once

#include "shell/screen.h"

#include "shell/prompts.h"
#include "shell/round.h"

ShellScreen& text_screen();
// Forget every handle (a test starts a fresh window library).
void reset_text_screen();
