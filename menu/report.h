// The teacher's view of a data folder: every student against every topic, as an aligned table
// with a small bar for the level reached, or as CSV; and one student's sessions.
#pragma once

#include <string>
#include <vector>

#include "menu/student_files.h"

struct StudentRecord {
  std::string name;  // as typed (UTF-8): the folder's name
  StudentState state;
};

// Every student folder of DATA/students, by name.
std::vector<StudentRecord> read_class(const std::string& data);

// `utf8`: the terminal shows Unicode (block characters for the bars); else ASCII only.
std::string class_table(const std::vector<StudentRecord>& students, bool utf8);
std::string class_csv(const std::vector<StudentRecord>& students);
std::string student_history(const StudentRecord& student, bool utf8);
std::string student_history_csv(const StudentRecord& student);
