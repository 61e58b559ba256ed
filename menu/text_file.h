// The small text files of a class folder as people edit them, and the stamp that names the copies
// kept aside.
#pragma once

#include <ctime>
#include <string>
#include <vector>

// The lines of `text` as an editor may have left it: a byte-order mark at its start, CRLF line
// ends and blanks around a line taken away.
std::vector<std::string> text_file_lines(std::string text);

// "YYYYMMDD-HHMMSS" in local time, for the name of a copy kept aside.
std::string file_time_stamp(std::time_t t);
