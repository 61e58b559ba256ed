/*
 * Turns a student's progress into lines of text and back, and guards the student's folder with a
 * lock. read_state hands the lines after the header to read_line, which changes the state only
 * once a whole line has passed its checks; state_text writes the same fields in the same order, so
 * a change to one side needs the same change to the other. StudentLock takes its lock in the
 * constructor and gives it up in the destructor, so it has to live as long as the work it covers.
 */
#include "menu/student_files.h"

#include <fcntl.h>
#include <sys/acl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "menu/text_file.h"
#include "shell/arith.h"

namespace {

std::string progress_fields(const TopicProgress& p) {
  std::ostringstream out;
  out << status_word(p.status) << ' ' << p.level << ' ' << p.set_number << ' ' << p.best_level << ' ' << p.problems
      << ' ' << p.sessions << ' ' << static_cast<long long>(p.last_session);
  return out.str();
}

// Fills `p` as it reads, so after a false return `p` may be half filled and read_line drops it. A
// value out of range refuses the whole line and is not brought into range: level 4 fails, while
// best level 4 passes.
bool read_progress(std::istringstream& in, TopicProgress* p) {
  std::string status;
  long long last = 0;
  if (!(in >> status >> p->level >> p->set_number >> p->best_level >> p->problems >> p->sessions >> last)) return false;
  auto s = status_from_word(status);
  if (!s || p->level < 1 || p->level > 3 || p->set_number < 1 || p->set_number > 32767 || p->best_level < 0 ||
      p->best_level > 4 || p->problems < 0 || p->sessions < 0 || last < 0)
    return false;
  p->status = *s;
  p->last_session = static_cast<std::time_t>(last);
  return true;
}

// Nothing may follow a line's fields.
bool at_end(std::istringstream& in) {
  std::string rest;
  return !(in >> rest);
}

// One line of the file into `state`; false when it cannot be understood. `fields` is the
// caller's, used again for every line (making one a line costs more than reading it).
bool read_line(const std::string& line, std::istringstream& fields, StudentState& state) {
  // The line before left the stream at its end with the fail and end flags set, and str() does not
  // reset them: without clear() the reads below would fail.
  fields.clear();
  fields.str(line);
  std::string kind, program;
  fields >> kind;
  if (kind == "topic") {
    TopicProgress p;
    if (!(fields >> program) || !find_topic(program) || !read_progress(fields, &p) || !at_end(fields)) return false;
    // A second line for the same program replaces the first, while session lines add up in file
    // order.
    state.topics[program] = p;
  } else if (kind == "session") {
    SessionEntry e;
    long long when = 0;
    int saved = 0;
    if (!(fields >> when >> e.program >> e.start_level >> e.start_set >> saved) || !find_topic(e.program) ||
        !read_progress(fields, &e.after) || !at_end(fields) || (saved != 0 && saved != 1))
      return false;
    e.when = static_cast<std::time_t>(when);
    e.saved = saved != 0;
    state.history.push_back(e);
  } else if (kind == "pending") {
    std::string name;
    long size = -1;
    if (!(fields >> name >> size) || !find_topic(name) || size < 0 || !at_end(fields)) return false;
    state.pending_program = name;
    state.pending_record_size = size;
  } else if (kind == "record-size") {
    long size = -1;
    if (!(fields >> size) || size < 0 || !at_end(fields)) return false;
    state.record_size = size;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> data_folder(const std::string& from_command_line, std::string* error) {
  if (!from_command_line.empty()) return from_command_line;
  if (const char* v = std::getenv("ALGEBRA_TUTOR_DATA"); v && *v) return std::string(v);
  // A relative XDG_DATA_HOME is passed over in favour of HOME; the two choices above are taken as
  // they stand.
  if (const char* v = std::getenv("XDG_DATA_HOME"); v && v[0] == '/') return std::string(v) + "/algebra-tutor";
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    *error = std::string(home && *home ? "HOME (" + std::string(home) + ") is not a full path" : "HOME is not set") +
             ", so there is no data folder: give one with --data DIR or ALGEBRA_TUTOR_DATA";
    return std::nullopt;
  }
  return std::string(home) + "/.local/share/algebra-tutor";
}

TopicProgress StudentState::of(const std::string& program) const {
  auto it = topics.find(program);
  return it == topics.end() ? TopicProgress{} : it->second;
}

StateRead read_state(const platform::Folder& folder) {
  StateRead result;
  platform::FileRead file = folder.read(kStateFile, kStateLimit);
  // A missing file gives an empty state, neither refused nor damaged.
  if (file.status == platform::FileRead::Status::missing) return result;
  if (!file.ok()) {
    result.refused = true;
    result.error = file.error;
    return result;
  }
  std::istringstream fields;  // one for every line: making one a line costs more than reading it
  int number = 0, bad = 0;
  std::string first_problem;
  for (const std::string& line : text_file_lines(std::move(file.text))) {
    ++number;
    if (number == 1) {
      // A wrong header counts as damage, but the lines after it are still read.
      if (line != kStateHeader) {
        ++bad;
        first_problem = format("line 1 is not \"%s\"", kStateHeader);
      }
      continue;
    }
    if (line.empty() || read_line(line, fields, result.state)) continue;
    if (bad++ == 0) first_problem = format("line %d is not understood", number);
  }
  if (number == 0) first_problem = "the file is empty", bad = 1;
  // With a wrong header and one bad line further on, `bad` is 2 and the text ends in ", and 1
  // more".
  if (bad > 0) result.damage = bad == 1 ? first_problem : format("%s, and %d more", first_problem.c_str(), bad - 1);
  return result;
}

std::optional<std::string> keep_state_aside(const platform::Folder& folder, std::time_t now, std::string* error) {
  const std::string stamp = file_time_stamp(now);
  std::string name = std::string(kStateFile) + ".kept-" + stamp;
  // The first try has no suffix, the later ones "-2" to "-98". A failed rename counts as a taken
  // name only if something stands under that name; otherwise the error ends the search.
  for (int n = 2; n < 100; ++n) {
    std::optional<std::string> e = folder.rename_entry(kStateFile, name);
    if (!e) return name;
    if (!folder.entry(name)) {
      *error = *e;
      return std::nullopt;
    }
    name = std::string(kStateFile) + ".kept-" + stamp + "-" + std::to_string(n);
  }
  *error = folder.shown(kStateFile) + ": too many kept copies";
  return std::nullopt;
}

std::string state_text(const StudentState& state) {
  std::ostringstream out;
  out << kStateHeader << '\n';
  for (const auto& [program, p] : state.topics) out << "topic " << program << ' ' << progress_fields(p) << '\n';
  for (const SessionEntry& e : state.history)
    out << "session " << static_cast<long long>(e.when) << ' ' << e.program << ' ' << e.start_level << ' '
        << e.start_set << ' ' << (e.saved ? 1 : 0) << ' ' << progress_fields(e.after) << '\n';
  // read_line refuses a negative size, so the -1 of a state without one is left out and comes back
  // as the default.
  if (state.record_size >= 0) out << "record-size " << state.record_size << '\n';
  if (!state.pending_program.empty()) out << "pending " << state.pending_program << ' ' << state.pending_record_size << '\n';
  return out.str();
}

std::optional<std::string> write_state(const platform::Folder& folder, const StudentState& state) {
  return folder.replace(kStateFile, state_text(state));
}

std::unique_ptr<StudentLock> StudentLock::for_student(const platform::Folder& folder, uid_t teacher) {
  return std::unique_ptr<StudentLock>(new StudentLock(folder, true, teacher));
}

std::unique_ptr<StudentLock> StudentLock::for_teacher(const platform::Folder& folder) {
  return std::unique_ptr<StudentLock>(new StudentLock(folder, false, static_cast<uid_t>(-1)));
}

std::unique_ptr<StudentLock> StudentLock::unneeded() {
  std::unique_ptr<StudentLock> lock(new StudentLock());
  // fd_ stays -1, so the destructor has nothing to close.
  lock->status_ = Status::held;
  return lock;
}

namespace {

// Lets `teacher` open the lock file for writing as its owner can; nobody else gains anything.
// Where the file system keeps no access lists the teacher is told so when trying to take it.
void open_to_teacher(int fd, uid_t teacher) {
  if (teacher == static_cast<uid_t>(-1) || teacher == 0 || teacher == ::geteuid()) return;
  // For account 1001 the second entry is "u:1001:rw-". The mask "m::rw-" matters: a named user
  // gets no more than the mask allows.
  const std::string text = "u::rw-,u:" + std::to_string(teacher) + ":rw-,g::---,m::rw-,o::---";
  acl_t acl = acl_from_text(text.c_str());
  if (!acl) return;
  (void)acl_set_fd(fd, acl);
  acl_free(acl);
}

}  // namespace

StudentLock::StudentLock(const platform::Folder& folder, bool create, uid_t teacher) {
  // O_RDWR because a write lock needs a descriptor open for writing; O_CLOEXEC because a started
  // program that inherited the descriptor would keep the lock after the menu had closed its own.
  const int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  fd_ = ::openat(folder.fd(), kLockFile, flags);
  if (fd_ < 0 && errno == ENOENT && create) {
    // Two menus may both find the file missing: O_EXCL lets one make it, and the other gets EEXIST
    // and opens that one.
    fd_ = ::openat(folder.fd(), kLockFile, flags | O_CREAT | O_EXCL, 0600);
    if (fd_ < 0 && errno == EEXIST) fd_ = ::openat(folder.fd(), kLockFile, flags);
  }
  if (fd_ < 0) {
    if (errno == ENOENT && !create) {
      status_ = Status::held;
      return;
    }
    std::optional<struct stat> st = folder.entry(kLockFile);
    error_ = folder.shown(kLockFile) + ": " +
             (errno == ELOOP && st ? platform::why_not_plain(st->st_mode) : std::string(std::strerror(errno)));
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = folder.shown(kLockFile) + ": " + platform::why_not_plain(st.st_mode);
    return;
  }
  // Only the owner may change the mode. The access list has to come second: on a file that has
  // one, chmod's group bits set the mask, so 0600 afterwards would shut the teacher out.
  if (create && st.st_uid == ::geteuid()) {
    (void)::fchmod(fd_, 0600);  // whatever the umask or a hand made it
    open_to_teacher(fd_, teacher);
  }
  // A start and length of zero cover the file to its end however far it grows, and the F_OFD
  // commands require l_pid to be 0.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  // This does not wait: a conflicting lock comes back at once as EAGAIN or EACCES. Other errors
  // leave status_ at failed.
  if (::fcntl(fd_, F_OFD_SETLK, &whole) == 0) {
    status_ = Status::held;
  } else if (errno == EAGAIN || errno == EACCES) {
    status_ = Status::in_use;
  } else {
    error_ = folder.shown(kLockFile) + ": cannot be locked: " + std::strerror(errno);
  }
}

StudentLock::~StudentLock() {
  if (fd_ >= 0) ::close(fd_);
}

long file_size(const platform::Folder& folder, const std::string& name) {
  std::optional<struct stat> st = folder.entry(name);
  return st && S_ISREG(st->st_mode) ? static_cast<long>(st->st_size) : 0;
}

std::vector<std::string> record_lines_from(const platform::Folder& folder, long from) {
  constexpr long kTail = 64 << 10;
  long size = file_size(folder, "record");
  if (from > size || from < 0) from = 0;  // replaced meanwhile: its lines are all new to us
  // With size 200000 and `from` 100000, the 100000 bytes exceed 65536, so reading starts at 134464
  // and the first line is dropped, even if the cut fell on a line's start. Without a cut the first
  // line is kept, so `from` should be where a line starts, such as an earlier size of the file.
  bool cut = size - from > kTail;
  if (cut) from = size - kTail;
  platform::FileRead r = folder.read_from("record", from, static_cast<size_t>(kTail));
  std::vector<std::string> lines = text_file_lines(r.text);
  if (cut && !lines.empty()) lines.erase(lines.begin());  // the piece of a line the cut began in
  return lines;
}
