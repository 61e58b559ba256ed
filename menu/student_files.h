// Where the menu keeps each student's files: DATA/students/NAME/ holds "disk.id", "rec" and
// "record" for the programs, and "tutor-state", the menu's own record of the student's place
// in every topic (with the history of the sessions, for the teacher's report).
#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "menu/progress.h"

inline constexpr const char* kStateFile = "tutor-state";

// DATA: `--data DIR` when given (non-empty), else ALGEBRA_TUTOR_DATA, else the user's data
// folder ($XDG_DATA_HOME/algebra-tutor or ~/.local/share/algebra-tutor).
std::string data_folder(const std::string& from_command_line);
std::string students_folder(const std::string& data);

// Why `name` (UTF-8, as typed) cannot be a student, or nothing: the programs' name rule, and no
// name that could lead a path out of the students' folder.
std::optional<std::string> name_problem(const std::string& name);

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
  TopicProgress of(const std::string& program) const;
};

// Reads the state file of a student folder; a missing file is a new student. Lines it does not
// understand are skipped, so a damaged line costs at most that topic's place.
StudentState read_state(const std::string& folder);
// Replaces the state file atomically (a new file, flushed, renamed over the old one).
std::optional<std::string> write_state(const std::string& folder, const StudentState& state);

// The student's folder, made when missing, with "disk.id" holding 1. Error text on failure.
std::optional<std::string> prepare_student_folder(const std::string& folder);

// Holds the student's folder for this menu while it lives, so that one student cannot run the
// tutor twice at once over the same files.
class StudentLock {
 public:
  explicit StudentLock(const std::string& folder);
  ~StudentLock();
  StudentLock(const StudentLock&) = delete;
  StudentLock& operator=(const StudentLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The lines of "record" from byte `from` on (all of them if the file is shorter).
std::vector<std::string> record_lines_from(const std::string& folder, long from);
long file_size(const std::string& path);
std::optional<std::string> read_small_file(const std::string& path);
