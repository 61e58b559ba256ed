/*
 * Turns hand-edited text into clean lines and a time into a stamp for file names, keeping no state
 * between calls.
 */
#include "menu/text_file.h"

#include <sstream>

namespace {

std::string trimmed(const std::string& line) {
  const char* blanks = " \t\r";
  size_t start = line.find_first_not_of(blanks);
  if (start == std::string::npos) return "";
  return line.substr(start, line.find_last_not_of(blanks) - start + 1);
}

}  // namespace

std::vector<std::string> text_file_lines(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline takes off the LF and trimmed the CR; a blank line stays as an empty string, so
  // positions still match line numbers.
  for (std::string line; std::getline(in, line);) lines.push_back(trimmed(line));
  return lines;
}

std::string file_time_stamp(std::time_t t) {
  char stamp[32];
  std::tm local{};
  localtime_r(&t, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}
