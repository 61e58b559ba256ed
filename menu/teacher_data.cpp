#include "menu/teacher_data.h"

#include <nlohmann/json.hpp>

#include "menu/mistakes_report.h"
#include "menu/report.h"
#include "shell/arith.h"

namespace {

using nlohmann::json;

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
json grid_row(const StudentRecord& s, const StudentAnswers& answers) {
  json row = {{"name", s.name}};
  if (!s.unreadable.empty()) {
    row["unreadable"] = s.unreadable;
    return row;
  }
  const std::vector<TopicEntry>& topics = course_topics();
  std::vector<int> given(topics.size()), wrong(topics.size());
  for (const AnswerLine& a : answers.answers)
    for (size_t t = 0; t < topics.size(); ++t)
      if (topics[t].chapter == a.chapter && topics[t].section == a.section) {
        ++given[t];
        wrong[t] += !a.right();
        break;
      }
  json cells = json::object();
  for (size_t t = 0; t < topics.size(); ++t) {
    json cell = progress(s.state.of(topics[t].program));
    cell["answers"] = given[t];
    cell["wrong"] = wrong[t];
    cells[topics[t].program] = std::move(cell);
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
        json who = json::array();
        for (const auto& [name, count] : m.students) who.push_back({{"name", name}, {"count", count}});
        entry["students"] = std::move(who);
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

std::string class_json(const ClassFolder& c) {
  ClassReport report = read_class(c);
  std::vector<std::string> problems = report.problems;
  std::vector<NamedAnswers> answers = read_class_answers(c, report.students, problems);
  json students = json::array();
  for (size_t k = 0; k < report.students.size(); ++k) students.push_back(grid_row(report.students[k], answers[k].answers));
  json out = {{"topics", topics_list()},
              {"students", std::move(students)},
              {"mistakes", mistakes_list(tally_mistakes(answers), true)},
              {"problems", problems}};
  return out.dump(-1, ' ', false, json::error_handler_t::replace);  // a name that is no UTF-8 must not stop the page
}

std::string student_json(const ClassFolder& c, const std::string& name) {
  StudentRecord s = read_student(c, name);
  std::vector<std::string> problems;
  if (!s.unreadable.empty()) problems.push_back("cannot read " + s.unreadable);
  if (!s.damage.empty()) problems.push_back(s.damage);
  std::vector<NamedAnswers> answers = read_class_answers(c, {s}, problems);
  json out = grid_row(s, answers[0].answers);
  json sessions = json::array();
  for (const SessionEntry& e : s.state.history) {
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
  out["mistakes"] = mistakes_list(tally_mistakes(answers), false);
  out["problems"] = problems;
  return out.dump(-1, ' ', false, json::error_handler_t::replace);  // a name that is no UTF-8 must not stop the page
}
