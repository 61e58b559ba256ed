/*
 * One pass with one flag, set by a root sign and cleared by a space, so the digits of a product
 * share one bar.
 */
#include "topics/topic61/radicals.h"

void overbar_line(std::string& line) {
  bool under_root = false;
  for (char& ch : line) {
    if (ch == kRoot) {
      under_root = true;
      ch = ' ';
    } else if (ch == ' ') {
      under_root = false;
    } else {
      ch = under_root ? '_' : ' ';
    }
  }
}

std::string overbar(std::string line) {
  overbar_line(line);
  return line;
}
