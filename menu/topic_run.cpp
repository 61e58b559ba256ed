#include "menu/topic_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "shell/arith.h"

namespace fs = std::filesystem;

namespace {

volatile sig_atomic_t stop_flag = 0;
void note_stop(int) { stop_flag = 1; }

std::string rec_path(const std::string& folder) { return (fs::path(folder) / "rec").string(); }

RunVerdict judge_and_keep(const TopicEntry& topic, const std::string& name, const std::string& folder,
                          StudentState& state, RunResult run, int start_level, int start_set) {
  run.rec = read_small_file(rec_path(folder));
  run.record = record_lines_from(folder, state.pending_record_size);
  RunVerdict verdict = judge_run(topic, name, state.of(topic.program), run, std::time(nullptr));
  if (verdict.saved) state.topics[topic.program] = verdict.progress;
  state.history.push_back({std::time(nullptr), topic.program, start_level, start_set, verdict.saved, verdict.progress});
  state.pending_program.clear();
  state.pending_record_size = 0;
  return verdict;
}

}  // namespace

ChildEnd run_child(const std::vector<std::string>& argv, const std::string& folder) {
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

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaction(sig, &deflt, nullptr);
    if (::chdir(folder.c_str()) != 0) _exit(126);
    ::execv(args[0], args.data());
    _exit(127);
  }
  if (pid < 0) {
    end.error = std::string("cannot start ") + argv[0] + ": " + std::strerror(errno);
  } else {
    end.started = true;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
      end.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      end.signal = WTERMSIG(status);
    }
  }
  end.stop_requested = stop_flag != 0;
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
  sigaction(SIGHUP, &old_hup, nullptr);
  return end;
}

PlayOutcome play_topic(const InstalledTopic& installed, const std::string& name, const std::string& folder,
                       StudentState& state) {
  PlayOutcome outcome;
  const TopicEntry& topic = installed.topic;
  const NextArguments next = next_arguments(state.of(topic.program));
  outcome.verdict.progress = state.of(topic.program);
  if (auto e = prepare_student_folder(folder)) {
    outcome.error = *e;
    return outcome;
  }
  // What the program leaves in "rec" must be its own: a stale file would pass for its result.
  if (::unlink(rec_path(folder).c_str()) != 0 && errno != ENOENT) {
    outcome.error = rec_path(folder) + ": " + std::strerror(errno);
    return outcome;
  }
  state.pending_program = topic.program;
  state.pending_record_size = file_size((fs::path(folder) / "record").string());
  if (auto e = write_state(folder, state)) {
    outcome.error = *e;
    return outcome;
  }

  ChildEnd end = run_child({installed.path, name, std::to_string(next.level), std::to_string(next.set_number)}, folder);
  outcome.stop_requested = end.stop_requested;
  RunResult run;
  run.exited_normally = end.started && end.exit_status == 0;
  if (!end.started)
    run.exit_description = end.error;
  else if (end.exit_status == 127)
    run.exit_description = "it could not be started";
  else if (end.exit_status >= 0)
    run.exit_description = format("exit status %d", end.exit_status);
  else
    run.exit_description = format("stopped by signal %d, %s", end.signal, strsignal(end.signal));
  outcome.verdict = judge_and_keep(topic, name, folder, state, run, next.level, next.set_number);
  if (auto e = write_state(folder, state)) outcome.error = *e;
  return outcome;
}

std::optional<std::string> settle_pending_run(const std::string& name, const std::string& folder, StudentState& state) {
  if (state.pending_program.empty()) return std::nullopt;
  const TopicEntry* topic = find_topic(state.pending_program);
  const NextArguments next = next_arguments(state.of(topic->program));
  RunResult run;
  run.exited_normally = true;
  RunVerdict verdict = judge_and_keep(*topic, name, folder, state, run, next.level, next.set_number);
  if (auto e = write_state(folder, state)) return *e;
  return "Your last session: " + verdict.message;
}
