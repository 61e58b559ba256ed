/*
 * Reads, replaces, appends to, renames and lists entries relative to one open folder descriptor,
 * which copies of a Folder share. A name must pass plain_name before it reaches a system call, so
 * a path cannot lead out of the folder. Reading and appending look at the entry first, open it
 * without following links, then check the open descriptor again, because the entry may change in
 * between. Failures come back as text built by shown() and strerror, so errno is saved before any
 * call that could overwrite it. Writing and the no-replace rename go through two process-wide
 * function pointers.
 */
#include "platform/files/folder.h"
#include "platform/files/folder_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

long plain_write(int fd, const void* data, unsigned long size) { return ::write(fd, data, size); }
// One pointer for the whole process: a replacement affects every write_all call until null puts
// plain_write back.
FileWriteCall write_call = plain_write;

int plain_rename(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  return ::renameat2(from_dir, from, to_dir, to, flags);
}
RenameCall rename_call = plain_rename;

}  // namespace

// A write may take fewer bytes than asked: of 10 bytes, if 4 are taken, the next call starts at
// offset 4 with 6 left. Empty text succeeds without a call.
bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    long n = write_call(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A zero result sets no errno and would repeat without end, so it is turned into an error the
    // callers can print.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name of one entry of the folder, nothing that leads elsewhere.
bool plain_name(const std::string& name) {
  // "a/b" and ".." fail, while "a..b" passes, since only a slash or the two special entries lead
  // out of the folder.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

namespace {

std::string size_text(unsigned long long bytes) {
  // Units change at ten of the next one and the shift rounds down: 10239 stays "10239 bytes",
  // 10240 becomes "10 KiB" and 20000 becomes "19 KiB".
  if (bytes >= 10ull << 20) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 10ull << 10) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string why_not_plain(mode_t mode) {
  const char* what = S_ISLNK(mode)    ? "a symbolic link"
                     : S_ISDIR(mode)  ? "a folder"
                     : S_ISFIFO(mode) ? "a named pipe"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "not a file";
  return std::string("is ") + what + ", not a plain file";
}

void set_file_write_call(FileWriteCall call) { write_call = call ? call : plain_write; }
void set_rename_call(RenameCall call) { rename_call = call ? call : plain_rename; }

// AT_FDCWD is no real descriptor, so this pointer has no closing deleter. The *at calls accept it,
// but fstat, dup and fsync do not, hence the special cases in info, replace and names.
Folder Folder::current() { return Folder(std::make_shared<int>(AT_FDCWD), ""); }

std::optional<Folder> Folder::open(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // Copies of the Folder share this descriptor, and the last one to go closes it.
  return Folder(std::shared_ptr<int>(new int(fd), [](int* p) { ::close(*p), delete p; }), path);
}

int Folder::fd() const { return *fd_; }

std::string Folder::shown(const std::string& name) const {
  if (path_.empty()) return name;
  // "class" and "rec" give "class/rec"; a path that already ends in a slash gets no second one.
  return path_ + (path_.back() == '/' ? "" : "/") + name;
}

struct stat Folder::info() const {
  struct stat st {};
  // If the call fails, the structure stays zero, and file_mode then falls back to 0600.
  if (fd() == AT_FDCWD)
    ::stat(".", &st);
  else
    ::fstat(fd(), &st);
  return st;
}

// Only the read bits of group and others are taken over: a folder of 0755 gives 0644, 0770 gives
// 0640 and 0700 gives 0600.
mode_t Folder::file_mode() const { return 0600 | (info().st_mode & 0044); }

std::optional<struct stat> Folder::entry(const std::string& name) const {
  struct stat st {};
  // A refused name returns before any system call and leaves errno as it was, so a caller that
  // reads errno afterwards must have checked the name itself.
  if (!plain_name(name) || ::fstatat(fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

std::optional<std::string> Folder::not_plain(const std::string& name) const {
  std::optional<struct stat> st = entry(name);
  // An entry that cannot be examined raises no objection here either; the caller learns of it when
  // its own open fails.
  if (!st || S_ISREG(st->st_mode)) return std::nullopt;
  return why_not_plain(st->st_mode);
}

std::optional<Folder> Folder::open_folder(const std::string& name, std::string* error, bool* missing) const {
  if (missing) *missing = false;
  if (!plain_name(name)) {
    *error = shown(name) + ": not a name of a folder here";
    return std::nullopt;
  }
  int fd = ::openat(this->fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // entry() below may overwrite errno, so the reason is kept first.
    int e = errno;
    std::optional<struct stat> st = entry(name);
    if (e == ENOENT && missing) *missing = true;
    // Either code can stand for a link, so the entry itself decides the wording.
    if ((e == ELOOP || e == ENOTDIR) && st)
      *error = shown(name) + ": is " + (S_ISLNK(st->st_mode) ? "a symbolic link" : "a file") + ", not a folder";
    else
      *error = shown(name) + ": " + std::strerror(e);
    return std::nullopt;
  }
  // The new folder carries the joined path, so a file "rec" in "ann" opened from "class" is
  // reported as "class/ann/rec".
  return Folder(std::shared_ptr<int>(new int(fd), [](int* p) { ::close(*p), delete p; }), shown(name));
}

bool Folder::make_folder(const std::string& name, mode_t mode, std::string* error) const {
  if (!plain_name(name)) {
    *error = shown(name) + ": not a name of a folder here";
    return false;
  }
  // Made private at first, so nobody else gets in before the final mode is set below.
  if (::mkdirat(fd(), name.c_str(), 0700) != 0) {
    // EEXIST says only that the name is taken; the entry's kind and mode are left as they are, and
    // open_folder refuses one that is no folder.
    if (errno == EEXIST) return true;
    *error = shown(name) + ": " + std::strerror(errno);
    return false;
  }
  // The mode exactly, not as the umask cut it; the setgid bit the system gave stays.
  int made = ::openat(fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  if (made < 0 || ::fstat(made, &st) != 0 || ::fchmod(made, mode | (st.st_mode & S_ISGID)) != 0) {
    *error = shown(name) + ": " + std::strerror(errno);
    if (made >= 0) ::close(made);
    return false;
  }
  ::close(made);
  return true;
}

FileRead Folder::read_from(const std::string& name, off_t from, size_t limit) const {
  FileRead result;
  auto refuse = [&](const std::string& why) {
    result.status = FileRead::Status::refused;
    result.error = shown(name) + ": " + why;
    return result;
  };
  if (!plain_name(name)) return refuse("not a name of a file here");
  // Look before opening: opening a device can do something of its own.
  std::optional<struct stat> before = entry(name);
  if (!before) {
    // The name has passed plain_name above, so errno comes from the look at the entry. A missing
    // file is returned with the default status, not as a refusal.
    if (errno != ENOENT) return refuse(std::strerror(errno));
    return result;
  }
  if (!S_ISREG(before->st_mode)) return refuse(why_not_plain(before->st_mode));
  // The entry may have become a pipe or terminal since the look: O_NONBLOCK keeps the open from
  // waiting and O_NOCTTY from adopting a terminal.
  int fd = ::openat(this->fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return result;
    std::optional<struct stat> now = entry(name);
    return refuse(errno == ELOOP && now ? why_not_plain(now->st_mode) : std::strerror(errno));
  }
  struct stat st {};
  // This check is on the descriptor, so it holds for the very file that is read, whatever the name
  // now points to.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse(why_not_plain(st.st_mode));
  }
  // With 50 bytes in the file, 80 starts again at 0, while exactly 50 stays and gives empty text.
  if (from > st.st_size) from = 0;
  // Room for the file as it is and a byte more (a file that grew shows it), more if it grows.
  std::string text(std::min(limit, static_cast<size_t>(st.st_size - from) + 1), '\0');
  size_t got = 0;
  while (got < limit) {
    // A 100-byte file gets a 101-byte buffer, so normally the next read returns 0 and ends the
    // loop. If it grew, the buffer doubles to 202, 404 and so on, up to the limit.
    if (got == text.size()) text.resize(std::min(limit, text.size() * 2));
    // The offset is explicit, so a short or interrupted read simply goes on at from + got.
    ssize_t n = ::pread(fd, text.data() + got, text.size() - got, from + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      ::close(fd);
      return refuse(std::strerror(e));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  result.status = FileRead::Status::ok;
  result.text = std::move(text);
  return result;
}

FileRead Folder::read(const std::string& name, size_t limit, bool truncate) const {
  // One byte more than the limit tells a file that is too long (or grew meanwhile).
  FileRead r = read_from(name, 0, limit + 1);
  // With a limit of 100, up to 101 bytes were asked for; 101 received means too long, 100 fits.
  if (r.ok() && r.text.size() > limit) {
    if (truncate) {
      r.text.resize(limit);
    } else {
      std::optional<struct stat> st = entry(name);
      r.status = FileRead::Status::refused;
      r.error = shown(name) + ": is too large to be read (" +
                size_text(st ? static_cast<unsigned long long>(st->st_size) : r.text.size()) + "; at most " +
                size_text(limit) + ")";
      r.text.clear();
    }
  }
  return r;
}

std::optional<std::string> Folder::replace(const std::string& name, const std::string& text) const {
  auto failure = [&](int e) { return shown(name) + ": " + std::strerror(e); };
  if (!plain_name(name)) return shown(name) + ": not a name of a file here";
  // The process id keeps two processes from sharing a temporary file, and the same folder keeps
  // the rename within one file system, where it is atomic.
  const std::string temp = name + ".new." + std::to_string(::getpid());
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const mode_t mode = file_mode();
  // A fresh file of our own: never follow or reuse what another user may have put in its place.
  int fd = ::openat(this->fd(), temp.c_str(), flags, mode);
  // Only one retry: if the name is taken again at once, O_EXCL fails and the error is reported.
  if (fd < 0 && errno == EEXIST && ::unlinkat(this->fd(), temp.c_str(), 0) == 0)  // left by a crashed run
    fd = ::openat(this->fd(), temp.c_str(), flags, mode);
  if (fd < 0) return failure(errno);
  // The flush comes before the rename, so the name cannot point to text that has not reached the
  // disk. The chain stops at the first failure, leaving its errno for the next line.
  bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  // Some file systems report a failed write only at close; an earlier error is kept as the real
  // cause.
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && ::renameat(this->fd(), temp.c_str(), this->fd(), name.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    ::unlinkat(this->fd(), temp.c_str(), 0);
    return failure(error);
  }
  // The rename itself must survive a power cut too.
  int dir = this->fd() == AT_FDCWD ? ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : ::dup(this->fd());
  // The new text is already in place, so a folder that cannot be opened or flushed does not turn
  // the result into an error.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

std::optional<std::string> Folder::append(const std::string& name, const std::string& text) const {
  auto failure = [&](const std::string& why) { return shown(name) + ": " + why; };
  if (!plain_name(name)) return failure("not a name of a file here");
  // O_APPEND puts each write at the current end of the file, even when another session has written
  // since the open.
  const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  std::optional<struct stat> seen = entry(name);
  if (seen && !S_ISREG(seen->st_mode)) return failure(why_not_plain(seen->st_mode));
  int fd = ::openat(this->fd(), name.c_str(), flags);
  if (fd < 0 && errno == ENOENT) {
    // O_EXCL proves that this call made the file, so the fchmod below never changes the mode of an
    // existing one.
    fd = ::openat(this->fd(), name.c_str(), flags | O_CREAT | O_EXCL, file_mode());
    if (fd >= 0 && ::fchmod(fd, file_mode()) != 0) {
      int e = errno;
      ::close(fd);
      return failure(std::strerror(e));
    }
    // Another session made the file between the two opens; it is then opened like any existing
    // file.
    if (fd < 0 && errno == EEXIST) fd = ::openat(this->fd(), name.c_str(), flags);
  }
  if (fd < 0) {
    int e = errno;
    std::optional<struct stat> now = entry(name);
    return failure(now && !S_ISREG(now->st_mode) ? why_not_plain(now->st_mode) : std::strerror(e));
  }
  struct stat before {};
  if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
    ::close(fd);
    return failure(why_not_plain(before.st_mode));
  }
  bool ok = write_all(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  if (!ok) {
    // A line cut short by a full disk would run into the next session's line: take it back,
    // unless another session has appended meanwhile.
    struct stat after {};
    // With 40 bytes to add to 1000, a size of 1015 afterwards is cut back to 1000. Growth of 40 or
    // more, as when only the flush failed, is left alone.
    if (::fstat(fd, &after) == 0 && after.st_size > before.st_size &&
        after.st_size - before.st_size < static_cast<off_t>(text.size()))
      (void)!::ftruncate(fd, before.st_size);
  }
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (!ok) return failure(std::strerror(error));
  return std::nullopt;
}

std::optional<std::string> Folder::remove(const std::string& name) const {
  if (!plain_name(name)) return shown(name) + ": not a name of a file here";
  // Without AT_REMOVEDIR a folder is not removed but reported as an error.
  if (::unlinkat(fd(), name.c_str(), 0) != 0 && errno != ENOENT) return shown(name) + ": " + std::strerror(errno);
  return std::nullopt;
}

// The same as renaming with RENAME_NOREPLACE, for file systems that do not know it (NFS):
// a file by a new link (which, like the flag, never replaces an entry) and the old one
// removed; a folder by a plain rename once the name is seen to be free. 0 or the errno.
int Folder::rename_without_replacing(const std::string& from, const std::string& to) const {
  std::optional<struct stat> st = entry(from);
  if (!st) return ENOENT;
  // Folders cannot be hard linked, so they take the rename path; the look at the target matters
  // because a plain rename would replace an empty folder.
  if (S_ISDIR(st->st_mode)) {
    if (entry(to)) return EEXIST;
    return ::renameat(fd(), from.c_str(), fd(), to.c_str()) == 0 ? 0 : errno;
  }
  if (::linkat(fd(), from.c_str(), fd(), to.c_str(), 0) != 0) return errno;
  // If the old name cannot be removed, the new link is taken away again, so the file does not stay
  // under two names.
  if (::unlinkat(fd(), from.c_str(), 0) != 0) {
    int e = errno;
    ::unlinkat(fd(), to.c_str(), 0);
    return e;
  }
  return 0;
}

std::optional<std::string> Folder::rename_entry(const std::string& from, const std::string& to) const {
  if (!plain_name(from) || !plain_name(to)) return shown(to) + ": not a name of a folder here";
  int e = rename_call(fd(), from.c_str(), fd(), to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  // These codes can mean that the call or its flag is not supported; others, such as EEXIST, are
  // final answers.
  if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP) e = rename_without_replacing(from, to);
  if (e == 0) return std::nullopt;
  // EEXIST concerns the target, so that name is shown; other errors are reported against the
  // source.
  return shown(e == EEXIST ? to : from) + ": " + std::strerror(e);
}

std::optional<std::vector<std::string>> Folder::names(std::string* error) const {
  // A fresh open has its own reading position and can be closed with the stream; a dup would share
  // the position with the Folder's descriptor.
  int fd = this->fd() == AT_FDCWD ? ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                  : ::openat(this->fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!dir) {
    *error = (path_.empty() ? std::string(".") : path_) + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return std::nullopt;
  }
  std::vector<std::string> out;
  // readdir returns null both at the end and on failure, and only a changed errno tells them
  // apart.
  errno = 0;
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") out.push_back(n);
  }
  int e = errno;
  ::closedir(dir);
  // A listing that broke off is dropped, so callers never take part of the names for all of them.
  if (e != 0) {
    *error = path_ + ": " + std::strerror(e);
    return std::nullopt;
  }
  return out;
}

}  // namespace platform
