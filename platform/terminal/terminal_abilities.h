// What a terminal's description (terminfo) says it can show: colours, 24-bit colour, line drawing.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct TerminalAbilities {
  int colours = 0;              // 0: no colours
  bool direct_colour = false;   // takes 24-bit colour values
  std::string line_drawing;     // the alternate character set's letters it draws
  bool control_sequences = false;  // understands ESC [ sequences (the cursor is placed with one)
};

// Of the description ncurses has loaded now (after newterm or setupterm).
TerminalAbilities loaded_terminal_abilities();
// Loads the description of terminal type `term` on its own, without a screen; nothing when
// the type is unknown.
std::optional<TerminalAbilities> terminal_abilities_of(const char* term);

}  // namespace platform
