// The pieces of topic52's module: its own generator of systems with one solution, the worked
// solution and the help screen, and the colours they are drawn in.
#pragma once

#include "shell/shell.h"
#include "textwin/textwin.h"

// Fills problem i with a system that has exactly one solution, for session.level. Unlike the
// substitution drill it allows a coefficient 1 anywhere and a determinant of +-1.
void generate_addition_system(int i);

int addition_solution_height(int k);
void show_addition_solution(int k);  // into the current window, opened with that height

HelpWindow addition_help_text();

// Attributes, composed when drawn: a monochrome adapter changes BROWN and BACKGROUND.
namespace addition_colours {
inline constexpr int kRev = 0x70;  // black on light grey
inline int bright() { return palette::WHITE + palette::BRIGHT; }
inline int highlight() { return palette::BROWN + palette::BRIGHT; }
// Black on light grey in colour. On a monochrome adapter the same recipe gives black on black,
// which hides the word; reverse video is what that screen has for a label.
inline int check() {
  const int attr = palette::BLACK + palette::BACKGROUND * palette::WHITE;
  return (attr & 0x0F) == ((attr >> 4) & 0x07) ? kRev : attr;
}
}  // namespace addition_colours
