/*
 * Reads the students of a class folder into records and lays them out as text tables or CSV.
 * read_class takes the names from class_students, reads each with read_student and gathers the
 * complaints of student_problems; the printing functions then work from the records alone. A
 * record whose `unreadable` is set keeps a default state, so that field has to be tested before
 * places are shown, or the student would look like a beginner. The grid tries several layouts
 * until one fits, while the other tables have fixed columns.
 */
#include "menu/report.h"

#include <algorithm>
#include <set>

#include "menu/names.h"
#include "platform/utf8.h"
#include "shell/arith.h"

namespace {

// Characters, not bytes: names may hold accented letters.
size_t width_of(const std::string& s) {
  // In UTF-8 a continuation byte has the bits 10xxxxxx, so counting the other bytes counts code
  // points: an accented letter of two bytes has width 1.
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
// ISO 8601 with the colon in the offset ("+01:00"), as spreadsheets read it.
std::string iso_time(std::time_t t) {
  std::string s = local_time(t, "%Y-%m-%dT%H:%M:%S%z", "");
  // strftime writes the offset as "+0100"; the colon goes before its last two digits. The size
  // test leaves the empty text of a session that has not happened alone.
  if (s.size() >= 5) s.insert(s.size() - 2, ":");
  return s;
}

// A bar of three cells, one a level reached: a glance tells who is where.
std::string level_bar(int level_reached, bool utf8) {
  // Level 4 fills the same three cells as level 3, so level_text has to tell them apart. Level 2
  // gives "##." in ASCII.
  int filled = std::clamp(level_reached, 0, 3);
  std::string bar;
  for (int i = 0; i < 3; ++i) bar += i < filled ? (utf8 ? "\u2588" : "#") : (utf8 ? "\u00b7" : ".");
  return bar;
}

std::string level_text(int level_reached) {
  if (level_reached >= 4) return "3 mastered";
  return level_reached > 0 ? std::to_string(level_reached) : "-";
}

std::string topic_number(const TopicEntry& t) { return format("%d.%d", t.chapter, t.section); }

constexpr const char* kCrlf = "\r\n";
constexpr size_t kCompactCell = 6;
constexpr size_t kNameCut = 10;  // the longest name a student can have

}  // namespace

std::string csv_field(const std::string& s) {
  std::string v = s;
  // The guard comes before the quoting, so that the apostrophe ends up inside the quotes: =1,2
  // becomes '=1,2 and then "'=1,2". Only the first character is examined for it.
  if (!v.empty() && std::string("=+-@\t\r").find(v[0]) != std::string::npos) v = "'" + v;
  if (v.find_first_of(",\"\n\r") == std::string::npos) return v;
  std::string quoted = "\"";
  for (char c : v) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The name is checked before the folder is opened, and each failure returns a record with a
// default state and its reason in `unreadable`. A missing folder sets neither `unreadable` nor
// `damage`, so the student shows as not started.
StudentRecord read_student(const ClassFolder& c, const std::string& folder_name) {
  StudentRecord s;
  s.name = folder_name;
  const std::string path = c.students().shown(folder_name);
  // A folder the menu would never make (another program's, or a classmate's trick) is named, not hidden.
  if (!platform::valid_utf8(folder_name)) {
    s.unreadable = path + ": the folder's name is not UTF-8, so it is no student's name; rename it (e.g. with mv)";
    s.misnamed = true;
    return s;
  }
  if (auto why = name_problem(folder_name)) {
    s.unreadable = path + ": no student's name (" + *why + "); rename it (tutor rename) or move it aside (tutor remove)";
    s.misnamed = true;
    return s;
  }
  std::string error;
  bool missing = false;
  std::optional<platform::Folder> folder = c.students().open_folder(folder_name, &error, &missing);
  if (!folder) {
    if (!missing) s.unreadable = error;  // missing: on the class list, not started yet
    return s;
  }
  // A refused file yields nothing of the student, whereas a damaged one still yields the part that
  // could be read, with `damage` saying so.
  StateRead read = read_state(*folder);
  if (read.refused) {
    s.unreadable = read.error;
    return s;
  }
  s.state = std::move(read.state);
  if (!read.damage.empty()) s.damage = folder->shown(kStateFile) + ": " + read.damage;
  return s;
}

std::vector<std::string> class_students(const ClassFolder& c, std::vector<std::string>& problems) {
  std::string error;
  std::optional<std::vector<std::string>> names = c.entries(&error);
  std::vector<std::string> all;
  if (!names)
    problems.push_back("cannot read the students' folder " + error);
  else
    all = *names;
  problems.insert(problems.end(), c.class_list_problems().begin(), c.class_list_problems().end());
  // Folders are entered first and the class list adds only names whose folded form is new, so the
  // folder's spelling wins: with a folder annlee and AnnLee on the list, annlee is kept. Folders
  // are not compared with each other; two that differ in case both stay.
  std::set<std::string> known;
  for (const std::string& n : all) known.insert(folded_case(n));
  if (c.class_list())
    for (const std::string& n : *c.class_list())
      if (known.insert(folded_case(n)).second) all.push_back(n);
  sort_names(all);
  return all;
}

std::vector<std::string> student_problems(const StudentRecord& s) {
  std::vector<std::string> out;
  if (!s.unreadable.empty()) out.push_back(s.misnamed ? s.unreadable : "cannot read " + s.unreadable);
  if (!s.damage.empty())
    out.push_back(s.damage + " (shown as far as it could be read; the menu keeps the file aside at " + s.name +
                  "'s next start)");
  return out;
}

ClassReport read_class(const ClassFolder& c) {
  ClassReport report;
  std::vector<std::string> all = class_students(c, report.problems);
  for (const std::string& n : all) {
    StudentRecord s = read_student(c, n);
    // The complaints are drawn up before the record is moved into the report, because `s` must not
    // be read after that.
    for (std::string& p : student_problems(s)) report.problems.push_back(std::move(p));
    report.students.push_back(std::move(s));
  }
  return report;
}

std::string topic_cell(const TopicProgress& p, bool utf8, bool compact) {
  // Level 3 mastered in an earlier session, the topic practised again since.
  const std::string again = p.best_level >= 4 ? "*" : "";
  switch (p.status) {
    case TopicStatus::not_started: return utf8 ? "\u00b7" : "-";
    case TopicStatus::finished: return "done";
    case TopicStatus::in_progress: {
      if (!compact) return format("L%d s%d", p.level, p.set_number) + again;
      std::string cell = format("L%ds%d", p.level, p.set_number) + again;
      // The star counts towards the width, so the cell is measured with it and shortened in steps:
      // level 2, set 12345, mastered before, goes from "L2s12345*" (9) to "L2s12k*" (7) to
      // "2s12k*" (6).
      if (cell.size() > kCompactCell) cell = format("L%ds%dk", p.level, p.set_number / 1000) + again;
      if (cell.size() > kCompactCell) cell = format("%ds%dk", p.level, p.set_number / 1000) + again;
      return cell;
    }
    case TopicStatus::interrupted: return format(compact ? "L%dint" : "L%d int", p.level) + again;
  }
  return "";
}

std::string class_grid(const std::vector<StudentRecord>& students, bool utf8) {
  const std::vector<TopicEntry>& topics = course_topics();
  std::vector<std::string> header;
  for (const TopicEntry& t : topics) header.push_back(topic_number(t));
  struct Layout {
    bool compact;
    size_t gap;
    bool cut_names;
  };
  // The roomiest layout that fits 80 columns: the usual one, narrower gaps, a long name (only an
  // unreadable folder's can be) cut, shorter cells. The last always fits: names of at most 10
  // characters, cells of at most 6.
  const Layout layouts[] = {{false, 2, false}, {false, 1, false}, {false, 2, true},
                            {false, 1, true},  {true, 2, true},   {true, 1, true}};
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> cells;
  std::vector<size_t> widths;
  size_t name_width = 0, gap = 2;
  bool compact = false;
  for (const Layout& layout : layouts) {
    // Cells and names depend on the layout, so each try builds them afresh. The widths start at 3,
    // the length of a heading such as 1.2, and the name column at 7, the length of "Student".
    names.clear();
    cells.clear();
    widths.assign(topics.size(), 3);
    name_width = 7;
    for (const StudentRecord& s : students) {
      std::vector<std::string> row;
      for (size_t i = 0; i < topics.size(); ++i) {
        row.push_back(!s.unreadable.empty() ? "?" : topic_cell(s.state.of(topics[i].program), utf8, layout.compact));
        widths[i] = std::max(widths[i], width_of(row.back()));
      }
      std::string name = printable(s.name);
      if (layout.cut_names && width_of(name) > kNameCut) {
        std::u32string points = platform::code_points(name);
        name.clear();
        // Nine characters and the "~" make the ten allowed. The width test above ensures that
        // there are enough code points to copy.
        for (size_t k = 0; k + 1 < kNameCut; ++k) platform::append_utf8(name, points[k]);
        name += "~";
      }
      name_width = std::max(name_width, width_of(name));
      names.push_back(std::move(name));
      cells.push_back(std::move(row));
    }
    // Each topic costs its column and one gap. With names of 10, cells of 6 and gaps of 1, n
    // topics need 10 + 7n columns, so ten topics take exactly 80; a longer course could exceed the
    // width even in the last layout.
    size_t total = name_width + layout.gap * topics.size();
    for (size_t w : widths) total += w;
    gap = layout.gap;
    compact = layout.compact;
    // After the loop, names, cells, widths and gap belong to the layout that fitted, or to the
    // last one tried, and the lines below are printed from them.
    if (total <= 80) break;
  }
  auto line = [&](const std::string& name, const std::vector<std::string>& row) {
    std::string out = pad(name, name_width + gap);
    for (size_t i = 0; i < row.size(); ++i) out += i + 1 < row.size() ? pad(row[i], widths[i] + gap) : row[i];
    return out + "\n";
  };
  std::string out = line("Student", header);
  for (size_t k = 0; k < students.size(); ++k) out += line(names[k], cells[k]);
  if (students.empty()) out += "(no students yet)\n";
  const std::string dot = utf8 ? "\u00b7" : "-";
  out += "\nL2 s5: at level 2, problem set 5     done: level 3 mastered     " + dot + ": not started\n"
         "L2 int: interrupted at level 2       L1 s2*: mastered before, practised again\n"
         "?: unreadable                        tutor report --long: every detail\n";
  if (compact) out += "Shortened to fit: L2s5 is L2 s5, L2int is L2 int, L2s3k: set 3000 or more\n";
  return out;
}

std::string class_table(const std::vector<StudentRecord>& students, bool utf8) {
  // The heading is spaced by hand to the widths used below: 12, 7, 35, then 15 for the bar, a
  // blank and the level, 8 for the count and 2 blanks. A change to one needs the other.
  std::string out = "Student     Topic  State                              Level          Problems  Last session\n";
  for (const StudentRecord& s : students) {
    if (!s.unreadable.empty()) {
      out += pad(printable(s.name), 12) + "unreadable: " + printable(s.unreadable) + "\n";
      continue;
    }
    bool first = true;
    for (const TopicEntry& t : course_topics()) {
      TopicProgress p = s.state.of(t.program);
      std::string state = describe(p);
      if (p.best_level >= 4 && p.status != TopicStatus::finished) state += ", mastered before";
      out += pad(first ? printable(s.name) : "", 12) + pad(topic_number(t), 7) + pad(state, 35) + level_bar(p.best_level, utf8) +
             " " + pad(level_text(p.best_level), 11) + format("%8d", p.problems) + "  " + when_text(p.last_session) +
             "\n";
      first = false;
    }
  }
  if (students.empty()) out += "(no students yet)\n";
  return out;
}

std::string class_csv(const std::vector<StudentRecord>& students) {
  std::string out = std::string("student,topic,program,state,level,set,level_reached,problems,sessions,last_session") + kCrlf;
  for (const StudentRecord& s : students) {
    for (const TopicEntry& t : course_topics()) {
      TopicProgress p = s.state.of(t.program);
      bool running = p.status == TopicStatus::in_progress;
      // An unreadable student still gets a row for each topic, with empty fields where numbers
      // would stand, so that no zero is mistaken for a result. The date is empty too, because the
      // default state has no session. The set is given only for a topic in progress.
      const bool unreadable = !s.unreadable.empty();
      out += csv_field(printable(s.name)) + "," + topic_number(t) + "," + t.program + "," +
             (unreadable ? "unreadable" : status_word(p.status)) + "," +
             (unreadable || p.status == TopicStatus::not_started ? "" : std::to_string(p.level)) + "," +
             (running && !unreadable ? std::to_string(p.set_number) : "") + "," +
             (unreadable ? "" : std::to_string(p.best_level)) + "," + (unreadable ? "" : std::to_string(p.problems)) +
             "," + (unreadable ? "" : std::to_string(p.sessions)) + "," + iso_time(p.last_session) + kCrlf;
    }
  }
  return out;
}

std::string student_history(const StudentRecord& student, bool utf8) {
  std::string out = "Sessions of " + printable(student.name) + "\n\n";
  if (!student.unreadable.empty()) return out + "unreadable: " + printable(student.unreadable) + "\n";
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

// An unreadable student has an empty history and so yields the heading alone. Unlike in class_csv,
// level and set are filled in whatever the state.
std::string student_history_csv(const StudentRecord& student) {
  std::string out = std::string("student,when,topic,program,start_level,start_set,saved,state,level,set,problems") + kCrlf;
  for (const SessionEntry& e : student.state.history) {
    const TopicEntry* t = find_topic(e.program);
    out += csv_field(printable(student.name)) + "," + iso_time(e.when) + "," + topic_number(*t) + "," + e.program + "," +
           std::to_string(e.start_level) + "," + std::to_string(e.start_set) + "," + (e.saved ? "yes" : "no") + "," +
           status_word(e.after.status) + "," + std::to_string(e.after.level) + "," +
           std::to_string(e.after.set_number) + "," + std::to_string(e.after.problems) + kCrlf;
  }
  return out;
}
