// The shell's screen on the text-mode window library, used by the eight text-mode programs.
#pragma once

#include "shell/screen.h"

#include "shell/prompts.h"
#include "shell/round.h"

ShellScreen& text_screen();
// The status line at `row` of the window library's screen: the programs' last of 25 rows, the
// menu's last of its 24.
void write_status_row(int row, const std::vector<StatusPart>& parts);
// Forget every handle (a test starts a fresh window library).
void reset_text_screen();
