#include "shell/records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

long plain_write(int fd, const void* data, unsigned long size) { return ::write(fd, data, size); }
RecordsWriteCall write_call = plain_write;

std::string failure(const char* file, int error) { return std::string(file) + ": " + std::strerror(error); }

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    long n = write_call(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void set_records_write_call(RecordsWriteCall call) { write_call = call ? call : plain_write; }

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
  struct stat before {};
  bool sized = ::fstat(fd, &before) == 0;
  bool ok = write_all(fd, line) && ::fsync(fd) == 0;
  int error = errno;
  if (!ok && sized) {
    // A line cut short by a full disk would run into the next session's line: take it back,
    // unless another session has appended meanwhile.
    struct stat after {};
    if (::fstat(fd, &after) == 0 && after.st_size > before.st_size &&
        after.st_size - before.st_size < static_cast<off_t>(line.size()))
      (void)!::ftruncate(fd, before.st_size);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) return failure("record", error);
  return std::nullopt;
}

// "disk.id" is read the way "%d" reads a number (blanks first, an optional sign, digits), but
// from at most its first bytes, never blocking on something that is not a plain file, and a
// number out of range is no number rather than whatever it wraps to (4294967297 is not disk 1).
std::optional<int> read_disk_id() {
  int fd = ::open("disk.id", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  char text[256];
  long got = 0;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    do got = ::read(fd, text, sizeof text - 1);
    while (got < 0 && errno == EINTR);
  }
  ::close(fd);
  if (got <= 0) return std::nullopt;
  text[got] = '\0';
  const char* p = text;
  while (p < text + got && std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return std::nullopt;
  long long n = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    n = n * 10 + (*p - '0');
    if (n > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(negative ? -n : n);
}
