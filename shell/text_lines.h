// Fixed texts of worked solutions and help screens: where each stands in a window's text area
// and how it looks. Looks are turned into attributes when drawn, since a monochrome adapter
// changes the palette after start-up.
#pragma once

#include <string>
#include <vector>

// frame: the attribute of the problem-box frames (session.frame_attribute).
enum class Look { plain, rev, bright, highlight, frame };

struct TextLine {
  int row;
  int col;
  std::string text;
  Look look = Look::plain;
};

inline constexpr int kReverseAttr = 0x70;  // black on light grey

// The attribute of a look; plain is the window's own text attribute (-1).
int look_attr(Look look);
void write_text_lines(int handle, const std::vector<TextLine>& lines);
