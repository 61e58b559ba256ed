// A student's answers as the programs keep them: "answers.1" (the older ones, after the file
// was rotated) and then "answers", read through the student folder's descriptor like every other
// file there. One reader for the menu, the report and the teacher's page.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/files/folder.h"
#include "shell/answer_line.h"

// A file is read up to this much, from its end: the programs rotate it at 1 MiB.
inline constexpr size_t kAnswersReadLimit = 4u << 20;

struct StudentAnswers {
  std::vector<AnswerLine> answers;  // oldest first
  int damaged = 0;                  // lines that are no answer lines, skipped
  bool cut = false;                 // a file larger than the limit, read from its end only
  std::vector<std::string> errors;  // a file that could not be read, with the reason
};
StudentAnswers read_answers(const platform::Folder& student);

// Where "answers" ends now, so that the answers a run adds can be read afterwards, even when
// the run rotated the file.
struct AnswersMark {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
};
AnswersMark answers_mark(const platform::Folder& student);
StudentAnswers answers_since(const platform::Folder& student, const AnswersMark& mark);

// The lines of a file's text read as answers, into `into`.
void parse_answers(std::string_view text, StudentAnswers& into);
