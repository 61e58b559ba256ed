// One problem set: three problems shown together, answered through choice windows, marked,
// retried, and classified by how many were right at the first and at the second try.
#pragma once

#include "shell/shell.h"

// The round's window handles and the box of a problem, in the text-mode programs (the window
// library's screen keeps them; text_screen.cpp).
extern int set_window;
extern int choice_window;
void draw_problem_box(int top, int left, int bottom, int right, int style, int frame_attr, int fill_attr,
                      const char* title);

void play_set();
void choose_answer(int i);
void mark_answers();
// Close the choice, message and set windows, whichever are open.
void close_round_windows();

// The outcome code of a set from the problems right at the first try (c) and those corrected
// at the second try (j).
int outcome_of(int c, int j);
