// One line of "answers", the file in a student's folder that keeps every answer: written by the
// programs, read by the menu, the report and the teacher's page. Tab-separated fields in a
// fixed order (kAnswersHeader, also the file's first line), one answer a line; no field holds
// a tab or a line end, so a spreadsheet and a program split it the same way. Fields a later
// version may add come after these, and readers ignore them.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kAnswersHeader =
    "time\ttopic\tlevel\tset\tproblem\ttry\tproblem_text\tchosen\tcorrect\tmistake\tseconds";

struct AnswerLine {
  std::time_t when = 0;   // written as local time in ISO 8601 with its offset
  int utc_offset = 0;     // seconds east of UTC, as read back
  int chapter = 0, section = 0;  // the topic: "5.3"
  int level = 1;
  int set_number = 1;
  int problem = 1;      // 1..3
  int attempt = 1;      // the try, 1 or 2
  std::string problem_text;  // the problem as shown, UTF-8, one line
  int chosen = 1;       // positions 1..5, as the choices stand on the screen
  int correct = 1;
  std::string mistake;  // the key of the chosen choice's mistake; empty when right
  int seconds = 0;      // from the choice window opening to Enter

  bool right() const { return chosen == correct; }
  bool operator==(const AnswerLine&) const = default;
};

// The line without its line end. Tabs and line ends in the texts become blanks.
std::string format_answer_line(const AnswerLine& a);
// A line (without its line end, a trailing CR allowed) read back; nothing when it is not an
// answer line (the header, a damaged line).
std::optional<AnswerLine> parse_answer_line(std::string_view line);

// "2026-12-22T09:30:00+01:00" in the local time zone; and back, with the offset it names.
std::string iso_local_time(std::time_t t);
std::optional<std::time_t> parse_iso_time(std::string_view text, int* utc_offset = nullptr);

// Problem lines as the screen shows them (code page 437) as one line of UTF-8: blanks run
// together, lines joined by "; ".
std::string problem_in_short(const std::vector<std::string>& lines);
