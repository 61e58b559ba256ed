#include "platform/terminal/terminal_abilities.h"

#include <curses.h>
#include <term.h>

#include <cstring>

namespace platform {

namespace {

const char* capability(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

}  // namespace

TerminalAbilities loaded_terminal_abilities() {
  TerminalAbilities a;
  int colours = tigetnum("colors");
  a.colours = colours > 0 ? colours : 0;
  // The "RGB" flag (or a colour count that only 24-bit values reach) marks direct colour.
  a.direct_colour = tigetflag("RGB") > 0 || a.colours >= 0x1000000;
  // "acsc" pairs each VT100 letter with the terminal's own character: the letters come first.
  if (const char* acsc = capability("acsc")) {
    for (size_t i = 0; acsc[i] && acsc[i + 1]; i += 2) a.line_drawing.push_back(acsc[i]);
  }
  const char* cup = capability("cup");
  a.control_sequences = cup != nullptr && std::strncmp(cup, "\033[", 2) == 0;
  return a;
}

std::optional<TerminalAbilities> terminal_abilities_of(const char* term) {
  TERMINAL* before = cur_term;
  int error = 0;
  if (setupterm(term, -1, &error) != OK) {
    set_curterm(before);
    return std::nullopt;
  }
  TerminalAbilities a = loaded_terminal_abilities();
  TERMINAL* loaded = set_curterm(before);
  del_curterm(loaded);
  return a;
}

}  // namespace platform
