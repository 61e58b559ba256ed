/*
 * Runs a topic program as a child process for one student and turns what it leaves in the folder
 * into a verdict and an updated state. play_topic clears the old "rec", writes the run down as
 * pending, starts the child, then judges and writes again. settle_earlier_run takes the same
 * judging step for a run whose end was not seen. Both depend on the order of those writes: the
 * pending mark and the size of "record" tell which lines belong to which run.
 */
#include "menu/topic_run.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "shell/arith.h"

namespace {

volatile sig_atomic_t stop_flag = 0;
void note_stop(int) { stop_flag = 1; }

constexpr size_t kSaidLimit = 4096;

// Changes the state in memory only; the caller writes it. Every run judged here goes into the
// history, saved or not, but only a saved one moves the place.
RunVerdict judge_and_keep(const TopicEntry& topic, const std::string& name, const platform::Folder& folder,
                          StudentState& state, RunResult run, long record_from) {
  // Taken before the verdict overwrites the place, so the history shows where the run began.
  const NextArguments start = next_arguments(state.of(topic.program));
  platform::FileRead rec = folder.read("rec", 4096);
  if (rec.ok()) run.rec = rec.text;
  run.record = record_lines_from(folder, record_from);
  RunVerdict verdict = judge_run(topic, name, state.of(topic.program), run, std::time(nullptr));
  if (verdict.saved) state.topics[topic.program] = verdict.progress;
  state.history.push_back({std::time(nullptr), topic.program, start.level, start.set_number, verdict.saved,
                           verdict.progress});
  state.pending_program.clear();
  state.pending_record_size = 0;
  // Lines past this size will belong to a later session run outside the menu.
  state.record_size = file_size(folder, "record");
  return verdict;
}

// The topic a "rec" left outside the menu belongs to: its quit line names it; after a session
// end ("1 1 0 0"), the newest line of "record" does.
const TopicEntry* topic_of_rec(const std::string& rec, const std::vector<std::string>& record) {
  // "2 5 5 3" gives topic 5.3. "1 1 0 0" has chapter 0, and a line that begins with a name fails
  // to parse, so both go on to the record.
  int level = 0, set = 0, chapter = 0, section = 0;
  if (std::sscanf(rec.c_str(), "%d %d %d %d", &level, &set, &chapter, &section) == 4 && chapter > 0)
    for (const TopicEntry& t : course_topics())
      if (t.chapter == chapter && t.section == section) return &t;
  for (auto it = record.rbegin(); it != record.rend(); ++it)
    if (std::sscanf(it->c_str(), "topic %d.%d,", &chapter, &section) == 2)
      for (const TopicEntry& t : course_topics())
        if (t.chapter == chapter && t.section == section) return &t;
  return nullptr;
}

bool newer(const struct stat& a, const struct stat& b) {
  return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                              : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

}  // namespace

ChildEnd run_child(const std::vector<std::string>& argv, const platform::Folder& folder, bool keep_error_output) {
  ChildEnd end;
  struct sigaction ignore {}, stop {}, old_int {}, old_quit {}, old_term {}, old_hup {};
  ignore.sa_handler = SIG_IGN;
  stop.sa_handler = note_stop;
  sigemptyset(&ignore.sa_mask);
  sigemptyset(&stop.sa_mask);
  stop_flag = 0;
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);
  sigaction(SIGTERM, &stop, &old_term);
  sigaction(SIGHUP, &stop, &old_hup);

  // The program's error output, kept for the menu to show once its own screen is back: on the
  // terminal, the menu's redraw would wipe it at once.
  int said = keep_error_output ? ::memfd_create("program-errors", MFD_CLOEXEC) : -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    // Ignored signals stay ignored across exec, so without this the program would start deaf to
    // Ctrl-C.
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(sig, &deflt, nullptr);
    // Into the folder the menu opened and checked, not whatever its path leads to now.
    if (::fchdir(folder.fd()) != 0) _exit(126);
    // The copy on standard error does not inherit close-on-exec, so it outlives execv while the
    // original closes.
    if (said >= 0) ::dup2(said, STDERR_FILENO);
    ::execv(args[0], args.data());
    // _exit leaves alone the menu's buffers and exit handlers, copied by fork; play_topic reads
    // 127 as a program that could not be started.
    _exit(127);
  }
  if (pid < 0) {
    end.error = std::string("cannot start ") + argv[0] + ": " + std::strerror(errno);
  } else {
    end.started = true;
    int status = 0;
    // The stop handler is set without SA_RESTART, so a SIGTERM interrupts the wait; trying again
    // keeps the menu from leaving the child behind.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
      end.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      end.signal = WTERMSIG(status);
    }
  }
  if (said >= 0) {
    std::string text(kSaidLimit, '\0');
    // Child and menu share one file offset, which the child's writes have moved on, so the read
    // names offset 0.
    ssize_t n = ::pread(said, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    end.said = text;
    ::close(said);
  }
  end.stop_requested = stop_flag != 0;
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
  sigaction(SIGHUP, &old_hup, nullptr);
  return end;
}

PlayOutcome play_topic(const InstalledTopic& installed, const std::string& name, const platform::Folder& folder,
                       StudentState& state) {
  PlayOutcome outcome;
  const TopicEntry& topic = installed.topic;
  const NextArguments next = next_arguments(state.of(topic.program));
  outcome.verdict.progress = state.of(topic.program);
  // What the program leaves in "rec" must be its own: a stale file would pass for its result.
  if (auto e = folder.remove("rec")) {
    outcome.error = *e;
    return outcome;
  }
  state.pending_program = topic.program;
  state.pending_record_size = file_size(folder, "record");
  if (auto e = write_state(folder, state)) {
    outcome.error = *e;
    return outcome;
  }

  ChildEnd end =
      run_child({installed.path, name, std::to_string(next.level), std::to_string(next.set_number)}, folder, true);
  outcome.ran = end.started;
  outcome.program_said = end.said;
  outcome.stop_requested = end.stop_requested;
  RunResult run;
  run.exited_normally = end.started && end.exit_status == 0;
  // Checked first: a child never started also has exit status -1 and would pass for one killed by
  // signal 0.
  if (!end.started)
    run.exit_description = end.error;
  else if (end.exit_status == 127)
    run.exit_description = "it could not be started";
  else if (end.exit_status >= 0)
    run.exit_description = format("exit status %d", end.exit_status);
  else
    run.exit_description = format("stopped by signal %d, %s", end.signal, strsignal(end.signal));
  outcome.verdict = judge_and_keep(topic, name, folder, state, run, state.pending_record_size);
  if (auto e = write_state(folder, state)) outcome.error = *e;
  return outcome;
}

std::optional<std::string> settle_earlier_run(const std::string& name, const platform::Folder& folder,
                                              StudentState& state) {
  if (!state.pending_program.empty()) {
    const TopicEntry* topic = find_topic(state.pending_program);
    RunResult run;
    run.exited_normally = true;
    RunVerdict verdict = judge_and_keep(*topic, name, folder, state, run, state.pending_record_size);
    if (auto e = write_state(folder, state)) return *e;
    return "Your last session: " + verdict.message;
  }
  // A "rec" newer than the menu's own record: a session run outside the menu.
  std::optional<struct stat> rec = folder.entry("rec");
  std::optional<struct stat> known = folder.entry(kStateFile);
  if (!rec || !S_ISREG(rec->st_mode) || (known && !newer(*rec, *known))) return std::nullopt;
  platform::FileRead text = folder.read("rec", 4096);
  // A negative size means none is known, so the whole record is read.
  const long from = state.record_size >= 0 ? state.record_size : 0;
  const TopicEntry* topic = text.ok() ? topic_of_rec(text.text, record_lines_from(folder, from)) : nullptr;
  std::string message;
  if (topic) {
    RunResult run;
    run.exited_normally = true;
    message = "A session outside the menu: " + judge_and_keep(*topic, name, folder, state, run, from).message;
  }
  // Written even when no topic fits: the state file becomes newer than the "rec", which is then
  // not taken up again.
  if (auto e = write_state(folder, state)) return *e;
  return topic ? std::optional<std::string>(message) : std::nullopt;
}
