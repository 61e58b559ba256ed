// The shell's screen on the text-mode window library, used by the eight text-mode programs.
#pragma once

#include "shell/screen.h"

// The window handles of the round and the messages (0 when none is open).
extern int set_window;
extern int choice_window;
extern int message_window;

ShellScreen& text_screen();
// Forget every handle (a test starts a fresh window library).
void reset_text_screen();
