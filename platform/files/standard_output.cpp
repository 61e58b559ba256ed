/*
 * Prints a program's text and reports a write failure as a message and status 1.
 */
#include "platform/files/standard_output.h"

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

int print_text(const std::string& program, const std::string& text) {
  ::signal(SIGPIPE, SIG_IGN);
  errno = 0;
  bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // stdout is buffered, so a full disk may show only at this flush.
  ok = std::fflush(stdout) == 0 && ok && !std::ferror(stdout);
  if (ok) return 0;
  int error = errno ? errno : EIO;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program.c_str(), std::strerror(error));
  return 1;
}

}  // namespace platform
