// The mistakes behind the wrong answers, from the students' "answers" files: per topic, the
// mistakes a class makes most and who makes them; for one student, their mistakes with an
// example each; and the one line the menu shows a student after a topic.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/answers_file.h"
#include "menu/catalogue.h"
#include "menu/class_folder.h"
#include "menu/report.h"

struct NamedAnswers {
  std::string student;  // as the folder spells it
  StudentAnswers answers;
};

// Every listed student's answers (the students of `report`, in its order). What cannot be read
// is added to `problems`, one a line.
std::vector<NamedAnswers> read_class_answers(const ClassFolder& c, const std::vector<StudentRecord>& students,
                                             std::vector<std::string>& problems);
// What a student's answers files said of themselves (unreadable, damaged lines, cut), for
// standard error.
std::vector<std::string> answer_problems(const std::string& student, const StudentAnswers& a);

struct MistakeTally {
  std::string key;  // "" when the program named none
  int count = 0;
  std::vector<std::pair<std::string, int>> students;  // who made it, most first
  AnswerLine example;                                  // the latest answer with it
  long latest = 0;  // of equal times, which was made last: the answers' (or students') order
};

struct TopicTally {
  TopicEntry topic;
  int answers = 0;
  int wrong = 0;
  std::vector<MistakeTally> mistakes;  // most first; of equals, the one made last first
};

// The tallies of the topics with answers, in course order; of students who made a mistake equally
// often, the one who comes first in `students` comes first.
std::vector<TopicTally> tally_mistakes(const std::vector<NamedAnswers>& students);
// The same in two steps, so that a student's part can be kept while the files stay as they are:
// one student's tallies (in the order of the answers), and the class's from the students'.
std::vector<TopicTally> tally_student(const std::string& student, const StudentAnswers& answers);
std::vector<TopicTally> merge_tallies(const std::vector<const std::vector<TopicTally>*>& students);

// The mistake as a teacher reads it ("a root without its ±"); "(not named)" for none.
std::string mistake_label(const TopicEntry& topic, const std::string& key);

// `utf8`: the terminal shows Unicode; else ± √ ² and lines are written in ASCII.
std::string class_mistakes_text(const std::vector<TopicTally>& tallies, bool utf8);
std::string class_mistakes_csv(const std::vector<TopicTally>& tallies);
std::string student_mistakes_text(const std::string& student, const std::vector<TopicTally>& tallies, bool utf8);
std::string student_mistakes_csv(const std::string& student, const std::vector<TopicTally>& tallies);

// The menu's line after a topic, from the answers the session added: the mistake made most,
// or praise when every answer was right; nothing when no answer of the topic was added.
std::optional<std::string> session_mistake_line(const TopicEntry& topic, const StudentAnswers& added);
