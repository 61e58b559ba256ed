/*
 * Turns the files of a class's students into JSON for a page and CSV for download. student() is
 * the way in for nearly all of it: it compares the state and answer files with what it saw last
 * time, and either returns the kept entry or reads, tallies and stores the student anew in cache_.
 * The class-wide methods first bring cache_ up to date for the names of now, then merge or copy
 * from it. Since that changes cache_, calls on one object must come one at a time. The functions
 * at the end use an object for a single call.
 */
#include "menu/teacher_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "menu/names.h"
#include "shell/answers.h"
#include "shell/arith.h"

namespace {

using nlohmann::json;

constexpr size_t kMostStudents = 5;

// A name that is no UTF-8 (a folder anyone may have made) must not stop the page.
std::string text_of(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string topic_number(const TopicEntry& t) { return format("%d.%d", t.chapter, t.section); }

// A time of 0 stands for no time at all and becomes null, not a date in 1970.
json time_or_null(std::time_t t) { return t == 0 ? json(nullptr) : json(iso_local_time(t)); }

json progress(const TopicProgress& p) {
  return {{"state", status_word(p.status)},
          {"level", p.level},
          {"set", p.set_number},
          {"levelReached", p.best_level},
          {"problems", p.problems},
          {"sessions", p.sessions},
          {"lastSession", time_or_null(p.last_session)}};
}

json topics_list() {
  // Made as an array from the start, because a plain json value is null and an empty list would be
  // written so.
  json out = json::array();
  for (const TopicEntry& t : course_topics())
    out.push_back({{"program", t.program}, {"topic", topic_number(t)}, {"title", t.title}});
  return out;
}

// A student's row of the grid: every topic's place, with the answers kept in it.
json grid_row(const StudentRecord& s, const std::vector<TopicTally>& tallies, const std::map<std::string, long>& seconds) {
  json row = {{"name", s.name}};
  // Such a row has the name and the reason but no "topics", so whoever uses the row must look for
  // "unreadable" first.
  if (!s.unreadable.empty()) {
    row["unreadable"] = s.unreadable;
    return row;
  }
  json cells = json::object();
  // Each topic of the course gets a cell, begun or not; answers, wrong and seconds stay 0 where
  // nothing was answered.
  for (const TopicEntry& t : course_topics()) {
    json cell = progress(s.state.of(t.program));
    cell["answers"] = 0;
    cell["wrong"] = 0;
    auto spent = seconds.find(t.program);
    cell["seconds"] = spent == seconds.end() ? 0 : spent->second;
    for (const TopicTally& tally : tallies)
      if (std::string_view(tally.topic.program) == t.program) {
        cell["answers"] = tally.answers;
        cell["wrong"] = tally.wrong;
      }
    cells[t.program] = std::move(cell);
  }
  row["topics"] = std::move(cells);
  if (!s.damage.empty()) row["damage"] = s.damage;
  return row;
}

// The mistakes of each topic: with who makes them (a class), or with an example (a student).
json mistakes_list(const std::vector<TopicTally>& tallies, bool with_students) {
  json out = json::array();
  for (const TopicTally& t : tallies) {
    json list = json::array();
    for (const MistakeTally& m : t.mistakes) {
      // "share" is the mistake's part of the topic's wrong answers: 3 of 12 gives 0.25. The test
      // keeps a topic with no wrong answers from dividing by zero.
      json entry = {{"key", m.key},
                    {"text", mistake_label(t.topic, m.key)},
                    {"count", m.count},
                    {"share", t.wrong > 0 ? static_cast<double>(m.count) / t.wrong : 0.0}};
      if (with_students) {
        // Those who make it most: a page names a few, not the whole class.
        json who = json::array();
        // With 8 students making the mistake, the list holds the first 5 and "studentCount" still
        // says 8.
        for (size_t k = 0; k < m.students.size() && k < kMostStudents; ++k)
          who.push_back({{"name", m.students[k].first}, {"count", m.students[k].second}});
        entry["students"] = std::move(who);
        entry["studentCount"] = m.students.size();
      }
      // The example goes out for a class as well as for a single student.
      entry["example"] = {{"problemText", m.example.problem_text},
                          {"when", iso_local_time(m.example.when)},
                          {"level", m.example.level},
                          {"set", m.example.set_number},
                          {"problem", m.example.problem},
                          {"try", m.example.attempt}};
      list.push_back(std::move(entry));
    }
    out.push_back({{"program", t.topic.program},
                   {"topic", topic_number(t.topic)},
                   {"answers", t.answers},
                   {"wrong", t.wrong},
                   {"mistakes", std::move(list)}});
  }
  return out;
}

// The seconds the student took over the answers of each topic, by program.
std::map<std::string, long> seconds_by_topic(const StudentAnswers& answers) {
  // An answer whose chapter and section match no topic of the course is counted nowhere.
  std::map<std::string, long> out;
  for (const AnswerLine& a : answers.answers)
    for (const TopicEntry& t : course_topics())
      if (t.chapter == a.chapter && t.section == a.section) out[t.program] += a.seconds;
  return out;
}

// Whether someone holds the student's lock: a lock of ours would conflict with it. Opened for
// reading only, never made: the file is the student's.
std::optional<struct stat> lock_held(const platform::Folder& folder) {
  int fd = ::openat(folder.fd(), kLockFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // F_OFD_GETLK takes no lock. It sets l_type to F_UNLCK when a write lock could be had, and
  // otherwise describes the lock in the way. A failure at any step counts as not held.
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fcntl(fd, F_OFD_GETLK, &probe) == 0 &&
              probe.l_type != F_UNLCK;
  ::close(fd);
  return held ? std::optional<struct stat>(st) : std::nullopt;
}

// The fields must stay in the order of the heading line in answers_csv. The texts go through
// csv_field, since a comma or quote in them would shift the columns; the numbers and times need no
// quoting.
std::string answers_csv_rows(const std::string& student, const StudentAnswers& answers) {
  std::string out;
  for (const AnswerLine& a : answers.answers) {
    out += csv_field(printable(student)) + "," + iso_local_time(a.when) + "," + format("%d.%d", a.chapter, a.section) +
           "," + std::to_string(a.level) + "," + std::to_string(a.set_number) + "," + std::to_string(a.problem) + "," +
           std::to_string(a.attempt) + "," + csv_field(printable(a.problem_text)) + "," + std::to_string(a.chosen) +
           "," + std::to_string(a.correct) + "," + csv_field(printable(a.mistake)) + "," + std::to_string(a.seconds) +
           "\r\n";
  }
  return out;
}

}  // namespace

bool TeacherData::FileIdentity::operator==(const FileIdentity& o) const {
  // `changed` is the inode's change time, which moves on even when a file is rewritten at the same
  // size and its modification time is set back. A file put in place by a rename shows in `ino`.
  return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && changed.tv_sec == o.changed.tv_sec &&
         changed.tv_nsec == o.changed.tv_nsec;
}

// The reference points into cache_, so it holds only until refresh() or class_json() next rebuilds
// the map.
const TeacherData::Student& TeacherData::student(const std::string& name) {
  std::string error;
  bool missing = false;
  std::optional<platform::Folder> folder = class_.students().open_folder(name, &error, &missing);
  std::array<FileIdentity, 3> files;
  if (folder) {
    // at_work relies on the state file being first. The identities are taken before anything is
    // read, so a file that changes during the reading differs from its kept identity next time and
    // is read again.
    const char* names[] = {kStateFile, kAnswersFile, kAnswersRotated};
    for (size_t k = 0; k < files.size(); ++k)
      if (std::optional<struct stat> st = folder->entry(names[k]))
        files[k] = {true, st->st_dev, st->st_ino, st->st_size, st->st_ctim};
  }
  // A folder that cannot be opened leaves all three identities blank, and blank ones would match
  // for ever. So an entry serves again only if the folder opened both then and now.
  auto known = cache_.find(name);
  if (known != cache_.end() && folder && known->second.folder_readable && known->second.files == files)
    return known->second;
  reread_ = true;
  Student s;
  s.files = files;
  s.folder_readable = folder.has_value();
  s.record = read_student(class_, name);
  s.problems = student_problems(s.record);
  StudentAnswers answers;
  // Without a folder the answers stay empty, and the tallies and seconds are made from nothing;
  // the record carries the reason.
  if (folder) answers = read_answers(*folder);
  for (std::string& p : answer_problems(name, answers)) s.problems.push_back(std::move(p));
  s.tallies = tally_student(name, answers);
  s.seconds = seconds_by_topic(answers);
  if (!answers.answers.empty()) s.last_answer = answers.answers.back();
  s.row = text_of(grid_row(s.record, s.tallies, s.seconds));
  return cache_[name] = std::move(s);
}

std::string TeacherData::class_json() {
  std::vector<std::string> problems;
  const std::vector<std::string> names = class_students(class_, problems);
  // Nobody's files changed and nobody came or went: the class as it was last put together.
  reread_ = false;
  for (const std::string& name : names) student(name);
  if (!reread_ && names == class_names_ && problems == class_problems_ && !class_text_.empty()) return class_text_;
  class_names_ = names;
  // Kept before the students' own problems join the list below, because the comparison above is
  // with what class_students alone reports.
  class_problems_ = problems;
  std::vector<const std::vector<TopicTally>*> tallies;
  std::string rows;
  std::map<std::string, Student> still;  // the students of now: the others are forgotten
  for (const std::string& name : names) {
    const Student& s = cache_[name];  // read above
    for (const std::string& p : s.problems) problems.push_back(p);
    rows += (rows.empty() ? "" : ",") + s.row;
  }
  // Moving the entries over one by one drops the students who have left the class.
  for (const std::string& name : names) still[name] = std::move(cache_[name]);
  cache_ = std::move(still);
  // The pointers are taken only now: the moves above emptied the earlier entries, and these are
  // the ones that stay put while the tallies are merged.
  for (const std::string& name : names) tallies.push_back(&cache_[name].tallies);
  // Put together from the rows as they are kept, already written.
  class_text_ = "{\"topics\":" + text_of(topics_list()) + ",\"students\":[" + rows +
                "],\"mistakes\":" + text_of(mistakes_list(merge_tallies(tallies), true)) + ",\"problems\":" +
                text_of(json(problems)) + "}";
  return class_text_;
}

std::string TeacherData::student_json(const std::string& name) {
  const Student& s = student(name);
  // Built afresh instead of taken from s.row, which is finished text that no keys can be added to.
  json out = grid_row(s.record, s.tallies, s.seconds);
  json sessions = json::array();
  for (const SessionEntry& e : s.record.state.history) {
    // A program the catalogue does not know gives an empty topic, and the session is still listed.
    const TopicEntry* t = find_topic(e.program);
    json session = progress(e.after);
    session["when"] = time_or_null(e.when);
    session["program"] = e.program;
    session["topic"] = t ? topic_number(*t) : "";
    session["startLevel"] = e.start_level;
    session["startSet"] = e.start_set;
    session["saved"] = e.saved;
    sessions.push_back(std::move(session));
  }
  out["sessions"] = std::move(sessions);
  out["mistakes"] = mistakes_list(merge_tallies({&s.tallies}), false);  // sorted as the class's are
  out["problems"] = s.problems;
  return text_of(out);
}

std::vector<std::string> TeacherData::refresh() {
  std::vector<std::string> problems;
  const std::vector<std::string> names = class_students(class_, problems);
  std::map<std::string, Student> still;
  for (const std::string& name : names) {
    // The entry must be brought up to date before it is moved. Afterwards each name returned has
    // its entry in cache_, which the callers count on when they index it.
    student(name);
    still[name] = std::move(cache_[name]);
  }
  cache_ = std::move(still);
  return names;
}

std::string TeacherData::report_csv() {
  std::vector<StudentRecord> records;
  for (const std::string& name : refresh()) records.push_back(cache_[name].record);
  return class_csv(records);
}

std::string TeacherData::mistakes_csv() {
  std::vector<const std::vector<TopicTally>*> tallies;
  // refresh() runs once, before the first turn of the loop, so cache_ no longer changes while the
  // pointers are gathered.
  for (const std::string& name : refresh()) tallies.push_back(&cache_[name].tallies);
  return class_mistakes_csv(merge_tallies(tallies));
}

std::string TeacherData::answers_csv() {
  std::vector<std::string> problems;
  std::string out = "student,time,topic,level,set,problem,try,problem_text,chosen,correct,mistake,seconds\r\n";
  // The answers are read from the files again, since cache_ keeps only tallies, seconds and the
  // last answer. A student whose folder does not open adds no rows.
  for (const std::string& name : class_students(class_, problems)) {
    std::string error;
    if (std::optional<platform::Folder> folder = class_.students().open_folder(name, &error))
      out += answers_csv_rows(name, read_answers(*folder));
  }
  return out;
}

std::vector<TeacherData::AtWork> TeacherData::at_work() {
  std::vector<AtWork> out;
  for (const std::string& name : refresh()) {
    std::string error;
    std::optional<platform::Folder> folder = class_.students().open_folder(name, &error);
    if (!folder) continue;
    std::optional<struct stat> lock = lock_held(*folder);
    if (!lock) continue;
    const Student& s = cache_[name];
    // The device and inode are those of the lock file. With no pending program the level, set and
    // time stay 0.
    AtWork w{name, lock->st_dev, lock->st_ino, s.record.state.pending_program, 0, 0, 0};
    if (!w.program.empty()) {
      // Where the topic began, or where its latest answer since then stands.
      NextArguments start = next_arguments(s.record.state.of(w.program));
      w.level = start.level;
      w.set_number = start.set_number;
      // files[0] is the state file; its last change is taken as the moment the topic began.
      w.topic_since = s.files[0].changed.tv_sec;
      const TopicEntry* t = find_topic(w.program);
      // The latest answer counts only if it belongs to this topic and is no older than its start:
      // with a start at 1000, an answer at 990 leaves the starting level and set, one at 1060
      // replaces them.
      if (t && s.last_answer && s.last_answer->chapter == t->chapter && s.last_answer->section == t->section &&
          s.last_answer->when >= w.topic_since) {
        w.level = s.last_answer->level;
        w.set_number = s.last_answer->set_number;
      }
    }
    out.push_back(std::move(w));
  }
  return out;
}

// The object lasts for this one call, so nothing is kept and each call reads the files anew.
std::string class_json(const ClassFolder& c) { return TeacherData(c).class_json(); }
std::string student_json(const ClassFolder& c, const std::string& name) { return TeacherData(c).student_json(name); }
