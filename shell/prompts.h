// Everything the shell says to the student outside the problems themselves: status lines,
// the coaching messages after each try, the warning before a problem solved together and the
// quit confirmation.
#pragma once

#include <string>
#include <vector>

#include "shell/screen.h"

// The window handle shared by the coaching messages and the round in the text-mode programs
// (0 when none is open).
extern int message_window;

void status_when_ready();
void status_choose();
void status_solution();
// Waits for one key; Esc quits the session (does not return), any other key returns.
void confirm_quit();

void first_try_message(int right_at_first_try);
void second_try_message(int right_in_the_end, int fail_count);
void show_frank_warning();

// Texts the messages are made of, for tests.
extern const char* const phrase_table[5][6];
// The message window for the two lines, placed so that line 0 can be read whole.
void open_message(const std::string& line0, const std::string& line1);

// A status line on the screen in use; a program's own wording (one text from column 1) takes
// the place of the common parts.
void put_status(const std::vector<StatusPart>& parts);
void put_status(const std::string& own_text, const std::vector<StatusPart>& common_parts);
