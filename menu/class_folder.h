// The class's data folder: DATA/students/ with one folder a student, and two small files a
// teacher may keep in DATA: "tutor-class" (written by `tutor init`: how students are named) and
// "class-list" (one name a line: when present, only those names are students). A folder of many
// accounts is prepared by `tutor init`: students/ group-owned, setgid and sticky, so that every
// student makes a folder of their own that the group (the teacher) may read and nobody else
// may change, remove or rename.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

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

  // The students' folder names; nothing with the reason when students/ cannot be listed.
  std::optional<std::vector<std::string>> student_names(std::string* error) const;
  // The spelling a name has in this class: an existing folder's whatever its case, else the
  // class list's, else the name as given.
  std::string spelling(const std::string& name) const;
  // Why the name cannot be a student here: the name rules and the class list.
  std::optional<std::string> refusal(const std::string& name) const;

 private:
  ClassFolder(std::string data, platform::Folder students) : data_(std::move(data)), students_(std::move(students)) {}
  std::string data_;
  platform::Folder students_;
  bool login_names_ = false;
  std::optional<std::vector<std::string>> class_list_;
};

struct StudentFolder {
  std::string name;  // as the folder spells it
  platform::Folder folder;
};

// The student's folder, made when missing (owned by the account that runs the menu, with
// "disk.id" holding 1). Refused, with a message for the student, when the name is taken by
// another account or a file in it is no plain file.
std::optional<StudentFolder> open_student(const ClassFolder& c, const std::string& name, std::string* error);

// `tutor init DIR [--group GROUP] [--names login]`: prepares DIR for a class; the text says
// what was done and what the teacher does next. Nothing, with the reason, on failure.
std::optional<std::string> init_class_folder(const std::string& dir, const std::string& group, bool login_names,
                                             std::string* error);

// `tutor remove NAME`: the folder moved aside as students/.removed-YYYYMMDD-HHMMSS-NAME.
std::optional<std::string> remove_student(const ClassFolder& c, const std::string& name, std::time_t now,
                                          std::string* error);
// `tutor rename OLD NEW`.
bool rename_student(const ClassFolder& c, const std::string& from, const std::string& to, std::string* error);
// The folder of an existing student (whatever the case typed), or nothing with the reason.
std::optional<std::string> existing_student(const ClassFolder& c, const std::string& name, std::string* error);
