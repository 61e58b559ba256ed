// The two viewers of text a topic writes: the worked solution of one problem, and the help text.
#pragma once

void show_solution_screen(int k);
void solve_together();
void help_viewer();
