// Measures the real topic53 program in a pseudo-terminal: CPU used while it waits for a key,
// time from start to the first complete set screen, peak resident memory of a session, and the
// bytes written to the terminal for one Down key in the choice window.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/pty/pty_terminal.h"

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
using Clock = std::chrono::steady_clock;

// Both are set once by main before it takes any measurement, and start() reads them for each child
// process. The program path is made absolute because the child runs with data_dir as its working
// directory, where a relative path would no longer lead to it.
std::string program;
fs::path data_dir;

std::unique_ptr<pty::PtyTerminal> start() {
  pty::Options options;
  options.argv = {program, "Bench", "1", "1"};
  options.env.push_back("ALGEBRA_TUTOR_CLOCK=1234567");
  options.working_dir = data_dir.string();
  return std::make_unique<pty::PtyTerminal>(options);
}

// The text whose appearance counts as a complete set screen: the start-up time ends on it, and the
// other measurements send no key before it.
constexpr const char* kReady = "Press [Esc] to quit.";

// CPU time of a process so far, in nanoseconds (the scheduler's own count).
long long cpu_ns(pid_t pid) {
  // The first number in schedstat is the time spent on the CPU, and only that is read. If the file
  // can't be read, the result is 0.
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  in >> ns;
  return ns;
}

long peak_rss_kb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // VmHWM is the kernel's high-water mark, so one reading late in the session covers all of it.
  // The label is six characters long; stol then skips the blanks and stops before the unit.
  // Without such a line the result is -1.
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

void quit(pty::PtyTerminal& term) {
  term.press(keys::kEsc);
  term.press(keys::kEsc);
  term.wait_exit();
}

double idle_cpu_ms(int seconds) {
  auto term = start();
  term->wait_for_text(kReady);
  // Drawing must have settled before the first reading, or start-up work would count as idle time.
  term->wait_idle();
  long long before = cpu_ns(term->pid());
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  // Read before quit(), whose key presses would cost CPU time of their own.
  long long after = cpu_ns(term->pid());
  quit(*term);
  return (after - before) / 1e6;
}

double start_ms() {
  std::vector<double> times;
  for (int n = 0; n < 15; ++n) {
    // The clock starts before the process is created, so the figure includes launching it;
    // quitting falls outside.
    auto t0 = Clock::now();
    auto term = start();
    term->wait_for_text(kReady);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    quit(*term);
  }
  std::sort(times.begin(), times.end());
  // With 15 sorted times this is index 7, with seven runs on either side, so a single slow start
  // hardly moves it.
  return times[times.size() / 2];
}

// Row r, column c is at index r * 80 + c in both vectors, so 2000 entries each.
struct Screen {
  std::vector<std::string> rows;
  std::vector<int> attrs;
};
Screen snapshot(const pty::PtyTerminal& term) {
  Screen s;
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      s.rows.push_back(term.text(r, c, 1));
      s.attrs.push_back(term.pc_attribute(r, c));
    }
  }
  return s;
}

// Plays a set with help and a worked solution, then reads the peak before quitting.
long session_peak_kb() {
  auto term = start();
  term->wait_for_text(kReady);
  term->press(keys::kF1);
  term->press(keys::kPgDn);
  term->press(keys::kEsc);
  term->press(keys::kEnter);
  for (int i = 0; i < 3; ++i) term->press(keys::kEnter);  // first choice each time
  term->press(keys::kEnter);
  for (int i = 0; i < 3; ++i) term->press(keys::kEnter);
  term->press(keys::kF10);
  term->press(keys::kEnd);
  term->wait_idle();
  // Read while the process still runs, because its memory figures go when it exits.
  long kb = peak_rss_kb(term->pid());
  term->send_signal(SIGTERM);
  term->wait_exit();
  return kb;
}

void down_key_bytes(size_t* bytes, int* cells) {
  auto term = start();
  term->wait_for_text(kReady);
  term->press(keys::kEnter);
  term->wait_idle();
  Screen before = snapshot(*term);
  // The count restarts only once the window is drawn and idle, so the bytes counted are those that
  // follow the Down key.
  term->reset_byte_count();
  term->press(keys::kDown);
  term->wait_idle();
  *bytes = term->bytes_received();
  Screen after = snapshot(*term);
  *cells = 0;
  // A cell counts once, whether its character, its attribute or both changed.
  for (size_t n = 0; n < before.rows.size(); ++n)
    if (before.rows[n] != after.rows[n] || before.attrs[n] != after.attrs[n]) ++*cells;
  quit(*term);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH-OF-topic53\n", argv[0]);
    return 2;
  }
  program = fs::absolute(argv[1]).string();
  // The process id in the name keeps two benches running at once in separate folders.
  data_dir = fs::temp_directory_path() / ("tutor-bench-" + std::to_string(::getpid()));
  fs::create_directories(data_dir);
  std::ofstream(data_dir / "disk.id") << "1\n";

  double idle = idle_cpu_ms(10);
  double startup = start_ms();
  long peak = session_peak_kb();
  size_t bytes = 0;
  int cells = 0;
  down_key_bytes(&bytes, &cells);
  fs::remove_all(data_dir);

  std::printf("CPU while waiting 10 s for a key:        %.3f ms   (target under 5 ms)\n", idle);
  std::printf("Start to first complete set screen:      %.1f ms   (median of 15; target under 20 ms)\n", startup);
  std::printf("Peak resident memory of a session:       %.1f MB   (target under 8 MB)\n", peak / 1024.0);
  // For example, 60 bytes for 20 cells print as 3.00; with no changed cell the ratio prints as
  // 0.00 instead of dividing by zero.
  std::printf("One Down key in the choice window:       %zu bytes for %d changed cells = %.2f bytes a cell"
              "   (target under 4)\n",
              bytes, cells, cells ? static_cast<double>(bytes) / cells : 0.0);
  return 0;
}
