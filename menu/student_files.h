// Each student's files in DATA/students/NAME/: "disk.id", "rec" and "record" for the programs,
// and "tutor-state", the menu's own record of the student's place in every topic (with the
// history of the sessions, for the teacher's report). All read and written through the student
// folder's descriptor (platform/files/folder.h).
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menu/progress.h"
#include "platform/files/folder.h"

inline constexpr const char* kStateFile = "tutor-state";
inline constexpr const char* kStateHeader = "algebra-tutor-state 1";
// A state file is a few lines a session: far below this even after years of daily use.
inline constexpr size_t kStateLimit = 4u << 20;

// DATA: `--data DIR` when given (non-empty), else ALGEBRA_TUTOR_DATA, else the user's data
// folder ($XDG_DATA_HOME/algebra-tutor or $HOME/.local/share/algebra-tutor). Nothing, with the
// reason, when none can be found (no HOME, or a relative one).
std::optional<std::string> data_folder(const std::string& from_command_line, std::string* error);

// One session as the menu saw it.
struct SessionEntry {
  std::time_t when = 0;
  std::string program;
  int start_level = 0, start_set = 0;
  bool saved = false;
  TopicProgress after;  // the place after it (the place before, when nothing was saved)
};

struct StudentState {
  std::map<std::string, TopicProgress> topics;  // by program; missing: not started
  std::vector<SessionEntry> history;
  // A program started and not yet judged (the menu was stopped meanwhile): its name and the
  // size of "record" before it ran.
  std::string pending_program;
  long pending_record_size = 0;
  // The size of "record" when the menu last judged a run, so that the lines of a session run
  // outside the menu are known.
  long record_size = -1;
  TopicProgress of(const std::string& program) const;
};

// How a state file was read. A file it could not understand in full (an unknown version line,
// a line it cannot read) gives what could be read, with `damage` saying what was wrong.
struct StateRead {
  StudentState state;
  bool refused = false;     // not read at all (a link, a pipe, too large, unreadable): `error`
  std::string error;
  std::string damage;       // e.g. "line 1 is not \"algebra-tutor-state 1\""; empty: understood
};
StateRead read_state(const platform::Folder& folder);
// Keeps a state file that was not understood beside it, as "tutor-state.kept-YYYYMMDD-HHMMSS";
// returns that name, or nothing with the reason in `error`.
std::optional<std::string> keep_state_aside(const platform::Folder& folder, std::time_t now, std::string* error);
std::string state_text(const StudentState& state);
// Replaces the state file atomically. Error text or nothing.
std::optional<std::string> write_state(const platform::Folder& folder, const StudentState& state);

// A lock of the student's own: a file of the student's folder, "tutor-lock", that only the
// student's account can open for writing (mode 0600), and a write lock on the whole of it that
// belongs to one open file description, so that another menu of the same student, even in the
// same process or on another machine of an NFS share (which carries it as a byte-range lock), is
// refused. The class's teacher (the owner of students/) takes it too before removing or
// renaming the student, so the menu lets that account open it as well (an access-control entry,
// where the file system keeps them).
inline constexpr const char* kLockFile = "tutor-lock";

class StudentLock {
 public:
  enum class Status { held, in_use, failed };
  // The student's menu: the file is made when missing. `teacher`: the account that may take the
  // lock too (none: -1 or the student's own).
  static std::unique_ptr<StudentLock> for_student(const platform::Folder& folder, uid_t teacher);
  // The teacher: a missing file is held already (no menu of the student has run since the file
  // came in, so none runs now); nothing is made in the student's folder.
  static std::unique_ptr<StudentLock> for_teacher(const platform::Folder& folder);
  // Held, with no file: for an entry that is no student's folder, where nobody can be at work.
  static std::unique_ptr<StudentLock> unneeded();
  ~StudentLock();
  StudentLock(const StudentLock&) = delete;
  StudentLock& operator=(const StudentLock&) = delete;

  Status status() const { return status_; }
  bool held() const { return status_ == Status::held; }
  // Why the lock could not be had, when it failed (e.g. ".../tutor-lock: Permission denied").
  const std::string& error() const { return error_; }

 private:
  StudentLock() = default;
  StudentLock(const platform::Folder& folder, bool create, uid_t teacher);
  int fd_ = -1;
  Status status_ = Status::failed;
  std::string error_;
};

// The lines of "record" from byte `from` on (all of them if the file is shorter), at most the
// last 64 KiB of them.
std::vector<std::string> record_lines_from(const platform::Folder& folder, long from);
// The size of a plain file, 0 when missing or no plain file.
long file_size(const platform::Folder& folder, const std::string& name);
