// The two viewers of text a topic writes: the worked solution of one problem, and the help text.
#pragma once

void show_solution_screen(int k);
void solve_together();
void help_viewer();
// A step of a solution drawn one step at a time: waits for Enter; F1 shows the help and puts
// the solution's status line again; other keys sound the bell.
void wait_for_next_step();
