// Golden screens: every screen a case shows, as text and attributes, written to a file that a
// person reviews once and CI compares cell by cell.
//
// A file holds the case's screens in order (a screen is taken before each key is read; a
// screen identical to the one before it is left out). Each screen is 25 text rows in UTF-8
// between bars, then its attributes row by row as runs of PC attribute bytes in hex.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace golden {

struct Screen {
  std::string caption;  // what the screen is, e.g. "before key 3: Down"
  std::vector<platform::Cell> cells;  // 25 x 80
  int first_row = 0;  // the rows written to the file: first_row to the bottom
};

std::string render(const std::vector<Screen>& screens);

// "" when they are the same, else a readable account of the first differences.
std::string compare(const std::string& expected, const std::string& actual);

}  // namespace golden
