// The class's data folder: DATA/students/ with one folder a student, and two small files a
// teacher may keep in DATA: "tutor-class" (written by `tutor init`: how students are named) and
// "class-list" (one name a line: when present, only those names are students). A folder of many
// accounts is prepared by `tutor init`: students/ group-owned, setgid and sticky, so that every
// student makes a folder of their own that the group (the teacher) may read and nobody else
// may change, remove or rename.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menu/student_files.h"
#include "platform/files/folder.h"

inline constexpr const char* kClassFile = "tutor-class";
inline constexpr const char* kClassHeader = "algebra-tutor-class 1";
inline constexpr const char* kClassList = "class-list";

class ClassFolder {
 public:
  // Opens DATA. `create`: a missing personal data folder (and its students/) is made, for the
  // user alone. Nothing, with the reason, when it cannot be used.
  static std::optional<ClassFolder> open(const std::string& data, bool create, std::string* error);

  const std::string& data() const { return data_; }
  const platform::Folder& students() const { return students_; }
  // The class takes the login name as the student's name (`tutor init --names login`).
  bool login_names() const { return login_names_; }
  const std::optional<std::vector<std::string>>& class_list() const { return class_list_; }
  // The lines of the class list that are no names, each saying what to do; the other lines
  // still count, so that one mistake does not stop the whole class.
  const std::vector<std::string>& class_list_problems() const { return class_list_problems_; }
  // The owner of students/: the account that prepared the class (the teacher, or root), which
  // may move the students' folders.
  uid_t teacher() const { return students_.info().st_uid; }

  // Every entry of students/ but those whose names start with "." (the folders moved aside):
  // a student each, or something the report names as no student's folder.
  std::optional<std::vector<std::string>> entries(std::string* error) const;
  // The students' folders whose names are students' names; nothing with the reason when
  // students/ cannot be listed.
  std::optional<std::vector<std::string>> student_names(std::string* error) const;
  // The students' folders named `name` whatever the case, the exact spelling first.
  std::vector<std::string> case_matches(const std::string& name) const;
  // Why the name cannot be a student here: the name rules, or "\"Bob\" is not on the class list".
  std::optional<std::string> refusal(const std::string& name) const;
  // The class list's spelling of the name, whatever the case typed.
  std::optional<std::string> listed_spelling(const std::string& name) const;

 private:
  ClassFolder(std::string data, platform::Folder students) : data_(std::move(data)), students_(std::move(students)) {}
  std::string data_;
  platform::Folder students_;
  bool login_names_ = false;
  std::optional<std::vector<std::string>> class_list_;
  std::vector<std::string> class_list_problems_;
};

struct StudentFolder {
  std::string name;  // as the folder spells it
  platform::Folder folder;
};

// The login name of an account, or its number when it has none here.
std::string account_name(uid_t uid);

// How the menu came by the student's name: typed at the prompt, or the login name of a class
// of login names (no prompt, so messages never ask for a name).
enum class NameFrom { typed, login };

// The student's folder, made when missing (owned by the account that runs the menu, with
// "disk.id" holding 1). A typed name finds an existing folder whatever its case, the caller's
// own folder first; a login name only its own spelling. Refused, with a message for the
// student, when the name is taken by another account or a file in it is no plain file.
std::optional<StudentFolder> open_student(const ClassFolder& c, const std::string& name, NameFrom from,
                                          std::string* error);
// Whether the folder is still the one students/NAME names (a teacher may have moved it between
// the opening and the lock).
bool still_in_place(const ClassFolder& c, const StudentFolder& student);

// `tutor init DIR [--group GROUP] [--names login]`: prepares DIR for a class; the text says
// what was done and what the teacher does next. Nothing, with the reason, on failure.
std::optional<std::string> init_class_folder(const std::string& dir, const std::string& group, bool login_names,
                                             std::string* error);

// The entry of an existing student for the teacher's commands: the exact spelling, else the one
// folder of that name whatever the case; nothing with the reason when there is none, or several
// that differ only in case (they are listed).
std::optional<std::string> existing_student(const ClassFolder& c, const std::string& name, std::string* error);
// The student's lock, for the teacher's change to the folder; nothing, with the reason, while
// the student is at work or when it cannot be had.
std::unique_ptr<StudentLock> lock_student(const ClassFolder& c, const std::string& folder_name, std::string* error);
// Why the student `from` (an existing folder's name) cannot be renamed `to`, or nothing.
std::optional<std::string> rename_problem(const ClassFolder& c, const std::string& from, const std::string& to);

// `tutor remove NAME`: the folder moved aside as students/.removed-YYYYMMDD-HHMMSS-NAME, under
// the student's lock.
std::optional<std::string> remove_student(const ClassFolder& c, const std::string& name, std::time_t now,
                                          std::string* error);
// `tutor rename OLD NEW`, under the student's lock.
bool rename_student(const ClassFolder& c, const std::string& from, const std::string& to, std::string* error);
