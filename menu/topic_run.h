// One run of a topic program for a student: the program started in the student's folder with
// the name, level and set number as three separate arguments (never through a shell), and the
// student's place judged from what it left. The state file names the run before it starts, so
// a menu stopped while the program runs judges it on its next start.
#pragma once

#include <optional>
#include <string>

#include "menu/catalogue.h"
#include "menu/progress.h"
#include "menu/student_files.h"

struct PlayOutcome {
  RunVerdict verdict;
  std::optional<std::string> error;  // the run could not happen or its result could not be kept
  bool stop_requested = false;       // the menu was asked to stop (hangup, SIGTERM) meanwhile
};

// Runs the program in the foreground of the current terminal and waits for it; `state` is the
// student's state, updated and written.
PlayOutcome play_topic(const InstalledTopic& topic, const std::string& name, const std::string& folder,
                       StudentState& state);

// Judges a run that a stopped menu left pending, if any. Returns the message for the student.
std::optional<std::string> settle_pending_run(const std::string& name, const std::string& folder, StudentState& state);

// Starts `argv` in `folder` and waits for it; how it ended, as RunResult words. Interrupt and quit
// signals of the terminal are the program's while it runs.
struct ChildEnd {
  bool started = false;
  int exit_status = -1;  // -1: killed by a signal
  int signal = 0;
  bool stop_requested = false;
  std::string error;
};
ChildEnd run_child(const std::vector<std::string>& argv, const std::string& folder);
