#include "menu/teacher_data.h"

#include <nlohmann/json.hpp>

#include "shell/answers.h"
#include "shell/arith.h"

namespace {

using nlohmann::json;

constexpr size_t kMostStudents = 5;

// A name that is no UTF-8 (a folder anyone may have made) must not stop the page.
std::string text_of(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string topic_number(const TopicEntry& t) { return format("%d.%d", t.chapter, t.section); }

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
  json out = json::array();
  for (const TopicEntry& t : course_topics())
    out.push_back({{"program", t.program}, {"topic", topic_number(t)}, {"title", t.title}});
  return out;
}

// A student's row of the grid: every topic's place, with the answers kept in it.
json grid_row(const StudentRecord& s, const std::vector<TopicTally>& tallies) {
  json row = {{"name", s.name}};
  if (!s.unreadable.empty()) {
    row["unreadable"] = s.unreadable;
    return row;
  }
  json cells = json::object();
  for (const TopicEntry& t : course_topics()) {
    json cell = progress(s.state.of(t.program));
    cell["answers"] = 0;
    cell["wrong"] = 0;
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
      json entry = {{"key", m.key},
                    {"text", mistake_label(t.topic, m.key)},
                    {"count", m.count},
                    {"share", t.wrong > 0 ? static_cast<double>(m.count) / t.wrong : 0.0}};
      if (with_students) {
        // Those who make it most: a page names a few, not the whole class.
        json who = json::array();
        for (size_t k = 0; k < m.students.size() && k < kMostStudents; ++k)
          who.push_back({{"name", m.students[k].first}, {"count", m.students[k].second}});
        entry["students"] = std::move(who);
        entry["studentCount"] = m.students.size();
      }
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

}  // namespace

bool TeacherData::FileIdentity::operator==(const FileIdentity& o) const {
  return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && changed.tv_sec == o.changed.tv_sec &&
         changed.tv_nsec == o.changed.tv_nsec;
}

const TeacherData::Student& TeacherData::student(const std::string& name) {
  std::string error;
  bool missing = false;
  std::optional<platform::Folder> folder = class_.students().open_folder(name, &error, &missing);
  std::array<FileIdentity, 3> files;
  if (folder) {
    const char* names[] = {kStateFile, kAnswersFile, kAnswersRotated};
    for (size_t k = 0; k < files.size(); ++k)
      if (std::optional<struct stat> st = folder->entry(names[k]))
        files[k] = {true, st->st_dev, st->st_ino, st->st_size, st->st_ctim};
  }
  auto known = cache_.find(name);
  if (known != cache_.end() && folder && known->second.folder_readable && known->second.files == files)
    return known->second;
  Student s;
  s.files = files;
  s.folder_readable = folder.has_value();
  s.record = read_student(class_, name);
  s.problems = student_problems(s.record);
  StudentAnswers answers;
  if (folder) answers = read_answers(*folder);
  for (std::string& p : answer_problems(name, answers)) s.problems.push_back(std::move(p));
  s.tallies = tally_student(name, answers);
  s.row = text_of(grid_row(s.record, s.tallies));
  return cache_[name] = std::move(s);
}

std::string TeacherData::class_json() {
  std::vector<std::string> problems;
  const std::vector<std::string> names = class_students(class_, problems);
  std::vector<const std::vector<TopicTally>*> tallies;
  std::string rows;
  std::map<std::string, Student> still;  // the students of now: the others are forgotten
  for (const std::string& name : names) {
    const Student& s = student(name);
    for (const std::string& p : s.problems) problems.push_back(p);
    rows += (rows.empty() ? "" : ",") + s.row;
  }
  for (const std::string& name : names) still[name] = std::move(cache_[name]);
  cache_ = std::move(still);
  for (const std::string& name : names) tallies.push_back(&cache_[name].tallies);
  // Put together from the rows as they are kept, already written.
  return "{\"topics\":" + text_of(topics_list()) + ",\"students\":[" + rows +
         "],\"mistakes\":" + text_of(mistakes_list(merge_tallies(tallies), true)) + ",\"problems\":" +
         text_of(json(problems)) + "}";
}

std::string TeacherData::student_json(const std::string& name) {
  const Student& s = student(name);
  json out = grid_row(s.record, s.tallies);
  json sessions = json::array();
  for (const SessionEntry& e : s.record.state.history) {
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

std::string class_json(const ClassFolder& c) { return TeacherData(c).class_json(); }
std::string student_json(const ClassFolder& c, const std::string& name) { return TeacherData(c).student_json(name); }
