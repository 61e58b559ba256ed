// A disk for the tests of files that must stay whole: it takes `filling_disk_room` more bytes
// and then fails with ENOSPC, cutting the write that crosses the limit short first, as a real full
// disk does. Installed as the folder layer's write call (set_records_write_call).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>

inline long filling_disk_room = 0;

inline long filling_disk(int fd, const void* data, unsigned long size) {
  if (filling_disk_room <= 0) {
    errno = ENOSPC;
    return -1;
  }
  long n = ::write(fd, data, std::min<unsigned long>(size, static_cast<unsigned long>(filling_disk_room)));
  if (n > 0) filling_disk_room -= n;
  return n;
}
