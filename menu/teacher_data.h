// What a teacher's page needs of a class folder, as JSON, read as the report reads it: the grid
// of students against topics (state, level, set, problems, answers), the class's mistakes per
// topic, and one student's sessions and mistakes with an example each. Names of fields are
// camelCase for the page's script; times are ISO 8601 with their offset.
#pragma once

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "menu/class_folder.h"
#include "menu/mistakes_report.h"
#include "menu/report.h"

// A class's data, kept between requests: a student whose files have not changed since (the
// same file, size and time of change for "tutor-state", "answers" and "answers.1") is not read
// again, so a page asked for again and again costs little more than looking at the files.
class TeacherData {
 public:
  explicit TeacherData(ClassFolder c) : class_(std::move(c)) {}
  const ClassFolder& folder() const { return class_; }

  // {"topics": [...], "students": [...], "mistakes": [...], "problems": [...]}; a mistake names
  // the five students who make it most, and how many make it.
  std::string class_json();
  // {"name", "topics", "sessions", "mistakes", "problems"}; `name` as the class spells it (see
  // existing_student). A student who cannot be read has "unreadable" with the reason.
  std::string student_json(const std::string& name);

  // The class's CSV as `tutor report --csv` and `tutor report --mistakes --csv` give it; and
  // every answer of the class, one row an answer with the student's name first (the answers
  // are read anew, not kept: a download is rare and the class's answers are many).
  std::string report_csv();
  std::string mistakes_csv();
  std::string answers_csv();

  // A student at work now: the student's lock is held (a menu in a terminal or in the browser,
  // on this machine or another of a shared folder). `lock_dev`/`lock_ino` name the lock file,
  // so that a menu holding it open can be matched to the student.
  struct AtWork {
    std::string name;
    dev_t lock_dev = 0;
    ino_t lock_ino = 0;
    std::string program;  // the topic being played; empty: at the menu
    int level = 0, set_number = 0;
    std::time_t topic_since = 0;  // when the topic began (the menu's record of it)
  };
  std::vector<AtWork> at_work();

 private:
  struct FileIdentity {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec changed {};
    bool operator==(const FileIdentity& o) const;
  };
  struct Student {
    std::array<FileIdentity, 3> files;
    bool folder_readable = false;
    StudentRecord record;
    std::vector<TopicTally> tallies;
    std::vector<std::string> problems;
    std::map<std::string, long> seconds;  // spent answering, by program
    std::optional<AnswerLine> last_answer;
    std::string row;  // the student's row of the grid, as JSON
  };
  const Student& student(const std::string& name);
  // Every student of now read (again where changed), the others forgotten; their names.
  std::vector<std::string> refresh();

  ClassFolder class_;
  std::map<std::string, Student> cache_;
  bool reread_ = false;  // a student's files were read again since it was cleared
  std::vector<std::string> class_names_, class_problems_;
  std::string class_text_;  // the class's JSON, as last put together
};

// Once, without keeping anything.
std::string class_json(const ClassFolder& c);
std::string student_json(const ClassFolder& c, const std::string& name);
