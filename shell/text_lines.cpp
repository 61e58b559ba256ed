/*
 * Draws a list of fixed lines into one window, working out the attribute of each styled line from
 * the palette and session at that moment.
 */
#include "shell/text_lines.h"

#include "shell/shell.h"
#include "textwin/textwin.h"

int look_attr(Look look) {
  switch (look) {
    case Look::rev:
      return kReverseAttr;
    case Look::bright:
      return palette::WHITE + palette::BRIGHT;
    case Look::highlight:
      return palette::BROWN + palette::BRIGHT;
    case Look::frame:
      return session.frame_attribute;
    case Look::plain:
      break;
  }
  return -1;
}

void write_text_lines(int handle, const std::vector<TextLine>& lines) {
  for (const TextLine& line : lines) {
    // Plain lines use the call without an attribute, so the -1 that stands for them is not passed
    // on as a colour.
    if (line.look == Look::plain)
      win_print_in(handle, line.row, line.col, line.text.c_str());
    else
      win_print_in_attr(handle, line.row, line.col, line.text.c_str(), look_attr(line.look));
  }
}
