// A class on one server: N sessions of one program at once, each the real program in its own
// pseudo-terminal, all driven from this one thread with poll(). Every session plays the whole
// set of bench/set_script.h, first at a student's speed (a pause of 0.3 to 1.7 s after each
// answer) and then fast (50 ms); a session that ends is started again at once, as the next
// student would. The end of an answer is the program's idle mark for that key, never a quiet
// moment. Reports the memory per session (PSS, from smaps_rollup), the CPU per key (start and
// exit included) and the 50th and 99th percentile time from a key to the end of its answer.
//
//   class_load PROGRAM N [STUDENT_SECONDS FAST_SECONDS]
//
// Prints one Markdown table row per phase; details on standard error.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "bench/set_script.h"
#include "tests/pty/pty_terminal.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A session that has not answered for this long is stuck: the run fails.
constexpr auto kStuck = std::chrono::seconds(20);

struct Session {
  pid_t pid = -1;
  int master = -1;
  fs::path dir;
  pty::detail::IdleMarkFilter marks;
  size_t step = 0;             // the next key of the script
  unsigned long keys_sent = 0;
  bool drawn = false;          // the first screen is complete
  bool waiting = false;        // for the answer to step - 1
  bool leaving = false;        // the last key is sent; the program ends
  Clock::time_point sent, next_key;
  long long cpu_base_ns = 0;   // the CPU it had used when the phase began
  long long key_cpu_ns = 0;    // and when the key it waits for the answer to was sent
  long long wait_base_ns = 0;  // and the time it had waited for a core
};

std::string program;
std::vector<bench::Step> script;

void start(Session& s) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  s.pid = forkpty(&s.master, nullptr, nullptr, &size);
  if (s.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (s.pid == 0) {
    if (chdir(s.dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("ESCDELAY");
    setenv("ALGEBRA_TUTOR_IDLE_MARKS", "1", 1);
    setenv("ALGEBRA_TUTOR_CLOCK", std::to_string(bench::kClock).c_str(), 1);
    execl(program.c_str(), program.c_str(), "Ann", bench::kLevel, bench::kSetNumber, static_cast<char*>(nullptr));
    _exit(127);
  }
  fcntl(s.master, F_SETFL, fcntl(s.master, F_GETFL) | O_NONBLOCK);
  fcntl(s.master, F_SETFD, FD_CLOEXEC);
  s.marks = {};
  s.step = 0;
  s.keys_sent = 0;
  s.drawn = s.waiting = s.leaving = false;
  s.sent = Clock::now();
  s.cpu_base_ns = 0;
  s.wait_base_ns = 0;
}

long long own_cpu_ns() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000'000LL +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
}

// Collects an ended session; the CPU it used in all.
long long reap(Session& s) {
  int status = 0;
  rusage usage{};
  wait4(s.pid, &status, 0, &usage);
  close(s.master);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d at key %zu of the script\n", program.c_str(), status, s.step);
    std::exit(1);
  }
  auto ns = [](timeval t) { return t.tv_sec * 1'000'000'000LL + t.tv_usec * 1000LL; };
  return ns(usage.ru_utime) + ns(usage.ru_stime);
}

struct Phase {
  const char* name;
  double seconds;
  int min_gap_ms, max_gap_ms;  // from an answer to the next key
};

struct Answers {
  std::vector<double> all_ms;    // every key but a lone Esc
  std::vector<double> plain_ms;  // of them, the keys whose answer opens or closes no paced window
  std::vector<double> esc_ms;    // lone Esc keys
  std::vector<double> over_solo_ms;  // every key but a lone Esc: its time less a lone session's
  std::vector<double> cpu_ms;        // every key but a lone Esc: the CPU its answer took
};

class Class {
 public:
  Class(int n, const std::vector<double>& solo_ms) : sessions_(static_cast<size_t>(n)), solo_ms_(solo_ms) {
    root_ = fs::temp_directory_path() / ("class-load-" + std::to_string(getpid()));
    for (size_t i = 0; i < sessions_.size(); ++i) {
      sessions_[i].dir = root_ / std::to_string(i);
      fs::create_directories(sessions_[i].dir);
      std::ofstream(sessions_[i].dir / "disk.id") << "1\n";
      start(sessions_[i]);
    }
  }
  ~Class() {
    for (Session& s : sessions_) {
      kill(s.pid, SIGKILL);
      waitpid(s.pid, nullptr, 0);
      close(s.master);
    }
    fs::remove_all(root_);
  }

  // Until every session shows its first complete screen.
  void wait_until_drawn() {
    run_for({"start", 0, 0, 0}, [&] {
      return std::all_of(sessions_.begin(), sessions_.end(), [](const Session& s) { return s.drawn; });
    });
  }

  void play(const Phase& phase, bool print) {
    answers_ = {};
    keys_ = 0;
    restarts_ = 0;
    starts_ = 0;
    cpu_ns_ = 0;
    start_cpu_ns_ = 0;
    wait_ns_ = 0;
    for (Session& s : sessions_) {
      s.cpu_base_ns = bench::cpu_ns(s.pid);
      s.wait_base_ns = bench::run_queue_ns(s.pid);
      if (!s.waiting) s.next_key = Clock::now() + milliseconds(random_() % (phase.max_gap_ms + 1));
    }
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(phase.seconds));
    const long long own_before = own_cpu_ns();
    run_for(phase, [&] { return Clock::now() >= end; });
    const double own_share = (own_cpu_ns() - own_before) / 1e9 / phase.seconds;
    bench::Pss pss;
    int measured = 0;  // a session started a moment ago may not run the program yet
    for (Session& s : sessions_) {
      cpu_ns_ += bench::cpu_ns(s.pid) - s.cpu_base_ns;
      wait_ns_ += bench::run_queue_ns(s.pid) - s.wait_base_ns;
      if (s.drawn) pss += bench::pss_of(s.pid), ++measured;
    }
    if (!print) return;
    const double n = std::max(measured, 1);
    // Starting a session is not a key: its CPU up to the first screen is told apart.
    const double cpu_ms = keys_ ? (cpu_ns_ - start_cpu_ns_) / 1e6 / static_cast<double>(keys_) : 0.0;
    const double start_ms = starts_ ? start_cpu_ns_ / 1e6 / static_cast<double>(starts_) : 0.0;
    // A program whose every key takes a millisecond alone (topic51 draws pixels) has no plain keys.
    char plain[32] = "–";
    if (!answers_.plain_ms.empty())
      std::snprintf(plain, sizeof plain, "%.2f ms", bench::percentile(answers_.plain_ms, 0.99));
    // The graphing program's own targets stand beside its figures.
    const bool graphing = fs::path(program).filename() == "topic51";
    std::printf("| %s | %zu | %s | %.3f MB%s | %.3f ms | %.3f ms%s | %.2f ms | %.2f ms | %s | %.2f ms | %zu |\n",
                fs::path(program).filename().c_str(), sessions_.size(), phase.name, pss.total_kb / 1024.0 / n,
                graphing ? " (target 0.6)" : "", cpu_ms, bench::percentile(answers_.cpu_ms, 0.5),
                graphing ? " (target 1.2)" : "", bench::percentile(answers_.all_ms, 0.5),
                bench::percentile(answers_.all_ms, 0.99), plain, bench::percentile(answers_.over_solo_ms, 0.99),
                answers_.all_ms.size());
    std::fflush(stdout);
    std::fprintf(stderr,
                 "  %s N=%zu %s: %ld keys, %ld sessions ended and started again (CPU to the first screen %.2f ms); this driver used %.0f %% of a core; the sessions waited for a core %.3f ms a key; PSS a session %.3f MB "
                 "(anonymous %.3f, files %.3f, shared memory %.3f); lone Esc p50 %.1f ms p99 %.1f ms "
                 "(%zu, the Esc delay included); keys without a paced window p50 %.2f ms (%zu)\n",
                 fs::path(program).filename().c_str(), sessions_.size(), phase.name, keys_, restarts_, start_ms, 100 * own_share,
                 keys_ ? wait_ns_ / 1e6 / static_cast<double>(keys_) : 0.0,
                 pss.total_kb / 1024.0 / n, pss.anon_kb / 1024.0 / n, pss.file_kb / 1024.0 / n,
                 pss.shmem_kb / 1024.0 / n, bench::percentile(answers_.esc_ms, 0.5),
                 bench::percentile(answers_.esc_ms, 0.99), answers_.esc_ms.size(),
                 bench::percentile(answers_.plain_ms, 0.5), answers_.plain_ms.size());
  }

  // The time each step's answer took, the smallest of the sessions' (a lone session: solo).
  std::vector<double> fastest_by_step() const { return fastest_; }

 private:
  template <typename Done>
  void run_for(const Phase& phase, Done done) {
    std::vector<pollfd> fds(sessions_.size());
    char buffer[65536];
    while (!done()) {
      auto now = Clock::now();
      Clock::time_point wake = now + milliseconds(100);
      for (size_t i = 0; i < sessions_.size(); ++i) {
        Session& s = sessions_[i];
        if ((s.waiting || !s.drawn) && now - s.sent > kStuck) {
          std::fprintf(stderr, "%s: no answer in %lld s to key %zu of the script\n", program.c_str(),
                       static_cast<long long>(kStuck.count()), s.step);
          std::exit(1);
        }
        if (phase.max_gap_ms > 0 && s.drawn && !s.waiting && !s.leaving) {
          if (now >= s.next_key) send_key(s);
          if (!s.waiting) wake = std::min(wake, s.next_key);
        }
        fds[i] = {s.master, POLLIN, 0};
      }
      int timeout = static_cast<int>(std::max<long>(
          0, std::chrono::duration_cast<milliseconds>(wake - Clock::now()).count()));
      if (poll(fds.data(), fds.size(), timeout) <= 0) continue;
      for (size_t i = 0; i < sessions_.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        Session& s = sessions_[i];
        ssize_t got = read(s.master, buffer, sizeof buffer);
        if (got > 0) {
          auto arrived = Clock::now();
          s.marks.feed(buffer, static_cast<size_t>(got));
          if (s.marks.serial() > 0 && s.marks.keys() >= s.keys_sent) answered(s, arrived, phase);
          continue;
        }
        if (got < 0 && errno == EAGAIN) continue;
        if (!s.leaving) {
          std::fprintf(stderr, "%s ended by itself at key %zu of the script\n", program.c_str(), s.step);
          std::exit(1);
        }
        wait_ns_ += bench::run_queue_ns(s.pid) - s.wait_base_ns;  // readable until it is collected
        long long used = reap(s);
        cpu_ns_ += used - s.cpu_base_ns;
        start(s);
        ++restarts_;
      }
    }
  }

  void send_key(Session& s) {
    const bench::Step& step = script[s.step++];
    s.sent = Clock::now();
    s.key_cpu_ns = bench::cpu_ns(s.pid);
    s.keys_sent += static_cast<unsigned long>(pty::keys_in(step.bytes));
    if (write(s.master, step.bytes.data(), step.bytes.size()) != static_cast<ssize_t>(step.bytes.size())) {
      std::perror("write to a session");
      std::exit(1);
    }
    ++keys_;
    s.waiting = !step.leaves;
    s.leaving = step.leaves;
  }

  void answered(Session& s, Clock::time_point at, const Phase& phase) {
    if (!s.drawn) {
      s.drawn = true;
      if (s.cpu_base_ns == 0) start_cpu_ns_ += bench::cpu_ns(s.pid), ++starts_;  // started in this phase
    } else if (s.waiting) {
      s.waiting = false;
      size_t step = s.step - 1;
      double ms = std::chrono::duration<double, std::milli>(at - s.sent).count();
      if (fastest_.size() < script.size()) fastest_.assign(script.size(), 1e9);
      fastest_[step] = std::min(fastest_[step], ms);
      if (script[step].lone_esc) {
        answers_.esc_ms.push_back(ms);
      } else {
        answers_.all_ms.push_back(ms);
        answers_.cpu_ms.push_back((bench::cpu_ns(s.pid) - s.key_cpu_ns) / 1e6);
        if (!solo_ms_.empty()) answers_.over_solo_ms.push_back(ms - solo_ms_[step]);
        if (solo_ms_.empty() || solo_ms_[step] < bench::kPacedMs) answers_.plain_ms.push_back(ms);
      }
    } else {
      return;
    }
    int gap = phase.min_gap_ms + static_cast<int>(random_() % (phase.max_gap_ms - phase.min_gap_ms + 1));
    s.next_key = at + milliseconds(gap);
  }

  std::vector<Session> sessions_;
  std::vector<double> solo_ms_;
  std::vector<double> fastest_;
  fs::path root_;
  std::mt19937 random_{42};
  Answers answers_;
  long keys_ = 0, restarts_ = 0, starts_ = 0;
  long long cpu_ns_ = 0, start_cpu_ns_ = 0;
  long long wait_ns_ = 0;  // the sessions were ready to run but waited for a core  // all the sessions used; to their first screens
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM N [STUDENT_SECONDS FAST_SECONDS]\n", argv[0]);
    return 2;
  }
  program = fs::absolute(argv[1]).string();
  script = bench::session_script(fs::path(program).filename().string());
  if (script.empty()) {
    std::fprintf(stderr, "%s: no topic module of that name is linked into this benchmark\n", argv[1]);
    return 2;
  }
  const int n = std::atoi(argv[2]);
  if (n < 1 || n > 1000) {
    std::fprintf(stderr, "N must be 1 to 1000\n");
    return 2;
  }
  const double student = argc > 3 ? std::atof(argv[3]) : 20;
  const double fast = argc > 4 ? std::atof(argv[4]) : 10;
  signal(SIGPIPE, SIG_IGN);

  // One session alone, a few times through: which keys open or close a paced window.
  std::vector<double> solo;
  {
    Class alone(1, {});
    alone.wait_until_drawn();
    alone.play({"alone", 0.1 * static_cast<double>(script.size()) + 2, 20, 20}, false);
    solo = alone.fastest_by_step();
  }
  if (solo.size() != script.size() ||
      std::any_of(solo.begin(), solo.end() - 1, [](double ms) { return ms > 1e8; })) {
    std::fprintf(stderr, "the lone session did not play its whole script\n");
    return 1;
  }
  std::fprintf(stderr, "  %s alone, ms from each key of the script to its answer:", fs::path(program).filename().c_str());
  for (size_t i = 0; i + 1 < solo.size(); ++i) std::fprintf(stderr, " %.2f", solo[i]);
  std::fprintf(stderr, "\n");

  Class whole(n, solo);
  whole.wait_until_drawn();
  whole.play({"student speed", student, 300, 1700}, true);
  whole.play({"fast", fast, 50, 50}, true);
  return 0;
}
