/*
 * Turns what one run of a topic's program left behind into the student's new place. judge_run
 * starts from a copy of the old place: a student who quit goes on from the saved level and set, a
 * session that ended becomes finished or interrupted, and anything else returns the old place with
 * a message. next_arguments gives the start of the next run and also the baseline from which new
 * problems are counted.
 */
#include "menu/progress.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>

#include "shell/arith.h"

namespace {

// The whole of `text` as whitespace-separated words.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A whole number in 1..limit, and nothing else.
std::optional<int> number(const std::string& w, int limit = 32767) {
  // Five digits at most reach stoi, so it cannot overflow; "40000" passes this line and fails the
  // limit below.
  if (w.empty() || w.size() > 5 || w.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int v = std::stoi(w);
  if (v < 0 || v > limit) return std::nullopt;
  return v;
}

// "topic C.S, N problems, level L" of this topic: N and L.
struct RecordLine {
  int problems;
  int level;
};
// Searches from the end, so the last line that fits the topic counts. sscanf does not count %n, so
// 4 means that the four numbers were read.
std::optional<RecordLine> last_record_line(const TopicEntry& topic, const std::vector<std::string>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    int c = 0, s = 0, n = 0, l = 0, used = 0;
    if (std::sscanf(it->c_str(), "topic %d.%d, %d problems, level %d%n", &c, &s, &n, &l, &used) == 4 &&
        c == topic.chapter && s == topic.section && n >= 0 && l >= 1)
      return RecordLine{n, l};
  }
  return std::nullopt;
}

// A count plus more, held at the largest int: a hand-edited state file may hold any number.
int added(int count, long long more) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + more, 0, INT_MAX));
}

std::string topic_label(const TopicEntry& t) { return format("topic %d.%d", t.chapter, t.section); }

}  // namespace

NextArguments next_arguments(const TopicProgress& p) {
  if (p.status == TopicStatus::in_progress) return {p.level, p.set_number};
  return {1, 1};  // a new student, or a session that ended: the program starts the topic over
}

RunVerdict judge_run(const TopicEntry& topic, const std::string& given_name, const TopicProgress& before,
                     const RunResult& run, std::time_t now) {
  // `saved` stays false and the progress equal to `before` until "rec" has been accepted; the
  // early returns rely on it.
  RunVerdict verdict{before, false, ""};
  const NextArguments kept = next_arguments(before);
  auto unchanged = [&](const std::string& why) {
    verdict.message = format("%s %s. Your place is kept: level %d, problem set %d.", topic.program, why.c_str(),
                             kept.level, kept.set_number);
    return verdict;
  };
  if (!run.rec)
    return unchanged(run.exited_normally ? "saved nothing" : "stopped without saving (" + run.exit_description + ")");

  std::vector<std::string> w = words(*run.rec);
  std::optional<RecordLine> record = last_record_line(topic, run.record);
  TopicProgress& after = verdict.progress;
  // An empty optional compares below a number and unequal to it, so an unreadable word fails the
  // test and the dereferences below have values. "2 5 1 3" for topic 1.3 means level 2, set 5.
  if (w.size() == 4 && number(w[0], 3) >= 1 && number(w[1]) >= 1 && number(w[2]) == topic.chapter &&
      number(w[3]) == topic.section) {
    // The student quit: go on from the level and set reached.
    after.status = TopicStatus::in_progress;
    after.level = *number(w[0]);
    after.set_number = *number(w[1]);
    // Every problem ever done: this session's on top of the earlier ones.
    after.problems = added(before.problems, std::max(0, record ? record->problems - (kept.set_number - 1) * 3
                                                               : (after.set_number - kept.set_number) * 3));
    after.best_level = std::max(before.best_level, after.level);
    verdict.message = format("Saved: %s goes on at level %d, problem set %d.", topic_label(topic).c_str(),
                             after.level, after.set_number);
  } else if ((w.size() == 4 || (w.size() == 5 && w[0] == given_name)) &&
             w[w.size() - 4] == "1" && w[w.size() - 3] == "1" && w[w.size() - 2] == "0" && w[w.size() - 1] == "0") {
    // The session is over; "record" says how far it got.
    if (!record) return unchanged("ended without writing its line to \"record\"");
    // A recorded level 4 means level 3 mastered: the stored level is held at 3, while best_level
    // keeps the 4.
    after.level = std::min(record->level, 3);
    after.set_number = 1;
    after.problems = added(before.problems, std::max(0, record->problems - (kept.set_number - 1) * 3));
    after.best_level = std::max(before.best_level, record->level);
    if (record->level >= 4) {
      after.status = TopicStatus::finished;
      verdict.message = format("Well done: %s is finished. Choosing it again starts it over.", topic_label(topic).c_str());
    } else {
      after.status = TopicStatus::interrupted;
      verdict.message = format("%s was interrupted at level %d; it starts over next time.", topic_label(topic).c_str(),
                               after.level);
    }
  } else {
    return unchanged("left an unreadable \"rec\"");
  }
  // Reached by the two accepted outcomes; a run that saved nothing is not counted as a session.
  after.sessions = added(before.sessions, 1);
  after.last_session = now;
  verdict.saved = true;
  if (!run.exited_normally) verdict.message += " (The program reported a problem: " + run.exit_description + ".)";
  return verdict;
}

std::string describe(const TopicProgress& p) {
  switch (p.status) {
    case TopicStatus::not_started: return "not started";
    case TopicStatus::in_progress: return format("in progress at level %d (set %d)", p.level, p.set_number);
    case TopicStatus::finished: return "finished at level 3";
    case TopicStatus::interrupted: return format("interrupted at level %d", p.level);
  }
  return "";
}

const char* status_word(TopicStatus s) {
  switch (s) {
    case TopicStatus::not_started: return "not-started";
    case TopicStatus::in_progress: return "in-progress";
    case TopicStatus::finished: return "finished";
    case TopicStatus::interrupted: return "interrupted";
  }
  return "";
}

// Compares with status_word, so both directions share one spelling; an unknown word gives nothing.
std::optional<TopicStatus> status_from_word(const std::string& word) {
  for (TopicStatus s : {TopicStatus::not_started, TopicStatus::in_progress, TopicStatus::finished,
                        TopicStatus::interrupted})
    if (word == status_word(s)) return s;
  return std::nullopt;
}
