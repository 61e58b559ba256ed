/*
 * Reads a student's answer log into memory, oldest lines first, or just the part added since an
 * earlier moment. answers_mark notes which file is current and how long it is; answers_since
 * compares that identity with the files it finds later, so a file renamed in between is still
 * recognised. Both readers pass one StudentAnswers through read_file_from, so answers, damaged
 * lines and errors add up across the two files.
 */
#include "menu/answers_file.h"

#include <algorithm>

#include "shell/answers.h"

namespace {

// The file from byte `from` on, at most its last kAnswersReadLimit bytes, into `into`.
void read_file_from(const platform::Folder& folder, const char* name, off_t from, StudentAnswers& into) {
  std::optional<struct stat> st = folder.entry(name);
  if (!st) return;
  if (!S_ISREG(st->st_mode)) {
    into.errors.push_back(folder.shown(name) + ": " + platform::why_not_plain(st->st_mode));
    return;
  }
  bool cut = false;
  // With the 4 MiB limit, a 5 MiB file read from 0 starts at 1 MiB instead, so the newest answers
  // are the ones kept.
  if (st->st_size - from > static_cast<off_t>(kAnswersReadLimit)) {
    from = st->st_size - static_cast<off_t>(kAnswersReadLimit);
    cut = true;
  }
  platform::FileRead r = folder.read_from(name, from, kAnswersReadLimit);
  if (r.status == platform::FileRead::Status::refused) {
    into.errors.push_back(r.error);
    return;
  }
  std::string_view text = r.text;
  if (cut) {
    // The first line read is a piece of one.
    size_t end = text.find('\n');
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    into.cut = true;
  }
  parse_answers(text, into);
}

}  // namespace

void parse_answers(std::string_view text, StudentAnswers& into) {
  into.answers.reserve(into.answers.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a newline the last piece is still taken as a line, and emptying text ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.starts_with("time\t")) continue;  // the header
    if (std::optional<AnswerLine> a = parse_answer_line(line))
      into.answers.push_back(std::move(*a));
    else
      ++into.damaged;
  }
}

StudentAnswers read_answers(const platform::Folder& student) {
  StudentAnswers out;
  read_file_from(student, kAnswersRotated, 0, out);
  read_file_from(student, kAnswersFile, 0, out);
  return out;
}

AnswersMark answers_mark(const platform::Folder& student) {
  AnswersMark mark;
  if (std::optional<struct stat> st = student.entry(kAnswersFile); st && S_ISREG(st->st_mode)) {
    mark.exists = true;
    mark.dev = st->st_dev;
    mark.ino = st->st_ino;
    mark.size = st->st_size;
  }
  return mark;
}

StudentAnswers answers_since(const platform::Folder& student, const AnswersMark& mark) {
  StudentAnswers out;
  auto same = [&](const char* name) {
    std::optional<struct stat> st = student.entry(name);
    // Device and inode identify a file whatever its name. With no file at marking time nothing
    // matches, and the current file is read from its start.
    return mark.exists && st && st->st_dev == mark.dev && st->st_ino == mark.ino;
  };
  if (same(kAnswersFile)) {
    read_file_from(student, kAnswersFile, mark.size, out);
    return out;
  }
  // Rotated meanwhile: the rest of the old file, now the older one, then the new file.
  if (same(kAnswersRotated)) read_file_from(student, kAnswersRotated, mark.size, out);
  read_file_from(student, kAnswersFile, 0, out);
  return out;
}
