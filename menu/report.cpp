#include "menu/report.h"

#include <algorithm>
#include <filesystem>

#include "shell/arith.h"

namespace fs = std::filesystem;

namespace {

// Characters, not bytes: names may hold accented letters.
size_t width_of(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string pad(const std::string& s, size_t width) {
  size_t w = width_of(s);
  return w >= width ? s : s + std::string(width - w, ' ');
}

// Local time in a strftime format; `never` for a session that has not happened.
std::string local_time(std::time_t t, const char* format, const char* never) {
  if (t == 0) return never;
  char text[40];
  std::tm local{};
  localtime_r(&t, &local);
  std::strftime(text, sizeof text, format, &local);
  return text;
}
std::string when_text(std::time_t t) { return local_time(t, "%Y-%m-%d %H:%M", "-"); }
std::string iso_time(std::time_t t) { return local_time(t, "%Y-%m-%dT%H:%M:%S%z", ""); }

// A bar of three cells, one a level reached: a glance tells who is where.
std::string level_bar(int level_reached, bool utf8) {
  int filled = std::clamp(level_reached, 0, 3);
  std::string bar;
  for (int i = 0; i < 3; ++i) bar += i < filled ? (utf8 ? "\u2588" : "#") : (utf8 ? "\u00b7" : ".");
  return bar;
}

std::string level_text(int level_reached) {
  if (level_reached >= 4) return "3 mastered";
  return level_reached > 0 ? std::to_string(level_reached) : "-";
}

std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string quoted = "\"";
  for (char c : s) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string topic_number(const TopicEntry& t) { return format("%d.%d", t.chapter, t.section); }

}  // namespace

std::vector<StudentRecord> read_class(const std::string& data) {
  std::vector<StudentRecord> students;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(students_folder(data), ec)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_directory(ec) || name_problem(name)) continue;
    students.push_back({name, read_state(entry.path().string())});
  }
  std::sort(students.begin(), students.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return students;
}

std::string class_table(const std::vector<StudentRecord>& students, bool utf8) {
  std::string out = "Student     Topic  State                              Level          Problems  Last session\n";
  for (const StudentRecord& s : students) {
    bool first = true;
    for (const TopicEntry& t : course_topics()) {
      TopicProgress p = s.state.of(t.program);
      out += pad(first ? s.name : "", 12) + pad(topic_number(t), 7) + pad(describe(p), 35) +
             level_bar(p.best_level, utf8) + " " + pad(level_text(p.best_level), 11) +
             format("%8d", p.problems) + "  " + when_text(p.last_session) + "\n";
      first = false;
    }
  }
  if (students.empty()) out += "(no students yet)\n";
  return out;
}

std::string class_csv(const std::vector<StudentRecord>& students) {
  std::string out = "student,topic,program,state,level,set,level_reached,problems,sessions,last_session\n";
  for (const StudentRecord& s : students) {
    for (const TopicEntry& t : course_topics()) {
      TopicProgress p = s.state.of(t.program);
      bool running = p.status == TopicStatus::in_progress;
      out += csv_field(s.name) + "," + topic_number(t) + "," + t.program + "," + status_word(p.status) + "," +
             (p.status == TopicStatus::not_started ? "" : std::to_string(p.level)) + "," +
             (running ? std::to_string(p.set_number) : "") + "," + std::to_string(p.best_level) + "," +
             std::to_string(p.problems) + "," + std::to_string(p.sessions) + "," + iso_time(p.last_session) + "\n";
    }
  }
  return out;
}

std::string student_history(const StudentRecord& student, bool utf8) {
  std::string out = "Sessions of " + student.name + "\n\n";
  out += "When              Topic  Started at       Result                             Level          Problems\n";
  for (const SessionEntry& e : student.state.history) {
    const TopicEntry* t = find_topic(e.program);
    std::string start = format("level %d, set %d", e.start_level, e.start_set);
    std::string result = e.saved ? describe(e.after) : "not saved, place kept";
    out += pad(when_text(e.when), 18) + pad(topic_number(*t), 7) + pad(start, 17) + pad(result, 35) +
           level_bar(e.after.best_level, utf8) + " " + pad(level_text(e.after.best_level), 11) +
           format("%8d", e.after.problems) + "\n";
  }
  if (student.state.history.empty()) out += "(no sessions yet)\n";
  out += "\nNow:\n";
  for (const TopicEntry& t : course_topics())
    out += "  " + pad(topic_number(t), 5) + pad(t.title, 53) + describe(student.state.of(t.program)) + "\n";
  return out;
}

std::string student_history_csv(const StudentRecord& student) {
  std::string out = "student,when,topic,program,start_level,start_set,saved,state,level,set,problems\n";
  for (const SessionEntry& e : student.state.history) {
    const TopicEntry* t = find_topic(e.program);
    out += csv_field(student.name) + "," + iso_time(e.when) + "," + topic_number(*t) + "," + e.program + "," +
           std::to_string(e.start_level) + "," + std::to_string(e.start_set) + "," + (e.saved ? "yes" : "no") + "," +
           status_word(e.after.status) + "," + std::to_string(e.after.level) + "," +
           std::to_string(e.after.set_number) + "," + std::to_string(e.after.problems) + "\n";
  }
  return out;
}
