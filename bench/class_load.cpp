// A class on one server: N sessions of one program at once, each the real program in its own
// pseudo-terminal, played with random keys first at a student's speed (about one key a second)
// and then fast (a key every 50 ms). Reports the memory per session (PSS, from smaps_rollup), the
// CPU used per key, and the 50th and 99th percentile time from a key to the end of the screen's
// answer (the last byte of its output burst).
//
//   class_load PROGRAM N [STUDENT_SECONDS FAST_SECONDS]
//
// A session that ends (Esc twice) is started again at once, as the next student would.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::duration;

// How long without output ends a screen's answer. Shorter than the fastest key interval.
constexpr auto kQuiet = std::chrono::milliseconds(30);

struct Key {
  const char* bytes;
  bool lone_esc;  // the program waits its Esc delay before it knows a lone Esc from a sequence
};
// Enter and the arrows most, the viewers sometimes, now and then an Esc (twice in a row quits).
const Key kKeys[] = {{"\r", false},      {"\r", false},      {"\r", false},    {"\x1b[B", false},
                     {"\x1b[B", false},  {"\x1b[A", false},  {"\x1bOP", false}, {"\x1b[6~", false},
                     {"\x1b[5~", false}, {"\x1b[21~", false}, {"x", false},     {"\x1b", true}};

struct Session {
  pid_t pid = -1;
  int master = -1;
  fs::path dir;
  Clock::time_point next_key;
  Clock::time_point sent;
  Clock::time_point last_byte;
  bool waiting = false;  // for the answer to the last key
  bool answered = false;
  bool lone_esc = false;
  int pauses = 0;  // gaps of a millisecond or more within the answer: the window ring effect
  long long cpu_ns_done = 0;  // of sessions that ended
};

std::string program;
std::string clock_setting;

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
    setenv("ALGEBRA_TUTOR_CLOCK", clock_setting.c_str(), 1);
    execl(program.c_str(), program.c_str(), "Ann", "1", "1", static_cast<char*>(nullptr));
    _exit(127);
  }
  fcntl(s.master, F_SETFL, fcntl(s.master, F_GETFL) | O_NONBLOCK);
  fcntl(s.master, F_SETFD, FD_CLOEXEC);
}

long long cpu_ns(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  in >> ns;
  return ns;
}

long pss_kb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Pss:", 0) == 0) return std::stol(line.substr(4));
  return -1;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

struct Phase {
  const char* name;
  double seconds;
  int min_gap_ms, max_gap_ms;  // between two keys of one session
};

void run(int n, const Phase* phases, int phase_count) {
  const fs::path root = fs::temp_directory_path() / ("class-load-" + std::to_string(getpid()));
  std::vector<Session> sessions(static_cast<size_t>(n));
  std::mt19937 random(42);
  for (int i = 0; i < n; ++i) {
    sessions[i].dir = root / std::to_string(i);
    fs::create_directories(sessions[i].dir);
    std::ofstream(sessions[i].dir / "disk.id") << "1\n";
    start(sessions[i]);
  }
  // Every session on its first screen before anything is measured.
  std::this_thread::sleep_for(std::chrono::milliseconds(500 + 5 * n));
  char buffer[65536];
  for (Session& s : sessions)
    while (read(s.master, buffer, sizeof buffer) > 0) {
    }

  for (int p = 0; p < phase_count; ++p) {
    const Phase& phase = phases[p];
    std::vector<double> latencies_ms, plain_ms;
    long keys = 0, restarts = 0;
    long long cpu_before = 0;
    for (Session& s : sessions) {
      cpu_before += cpu_ns(s.pid);
      s.cpu_ns_done = 0;
      s.next_key = Clock::now() + std::chrono::milliseconds(random() % (phase.max_gap_ms + 1));
      s.waiting = false;
    }
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(duration<double>(phase.seconds));
    std::vector<pollfd> fds(sessions.size());
    while (Clock::now() < end) {
      auto now = Clock::now();
      Clock::time_point wake = end;
      for (size_t i = 0; i < sessions.size(); ++i) {
        Session& s = sessions[i];
        if (s.waiting && now - (s.answered ? s.last_byte : s.sent) >= kQuiet) {
          // The answer is over (or none came).
          s.waiting = false;
          if (s.answered && !s.lone_esc) {
            double ms = duration<double, std::milli>(s.last_byte - s.sent).count();
            latencies_ms.push_back(ms);
            if (s.pauses == 0) plain_ms.push_back(ms);
          }
        }
        if (!s.waiting && now >= s.next_key) {
          const Key& k = kKeys[random() % (sizeof kKeys / sizeof kKeys[0])];
          s.sent = Clock::now();
          if (write(s.master, k.bytes, std::strlen(k.bytes)) > 0) ++keys;
          s.waiting = true;
          s.answered = false;
          s.lone_esc = k.lone_esc;
          s.pauses = 0;
          int gap = phase.min_gap_ms + static_cast<int>(random() % (phase.max_gap_ms - phase.min_gap_ms + 1));
          s.next_key = s.sent + std::chrono::milliseconds(gap);
        }
        wake = std::min(wake, s.waiting ? (s.answered ? s.last_byte : s.sent) + kQuiet : s.next_key);
        fds[i] = {s.master, POLLIN, 0};
      }
      int timeout = static_cast<int>(
          std::max<long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count()));
      if (poll(fds.data(), fds.size(), timeout) <= 0) continue;
      auto arrived = Clock::now();
      for (size_t i = 0; i < sessions.size(); ++i) {
        Session& s = sessions[i];
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ssize_t got = read(s.master, buffer, sizeof buffer);
        if (got > 0) {
          if (s.answered && arrived - s.last_byte >= std::chrono::milliseconds(1)) ++s.pauses;
          s.last_byte = arrived;
          s.answered = true;
          continue;
        }
        if (got < 0 && errno == EAGAIN) continue;
        // The session ended: count its CPU, start the next one.
        int status = 0;
        s.cpu_ns_done += cpu_ns(s.pid);  // still readable until reaped
        waitpid(s.pid, &status, 0);
        close(s.master);
        start(s);
        s.waiting = false;
        ++restarts;
      }
    }
    long long cpu_after = 0;
    long total_pss = 0;
    for (Session& s : sessions) {
      cpu_after += cpu_ns(s.pid) + s.cpu_ns_done;
      total_pss += pss_kb(s.pid);
    }
    std::printf(
        "%s N=%d %s: %ld keys, PSS %.3f MB a session, CPU %.3f ms a key, key to end of answer p50 %.2f ms, "
        "p99 %.2f ms (%zu answers timed; %ld lone Esc or silent keys left out); without a window ring effect "
        "p50 %.2f ms, p99 %.2f ms (%zu answers); %ld sessions ended and started again\n",
        fs::path(program).filename().c_str(), n, phase.name, keys, total_pss / 1024.0 / n,
        keys ? (cpu_after - cpu_before) / 1e6 / static_cast<double>(keys) : 0.0, percentile(latencies_ms, 0.5),
        percentile(latencies_ms, 0.99), latencies_ms.size(), keys - static_cast<long>(latencies_ms.size()),
        percentile(plain_ms, 0.5), percentile(plain_ms, 0.99), plain_ms.size(), restarts);
    std::fflush(stdout);
  }
  for (Session& s : sessions) {
    kill(s.pid, SIGKILL);
    waitpid(s.pid, nullptr, 0);
    close(s.master);
  }
  fs::remove_all(root);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM N [STUDENT_SECONDS FAST_SECONDS]\n", argv[0]);
    return 2;
  }
  program = fs::absolute(argv[1]).string();
  const int n = std::atoi(argv[2]);
  const double student = argc > 3 ? std::atof(argv[3]) : 20;
  const double fast = argc > 4 ? std::atof(argv[4]) : 10;
  clock_setting = "1234567";
  signal(SIGPIPE, SIG_IGN);
  const Phase phases[] = {{"student speed", student, 300, 1700}, {"fast", fast, 50, 50}};
  run(n, phases, 2);
  return 0;
}
