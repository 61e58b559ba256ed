// A student's place in each topic, and how one run of a program moves it: what the program left
// in "rec" and "record" decides, and anything the menu cannot trust leaves the place as it was.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "menu/catalogue.h"

enum class TopicStatus { not_started, in_progress, finished, interrupted };

struct TopicProgress {
  TopicStatus status = TopicStatus::not_started;
  int level = 1;         // in progress: the level to go on at; finished or interrupted: where it ended
  int set_number = 1;    // in progress: the set to go on with
  int best_level = 0;    // the highest level reached in any session (4: level 3 mastered)
  int problems = 0;      // every problem ever done in the topic, over all its sessions
  int sessions = 0;      // sessions that saved
  std::time_t last_session = 0;
  bool operator==(const TopicProgress&) const = default;
};

// The two arguments after the name for the next run of the topic.
struct NextArguments {
  int level;
  int set_number;
  bool operator==(const NextArguments&) const = default;
};
NextArguments next_arguments(const TopicProgress& p);

// What one run left behind.
struct RunResult {
  std::optional<std::string> rec;    // "rec" after the run; nothing if the program wrote none
  std::vector<std::string> record;   // the lines it added to "record"
  std::string exit_description;      // how it ended, e.g. "exit status 1", "killed by signal 9"
  bool exited_normally = true;       // exit status 0
};

struct RunVerdict {
  TopicProgress progress;  // the place from now on
  bool saved = false;      // false: the place stayed as it was before the run
  std::string message;     // for the student (code page 437 safe: plain ASCII)
};

// `given_name` is the name the program was started with.
RunVerdict judge_run(const TopicEntry& topic, const std::string& given_name, const TopicProgress& before,
                     const RunResult& run, std::time_t now);

// "not started", "in progress at level 2 (set 5)", "finished at level 3", "interrupted at level 2".
std::string describe(const TopicProgress& p);
const char* status_word(TopicStatus s);  // "not-started", "in-progress", "finished", "interrupted"
std::optional<TopicStatus> status_from_word(const std::string& word);
