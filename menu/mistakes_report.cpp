/*
 * Counts wrong answers by topic and mistake, then writes the counts as text, CSV or one sentence.
 * Answers go through tally_student one student at a time, and merge_tallies adds the results up
 * and does all the sorting. The writers only walk the lists in the order they get, so tallies
 * straight from tally_student would print unsorted. Topics are held in slots numbered as in
 * course_topics(), which is how course order survives without a sort.
 */
#include "menu/mistakes_report.h"

#include <algorithm>

#include "menu/names.h"
#include "shell/arith.h"
#include "topics/mistake_tables.h"

namespace {

// Ends the CSV rows; the text reports use a bare "\n".
constexpr const char* kCrlf = "\r\n";
constexpr size_t kMenuLineWidth = 76;  // the menu's message window

size_t width_of(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é", two bytes long,
  // counts as 1. This counts code points, not screen columns.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
std::string pad(const std::string& s, size_t width) {
  size_t w = width_of(s);
  // Text that fills or overruns its column still gets one space, so it never runs into the next
  // column; that row just shifts right.
  return w >= width ? s + " " : s + std::string(width - w, ' ');
}

// For a terminal that cannot show Unicode: the glyphs of the programs' texts in ASCII.
std::string shown(const std::string& s, bool utf8) {
  if (utf8) return s;
  static const std::pair<const char*, const char*> kStandIns[] = {
      {"\u00b1", "+/-"}, {"\u221a", "sqrt"}, {"\u00b2", "^2"}, {"\u2502", "|"}, {"\u2500", "-"}, {"\u00b7", "*"}};
  std::string out = s;
  // The search goes on behind the text just put in, so a replacement is never searched again.
  // Replacing can widen the text ("±" is 1 wide, "+/-" is 3), so callers run this before pad.
  for (const auto& [glyph, ascii] : kStandIns)
    for (size_t at = out.find(glyph); at != std::string::npos; at = out.find(glyph, at + std::string(ascii).size()))
      out.replace(at, std::string(glyph).size(), ascii);
  return out;
}

std::string topic_number(const TopicEntry& t) { return format("%d.%d", t.chapter, t.section); }

// Relies on m.students being sorted already, most first. With five students and `most` 3 it gives
// "A 4, B 2, C 1, 2 more"; passing the list's own size names everyone.
std::string who(const MistakeTally& m, size_t most) {
  std::string out;
  for (size_t k = 0; k < m.students.size() && k < most; ++k)
    out += (k ? ", " : "") + printable(m.students[k].first) + " " + std::to_string(m.students[k].second);
  if (m.students.size() > most) out += format(", %zu more", m.students.size() - most);
  return out;
}

std::string example_text(const AnswerLine& a) {
  return printable(a.problem_text) + format(" (level %d, set %d, problem %d)", a.level, a.set_number, a.problem);
}

// Per cent rounded to the nearest, halves up, in whole numbers: 2 of 3 is 403 / 6 = 67, and 1 of 8
// is 208 / 16 = 13. The long long factor keeps the product from overflowing an int. Each share is
// rounded alone, so a topic's shares need not add up to 100.
int share(int count, int of) { return of > 0 ? static_cast<int>((200LL * count + of) / (2LL * of)) : 0; }

}  // namespace

std::vector<NamedAnswers> read_class_answers(const ClassFolder& c, const std::vector<StudentRecord>& students,
                                             std::vector<std::string>& problems) {
  std::vector<NamedAnswers> out;
  for (const StudentRecord& s : students) {
    // Every student gets an entry, with no answers if the folder does not open, so the result
    // matches `students` position by position.
    NamedAnswers named{s.name, {}};
    std::string error;
    bool missing = false;
    std::optional<platform::Folder> folder = c.students().open_folder(s.name, &error, &missing);
    if (folder) named.answers = read_answers(*folder);
    // A folder that cannot be opened is named by the class report already.
    for (const std::string& p : answer_problems(s.name, named.answers)) problems.push_back(p);
    out.push_back(std::move(named));
  }
  return out;
}

std::vector<std::string> answer_problems(const std::string& student, const StudentAnswers& a) {
  std::vector<std::string> out;
  for (const std::string& e : a.errors) out.push_back("cannot read " + e);
  if (a.damaged > 0)
    out.push_back(format("%s's answers: %d %s that %s no answer skipped", printable(student).c_str(), a.damaged,
                         a.damaged == 1 ? "line" : "lines", a.damaged == 1 ? "is" : "are"));
  if (a.cut) out.push_back(printable(student) + "'s answers: a file too large, only its latest answers read");
  return out;
}

std::string mistake_label(const TopicEntry& topic, const std::string& key) {
  // Answered before the table is asked, so an unnamed mistake never reaches mistake_text.
  if (key.empty()) return "(not named)";
  // A key no table knows comes from a file: shown as it may be printed.
  return printable(std::string(mistake_text(topic.program, key)));
}

// Mistakes come out in the order they were first made, and each holds exactly one student with
// their count. Sorting waits for merge_tallies.
std::vector<TopicTally> tally_student(const std::string& student, const StudentAnswers& answers) {
  const std::vector<TopicEntry>& topics = course_topics();
  // One slot for each course topic; the same index t serves topics, tallies and examples.
  std::vector<TopicTally> tallies(topics.size());
  for (size_t t = 0; t < topics.size(); ++t) tallies[t].topic = topics[t];
  // Numbers the wrong answers of known topics from 1 across all topics, so a higher number means
  // later in the files.
  long seen = 0;
  size_t t = 0;  // the topic of the last answer: answers of one topic come together
  std::vector<std::vector<const AnswerLine*>> examples(topics.size());  // copied once, at the end
  for (const AnswerLine& a : answers.answers) {
    // The range test must come first: after an unknown topic t is left at topics.size(), where
    // there is nothing to index.
    if (t >= topics.size() || topics[t].chapter != a.chapter || topics[t].section != a.section) {
      t = 0;
      while (t < topics.size() && (topics[t].chapter != a.chapter || topics[t].section != a.section)) ++t;
      if (t == topics.size()) continue;  // a topic this tutor does not know
    }
    // Reached only for known topics; an answer of an unknown one counts neither here nor as wrong.
    ++tallies[t].answers;
    if (a.right()) continue;
    ++tallies[t].wrong;
    // A topic has a dozen mistakes: a short list is quicker than a map.
    std::vector<MistakeTally>& list = tallies[t].mistakes;
    auto m = std::find_if(list.begin(), list.end(), [&](const MistakeTally& x) { return x.key == a.mistake; });
    if (m == list.end()) {
      // insert may move the list's storage, so m is taken anew from its result and stays good for
      // the lines below.
      m = list.insert(list.end(), MistakeTally{});
      m->key = a.mistake;
      m->students = {{student, 0}};
      // Grows in step with the mistakes list, so a mistake has the same index in both.
      examples[t].push_back(nullptr);
    }
    ++m->count;
    ++m->students[0].second;
    // Points into `answers`, which does not change during the call. Each later answer overwrites
    // the pointer, which saves copying an AnswerLine for every wrong answer.
    examples[t][static_cast<size_t>(m - list.begin())] = &a;  // files are oldest first: the latest
    m->latest = ++seen;
  }
  std::vector<TopicTally> out;
  for (size_t k = 0; k < tallies.size(); ++k) {
    if (tallies[k].answers == 0) continue;
    // No pointer is null here: each was set in the same pass that added its mistake. The copy has
    // to come before the tally is moved out below.
    for (size_t n = 0; n < tallies[k].mistakes.size(); ++n) tallies[k].mistakes[n].example = *examples[k][n];
    out.push_back(std::move(tallies[k]));
  }
  return out;
}

// Takes pointers so that kept tallies need not be copied; none may be null. The order of
// `students` matters, as it settles ties.
std::vector<TopicTally> merge_tallies(const std::vector<const std::vector<TopicTally>*>& students) {
  const std::vector<TopicEntry>& topics = course_topics();
  std::vector<TopicTally> merged(topics.size());
  for (size_t t = 0; t < topics.size(); ++t) merged[t].topic = topics[t];
  // Here `who` is the student's position in the list, not the function above.
  for (size_t who = 0; who < students.size(); ++who) {
    for (const TopicTally& one : *students[who]) {
      size_t t = 0;
      while (t < topics.size() && std::string_view(topics[t].program) != one.topic.program) ++t;
      if (t == topics.size()) continue;
      TopicTally& into = merged[t];
      into.answers += one.answers;
      into.wrong += one.wrong;
      for (const MistakeTally& m : one.mistakes) {
        auto same = std::find_if(into.mistakes.begin(), into.mistakes.end(),
                                 [&](const MistakeTally& x) { return x.key == m.key; });
        // Of equal times, made later: a later student's, or later in one student's answers.
        const long latest = (static_cast<long>(who) << 32) + m.latest;
        if (same == into.mistakes.end()) {
          into.mistakes.push_back(m);
          // The copied tally still holds the student's own counter, which cannot be compared
          // between students, so the combined number replaces it.
          into.mistakes.back().latest = latest;
          continue;
        }
        same->count += m.count;
        // Appended in the order of `students`; the stable sort below keeps that order among equal
        // counts.
        same->students.insert(same->students.end(), m.students.begin(), m.students.end());
        // With >= a later student wins at equal times, in agreement with `latest`. Example and
        // `latest` change together, so they always describe the same answer.
        if (m.example.when >= same->example.when) {  // the example made last
          same->example = m.example;
          same->latest = latest;
        }
      }
    }
  }
  std::vector<TopicTally> out;
  for (TopicTally& t : merged) {
    // Drops topics nobody answered. A topic with only right answers stays, with an empty mistakes
    // list, and the writers handle that case.
    if (t.answers == 0) continue;
    for (MistakeTally& m : t.mistakes)  // who made it most first; of equals, in the students' order
      std::stable_sort(m.students.begin(), m.students.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Sorted only now because the counts are final only after the last student. A mistake made 5
    // times comes before one made 3 times, however recent; time decides only between equal counts.
    std::stable_sort(t.mistakes.begin(), t.mistakes.end(), [](const MistakeTally& a, const MistakeTally& b) {
      if (a.count != b.count) return a.count > b.count;
      if (a.example.when != b.example.when) return a.example.when > b.example.when;
      return a.latest > b.latest;
    });
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<TopicTally> tally_mistakes(const std::vector<NamedAnswers>& students) {
  std::vector<std::vector<TopicTally>> each;
  each.reserve(students.size());
  for (const NamedAnswers& s : students) each.push_back(tally_student(s.student, s.answers));
  std::vector<const std::vector<TopicTally>*> all;
  // Pointers are taken only once `each` is full, since growing it could move its elements.
  for (const std::vector<TopicTally>& t : each) all.push_back(&t);
  return merge_tallies(all);
}

std::string class_mistakes_text(const std::vector<TopicTally>& tallies, bool utf8) {
  std::string out = "Mistakes of the class, from every answer kept (tutor report --mistakes NAME: one student)\n";
  for (const TopicTally& t : tallies) {
    out += "\n" + topic_number(t.topic) + "  " + t.topic.title + "\n";
    out += format("     %d wrong of %d %s\n", t.wrong, t.answers, t.answers == 1 ? "answer" : "answers");
    // With no wrong answers the topic ends after its count line, without an empty table.
    if (t.mistakes.empty()) continue;
    // The headings match the row format: "Times" stands over %5d, and "Share" over four digits and
    // the per cent sign.
    out += "     Times  Share  " + pad("Mistake", kMistakeTextMax + 2) + "Made most by\n";
    for (const MistakeTally& m : t.mistakes)
      out += format("     %5d  %4d%%  ", m.count, share(m.count, t.wrong)) +
             pad(shown(mistake_label(t.topic, m.key), utf8), kMistakeTextMax + 2) + who(m, 3) + "\n";
  }
  if (tallies.empty()) out += "\n(no answers kept yet)\n";
  return out;
}

// One row for each mistake, so a topic without mistakes has no row. wrong_answers and answers are
// the topic's totals, repeated on each of its rows, and must not be summed over them.
std::string class_mistakes_csv(const std::vector<TopicTally>& tallies) {
  std::string out = std::string("topic,program,mistake,description,count,share,wrong_answers,answers,students") + kCrlf;
  for (const TopicTally& t : tallies)
    for (const MistakeTally& m : t.mistakes)
      out += topic_number(t.topic) + "," + t.topic.program + "," + csv_field(printable(m.key)) + "," +
             csv_field(mistake_label(t.topic, m.key)) + "," + std::to_string(m.count) + "," +
             std::to_string(share(m.count, t.wrong)) + "," + std::to_string(t.wrong) + "," +
             std::to_string(t.answers) + "," + csv_field(who(m, m.students.size())) + kCrlf;
  return out;
}

std::string student_mistakes_text(const std::string& student, const std::vector<TopicTally>& tallies, bool utf8) {
  std::string out = "Mistakes of " + printable(student) + ", from every answer kept\n";
  for (const TopicTally& t : tallies) {
    out += "\n" + topic_number(t.topic) + "  " + t.topic.title + "\n";
    // The topic is still listed, so the reader sees it was practised: "no wrong answer of 12".
    if (t.mistakes.empty()) {
      out += format("     no wrong answer of %d\n", t.answers);
      continue;
    }
    out += format("     %d wrong of %d %s\n", t.wrong, t.answers, t.answers == 1 ? "answer" : "answers");
    out += "     Times  " + pad("Mistake", kMistakeTextMax + 2) + "Example (the latest)\n";
    for (const MistakeTally& m : t.mistakes)
      out += format("     %5d  ", m.count) + pad(shown(mistake_label(t.topic, m.key), utf8), kMistakeTextMax + 2) +
             shown(example_text(m.example), utf8) + "\n";
  }
  if (tallies.empty()) out += "\n(no answers kept yet)\n";
  return out;
}

// The student column comes from the argument, not from the tallies, so these must be that one
// student's.
std::string student_mistakes_csv(const std::string& student, const std::vector<TopicTally>& tallies) {
  std::string out = std::string("student,topic,program,mistake,description,count,wrong_answers,answers,example,"
                                "example_time,example_level,example_set,example_problem") +
                    kCrlf;
  for (const TopicTally& t : tallies)
    for (const MistakeTally& m : t.mistakes)
      out += csv_field(printable(student)) + "," + topic_number(t.topic) + "," + t.topic.program + "," +
             csv_field(printable(m.key)) + "," +
             csv_field(mistake_label(t.topic, m.key)) + "," + std::to_string(m.count) + "," +
             std::to_string(t.wrong) + "," + std::to_string(t.answers) + "," + csv_field(printable(m.example.problem_text)) +
             "," + iso_local_time(m.example.when) + "," + std::to_string(m.example.level) + "," +
             std::to_string(m.example.set_number) + "," + std::to_string(m.example.problem) + kCrlf;
  return out;
}

std::optional<std::string> session_mistake_line(const TopicEntry& topic, const StudentAnswers& added) {
  // The name is left empty because no student is named in the line.
  std::vector<NamedAnswers> one{{"", added}};
  std::vector<TopicTally> tallies = tally_mistakes(one);
  auto t = std::find_if(tallies.begin(), tallies.end(),
                        [&](const TopicTally& x) { return std::string_view(x.topic.program) == topic.program; });
  if (t == tallies.end()) return std::nullopt;
  if (t->wrong == 0) return std::string("Not one wrong answer this time. Excellent work!");
  // The mistake made most; of equals, the one made last (tally_mistakes orders them so).
  const MistakeTally* most = nullptr;
  // The list is sorted, so the first mistake with a key is the one wanted. If an unnamed mistake
  // was made 3 times and a named one 2 times, the named one is taken.
  for (const MistakeTally& m : t->mistakes)
    if (!m.key.empty()) {
      most = &m;
      break;
    }
  // There were wrong answers but none has a named mistake, so there is neither praise nor a
  // warning to give.
  if (!most) return std::nullopt;
  const std::string watch = "Watch out for: " + mistake_label(topic, most->key);
  // With a single wrong answer the count would only say 1 of 1.
  if (t->wrong == 1) return watch + ".";
  std::string line = watch + format(" (%d of your %d wrong answers).", most->count, t->wrong);
  // Too wide for the window: the total is dropped to shorten the ending, while the mistake itself
  // stays whole.
  if (width_of(line) > kMenuLineWidth) line = watch + format(" (%d times).", most->count);
  return line;
}
