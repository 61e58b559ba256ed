// The two viewers of text a topic writes: the worked solution of one problem, and the help text.
#pragma once

#include "shell/shell.h"

void show_solution_screen(int k);
// The parts of the solution screen's window: the worked solution of problem k as its topic writes
// it, the window opened for it (not shown), and the text written into it.
SolutionText worked_solution(int k);
void open_solution_window(const SolutionText& text);
void write_solution_text(const SolutionText& text);
void solve_together();
void help_viewer();
// A step of a solution drawn one step at a time: waits for Enter; F1 shows the help and puts
// the solution's status line again; other keys sound the bell.
void wait_for_next_step();
