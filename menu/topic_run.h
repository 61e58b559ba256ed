// One run of a topic program for a student: the program started in the student's folder with
// the name, level and set number as three separate arguments (never through a shell), and the
// student's place judged from what it left. The state file names the run before it starts, so
// a menu stopped while the program runs judges it on its next start; a session run outside the
// menu (the program started by hand in the folder) is taken over the same way.
#pragma once

#include <optional>
#include <string>

#include "menu/catalogue.h"
#include "menu/progress.h"
#include "menu/student_files.h"

struct PlayOutcome {
  RunVerdict verdict;
  std::optional<std::string> error;  // the run could not happen or its result could not be kept
  bool ran = false;                  // the program was started
  std::string program_said;          // what it wrote on its error output (UTF-8, cut short)
  bool stop_requested = false;       // the menu was asked to stop (hangup, SIGTERM) meanwhile
};

// Runs the program in the foreground of the current terminal and waits for it; `state` is the
// student's state, updated and written.
PlayOutcome play_topic(const InstalledTopic& topic, const std::string& name, const platform::Folder& folder,
                       StudentState& state);

// Judges a run that a stopped menu left pending, or a session run outside the menu (a "rec"
// newer than the state file), if any. Returns the message for the student.
std::optional<std::string> settle_earlier_run(const std::string& name, const platform::Folder& folder,
                                              StudentState& state);

// Starts `argv` in `folder` and waits for it; how it ended, as RunResult words. Interrupt and quit
// signals of the terminal are the program's while it runs. Its error output goes to `said`
// (at most a few KiB) when given, else to the menu's.
struct ChildEnd {
  bool started = false;
  int exit_status = -1;  // -1: killed by a signal
  int signal = 0;
  bool stop_requested = false;
  std::string error;
  std::string said;
};
ChildEnd run_child(const std::vector<std::string>& argv, const platform::Folder& folder, bool keep_error_output = false);
