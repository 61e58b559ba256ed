// The teacher's view of a class folder: one line a student with a column a topic, the detailed
// table (--long), CSV a spreadsheet opens safely, and one student's sessions. What cannot be
// read is named, never shown as "not started".
#pragma once

#include <string>
#include <vector>

#include "menu/class_folder.h"
#include "menu/student_files.h"

struct StudentRecord {
  std::string name;  // as the folder spells it (UTF-8)
  StudentState state;
  std::string unreadable;  // why nothing of the student could be read; empty when read
  std::string damage;      // a state file read only in part
  bool misnamed = false;   // the folder's name is no student's name: `unreadable` says so
};

struct ClassReport {
  std::vector<StudentRecord> students;  // sorted as people sort names
  std::vector<std::string> problems;    // for standard error, one a line
};

// Every student folder of DATA/students, and everyone on the class list.
ClassReport read_class(const ClassFolder& c);
// Their names, sorted as people sort names (a students' folder that cannot be listed is added
// to `problems`); and what is wrong with a student's record, for standard error.
std::vector<std::string> class_students(const ClassFolder& c, std::vector<std::string>& problems);
std::vector<std::string> student_problems(const StudentRecord& s);
StudentRecord read_student(const ClassFolder& c, const std::string& folder_name);

// `utf8`: the terminal shows Unicode; else ASCII only. Names are shown printable (names.h).
// The grid fits 80 columns; the table and a student's sessions need about 100.
std::string class_grid(const std::vector<StudentRecord>& students, bool utf8);
std::string class_table(const std::vector<StudentRecord>& students, bool utf8);
std::string class_csv(const std::vector<StudentRecord>& students);
std::string student_history(const StudentRecord& student, bool utf8);
std::string student_history_csv(const StudentRecord& student);

// A short cell for the grid: "L2 s5", "done", "L2 int", "\u00b7", and "L1 s2*" for a topic
// mastered before and practised again. `compact`: at most 6 characters ("L1s12*", "L2int").
std::string topic_cell(const TopicProgress& p, bool utf8, bool compact = false);
// One CSV field: quoted when it must be, and a leading = + - @ tab or CR guarded with ' so that
// a spreadsheet takes it as text, not as a formula.
std::string csv_field(const std::string& s);
