#include "shell/records.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string failure(const char* file, int error) { return std::string(file) + ": " + std::strerror(error); }

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::vector<std::string>& save_errors() {
  static std::vector<std::string> errors;
  return errors;
}

std::optional<std::string> write_rec(const std::string& line) {
  const std::string temp = "rec.new." + std::to_string(::getpid());
  // A fresh file of our own: never follow or reuse what another user may have put in its place.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)  // left by a crashed run
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return failure("rec", errno);
  bool ok = write_all(fd, line) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), "rec") != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return failure("rec", error);
  }
  return std::nullopt;
}

std::optional<std::string> append_record(const std::string& line) {
  int fd = ::open("record", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return failure("record", errno);
  bool ok = write_all(fd, line) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) return failure("record", error);
  return std::nullopt;
}

std::optional<int> read_disk_id() {
  std::FILE* f = std::fopen("disk.id", "r");
  if (!f) return std::nullopt;
  int n = 0;
  int got = std::fscanf(f, "%d", &n);
  std::fclose(f);
  if (got != 1) return std::nullopt;
  return n;
}
