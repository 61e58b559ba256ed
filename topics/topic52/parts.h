// The pieces of topic52's module: its own generator of systems with one solution, the worked
// solution and the help screen.
#pragma once

#include "shell/shell.h"

namespace topic52 {

// Reseeds and fills the three problems for session.level: the shared systems generator with
// this program's own unique systems. Unlike the substitution drill they allow a coefficient 1
// anywhere and a determinant of +-1.
void generate_set();
void generate_addition_system(int i);

// 72 rows for a system with one solution, 36 for a dependent or inconsistent one.
void write_solution(int k, SolutionText& out);

inline constexpr int kSolutionPage = 12;
inline constexpr int kHelpPage = 12;
inline constexpr int kHelpRows = 60;
HelpText help();

}  // namespace topic52
