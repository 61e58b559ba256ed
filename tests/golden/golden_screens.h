// Golden screens: every screen a case shows, as text and attributes, written to a file that a
// person reviews once and CI compares cell by cell.
//
// A file holds the case's screens in order (a screen is taken before each key is read; a
// screen identical to the one before it is left out). Each screen is 25 text rows in UTF-8
// between bars, then its attributes row by row as runs of PC attribute bytes in hex. A screen
// of the graphics program adds a map of its drawing, one character a cell.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_graphics.h"

namespace golden {

struct Screen {
  std::string caption;  // what the screen is, e.g. "before key 3: Down"
  std::vector<platform::Cell> cells;  // 25 x 80
  int first_row = 0;  // the rows written to the file: first_row to the bottom
};

std::string render(const std::vector<Screen>& screens);

// A screen of the graphics program: the text on its grid with the text's colours, and for the
// drawing a map of the cells: the colour that covers most of each cell's pixels, and the next
// most frequent one (the ink of a line or a mark crossing it), if any, and how many pixels are
// not of the first (a line over a cell of grid dots adds to them).
struct GraphScreen {
  std::string caption;
  std::vector<std::string> rows;  // 25 rows of 80 code page 437 characters
  std::vector<int> text_attrs;    // per cell, -1 where no text is shown
  std::vector<int> fill, ink;     // per cell; ink -1 where the cell has one colour
  std::vector<int> inked;         // per cell: the pixels not of the fill colour
  bool operator==(const GraphScreen& o) const {
    return rows == o.rows && text_attrs == o.text_attrs && fill == o.fill && ink == o.ink && inked == o.inked;
  }
};
GraphScreen graph_screen(const std::string& caption, const platform::HeadlessGraphics& output);
std::string render(const std::vector<GraphScreen>& screens);

// "" when they are the same, else a readable account of the first differences.
std::string compare(const std::string& expected, const std::string& actual);

}  // namespace golden
