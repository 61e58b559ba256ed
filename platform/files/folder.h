// A student's folder and the files in it, handled as a careful system tool does, since in a class
// folder other accounts may have put anything under a file's name: every file is opened relative
// to the folder's own descriptor, never through a symbolic link (neither the folder nor the
// file), without blocking (a named pipe or a device is refused, not waited on), and only plain
// files are read, appended to or replaced. Reads are capped. Files are made with explicit modes
// taken from the folder's own (a folder the group may read gets files the group may read),
// whatever the umask. This stands in for the DOS file services the programs were written for.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How a read went. `error` names the file and the reason, e.g. "tutor-state: is a symbolic link,
// not a plain file".
struct FileRead {
  enum class Status { ok, missing, refused };
  Status status = Status::missing;
  std::string text;
  std::string error;
  bool ok() const { return status == Status::ok; }
};

class Folder {
 public:
  // The current directory, where the programs keep their files; messages name files bare.
  static Folder current();
  // `path` as a folder; links on the way are followed (a teacher names it). Nothing, with the
  // reason in `error`, when it cannot be opened.
  static std::optional<Folder> open(const std::string& path, std::string* error);

  // A folder inside this one, never through a link. Nothing when it is missing (`*missing` set)
  // or refused (a link, no folder, not readable: the reason in `error`).
  std::optional<Folder> open_folder(const std::string& name, std::string* error, bool* missing = nullptr) const;
  // Makes the folder `name` with exactly `mode` (setgid inherited from this folder as the system
  // does). False with the reason when it cannot; an existing folder is no error.
  bool make_folder(const std::string& name, mode_t mode, std::string* error) const;

  // The whole file when it is a plain file of at most `limit` bytes; a longer one is refused
  // unread, unless `truncate` (then its first `limit` bytes).
  FileRead read(const std::string& name, size_t limit, bool truncate = false) const;
  // Bytes `from` to at most `from + limit` of a plain file (from 0 when it is shorter than `from`).
  FileRead read_from(const std::string& name, off_t from, size_t limit) const;
  // Replaces the file atomically (a new file of our own, flushed, renamed over the old one, the
  // folder flushed too): the old text or the new one survives a crash or a full disk, never a
  // piece. Error text ("rec: No space left on device") or nothing.
  std::optional<std::string> replace(const std::string& name, const std::string& text) const;
  // Appends `text` in one write, flushed; a write cut short is taken back, so the file never
  // keeps a piece of it (unless another writer appended meanwhile).
  std::optional<std::string> append(const std::string& name, const std::string& text) const;
  // Appends one line to a log that several sessions may write at once (see LogRules).
  std::optional<std::string> append_to_log(const std::string& name, const std::string& line,
                                           const struct LogRules& rules) const;
  // Removes the entry (a link itself, never its target); a missing one is no error.
  std::optional<std::string> remove(const std::string& name) const;
  // Renames an entry of this folder within it, refusing to replace an existing one (also where
  // the file system cannot be asked for that in one call, as on NFS).
  std::optional<std::string> rename_entry(const std::string& from, const std::string& to) const;

  // The entry as it is (a link is a link); nothing when missing.
  std::optional<struct stat> entry(const std::string& name) const;
  // Why the entry is no plain file ("is a symbolic link, not a plain file"), or nothing for a plain
  // file or a missing one.
  std::optional<std::string> not_plain(const std::string& name) const;
  // The names in the folder, "." and ".." left out; nothing with the reason when it cannot be listed.
  std::optional<std::vector<std::string>> names(std::string* error) const;
  struct stat info() const;
  // The mode new files get: the folder's read and write bits, never others' write.
  mode_t file_mode() const;

  int fd() const;
  // The folder as messages name it ("" for the current directory), and a file in it.
  const std::string& path() const { return path_; }
  std::string shown(const std::string& name) const;

 private:
  Folder(std::shared_ptr<int> fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}
  int rename_without_replacing(const std::string& from, const std::string& to) const;
  std::shared_ptr<int> fd_;
  std::string path_;
};

// How a log file is appended to: each line in one write under an exclusive lock on the file
// (so that lines of concurrent sessions never interleave, on shared storage too), `header` as
// the first line of a new file, and a file that the line would take past `limit` bytes renamed
// to `rotated` first (replacing the older one), so that the log never grows without bound. A
// write cut short is taken back. The lock is waited for at most `lock_wait_ms`. Unlike
// append(), a line is not flushed to the disk before the call returns (logs are written often).
struct LogRules {
  std::string header;   // without its line end
  std::string rotated;  // e.g. "answers.1"
  off_t limit = 1 << 20;
  int lock_wait_ms = 2000;
};

// "is a symbolic link, not a plain file", "is a named pipe, not a plain file", ...
std::string why_not_plain(mode_t mode);

// For tests: the call that writes files' bytes (::write unless replaced), so that a test can
// make the disk fill up or fail in the middle of a write. Null puts ::write back.
using FileWriteCall = long (*)(int fd, const void* data, unsigned long size);
void set_file_write_call(FileWriteCall call);

// For tests: the call that renames without replacing (::renameat2 unless replaced), so that a
// test can be a file system that knows no RENAME_NOREPLACE. Null puts ::renameat2 back.
using RenameCall = int (*)(int from_dir, const char* from, int to_dir, const char* to, unsigned flags);
void set_rename_call(RenameCall call);

}  // namespace platform
