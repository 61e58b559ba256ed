// Bytes written to the terminal beside ncurses (questions, requests, pictures).
#pragma once

#include <unistd.h>

#include <cstddef>
#include <string_view>

namespace platform {

// All of `bytes`, or as much as a terminal still takes: one that is gone shows up at the next
// key read, not here.
inline void write_to_terminal(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace platform
