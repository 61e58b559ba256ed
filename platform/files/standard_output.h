// Text for standard output (a report, --help, --version) written so that a failure is known: a
// full disk, /dev/full or a closed pipe is an error with a message, never a cut text and status 0.
#pragma once

#include <string>

namespace platform {

// Writes and flushes `text`: 0, or 1 after "PROGRAM: cannot write to standard output: REASON"
// on standard error. A closed pipe is an error like another (no SIGPIPE kills the program).
int print_text(const std::string& program, const std::string& text);

}  // namespace platform
