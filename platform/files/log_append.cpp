// Appending to a log that concurrent sessions share, with a size limit.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/files/folder.h"
#include "platform/files/folder_internal.h"

namespace platform {

namespace {

// The file as a plain file of our own, made with the folder's file mode when it is missing; -1
// with the reason in `why` otherwise.
int open_log(const Folder& folder, const std::string& name, std::string* why) {
  const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (auto bad = folder.not_plain(name)) {
    *why = *bad;
    return -1;
  }
  int fd = ::openat(folder.fd(), name.c_str(), flags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::openat(folder.fd(), name.c_str(), flags | O_CREAT | O_EXCL, folder.file_mode());
    if (fd >= 0 && ::fchmod(fd, folder.file_mode()) != 0) {
      *why = std::strerror(errno);
      ::close(fd);
      return -1;
    }
    if (fd < 0 && errno == EEXIST) fd = ::openat(folder.fd(), name.c_str(), flags);
  }
  if (fd < 0) {
    int e = errno;
    *why = folder.not_plain(name).value_or(std::strerror(e));
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *why = why_not_plain(st.st_mode);
    ::close(fd);
    return -1;
  }
  return fd;
}

// An exclusive lock, waited for in short sleeps up to `wait_ms` (a session that holds it keeps
// it only for one write).
bool lock_within(int fd, int wait_ms) {
  for (int waited = 0;; waited += 10) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (waited >= wait_ms) {
      errno = EWOULDBLOCK;
      return false;
    }
    struct timespec ten_ms {0, 10'000'000};
    ::nanosleep(&ten_ms, nullptr);
  }
}

}  // namespace

std::optional<std::string> Folder::append_to_log(const std::string& name, const std::string& line,
                                                 const LogRules& rules) const {
  auto failure = [&](const std::string& why) { return shown(name) + ": " + why; };
  if (!plain_name(name) || !plain_name(rules.rotated)) return failure("not a name of a file here");
  // A few rounds: another session may rotate the file between our open and our lock.
  for (int round = 0; round < 8; ++round) {
    std::string why;
    int fd = open_log(*this, name, &why);
    if (fd < 0) return failure(why);
    if (!lock_within(fd, rules.lock_wait_ms)) {
      int e = errno;
      ::close(fd);
      return failure(e == EWOULDBLOCK ? "locked by another session for too long" : std::strerror(e));
    }
    struct stat held {};
    std::optional<struct stat> now = entry(name);
    if (::fstat(fd, &held) != 0 || !now || now->st_dev != held.st_dev || now->st_ino != held.st_ino) {
      ::close(fd);  // renamed away meanwhile: the name holds a newer file
      continue;
    }
    const std::string text = (held.st_size == 0 ? rules.header + "\n" : std::string()) + line + "\n";
    if (held.st_size > 0 && held.st_size + static_cast<off_t>(text.size()) > rules.limit) {
      int moved = ::renameat(this->fd(), name.c_str(), this->fd(), rules.rotated.c_str());
      int e = errno;
      ::close(fd);
      if (moved != 0) return failure("cannot be moved to " + rules.rotated + " (" + std::strerror(e) + ")");
      continue;  // the next round begins the new file
    }
    // Not flushed to the disk line by line: an answer is written at every Enter, and on a busy
    // server (or shared storage) waiting for the disk each time would slow the student's keys.
    // The line is whole in the file at once; the system writes it out within seconds.
    bool ok = write_all(fd, text);
    int error = errno;
    // A line cut short would run into the next one: take it back (the lock keeps others out).
    if (!ok) (void)!::ftruncate(fd, held.st_size);
    if (::close(fd) != 0 && ok) ok = false, error = errno;
    if (!ok) return failure(std::strerror(error));
    return std::nullopt;
  }
  return failure("kept changing while it was written");
}

}  // namespace platform
