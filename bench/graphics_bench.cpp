// Measures topic51 in a pseudo-terminal with each terminal presenter (character cells; sixel on
// a terminal that tells its cell size, and on one that tells neither cell nor pixel size) beside
// a text program in the same run: time and CPU from start to the first complete set screen,
// and the CPU and bytes one move in a choice window (a Down or an Up key) costs. Each figure is
// printed beside its target.
//
// With --valgrind PATH it also counts the instructions of a move with callgrind, which the
// machine's load does not change as it changes the CPU time: the program runs under callgrind
// once to the first choice window and once more with kCountedMoves moves after it; the
// difference, divided by the moves, is one move. With --keep DIR the callgrind files stay in DIR
// (for callgrind_annotate); with --counts-only it counts only, for quick comparisons.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "tests/pty/pty_terminal.h"

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
using Clock = std::chrono::steady_clock;

constexpr int kStarts = 15;
constexpr int kMoves = 20;
constexpr int kCountedMoves = 40;
// Under callgrind a program runs some fifty times slower than alone.
constexpr std::chrono::seconds kSlowTimeout{120};

fs::path data_dir;

struct Run {
  const char* label;
  const char* tag;  // in the names of the callgrind files
  std::string program;
  const char* presenter;  // ALGEBRA_TUTOR_GRAPHICS, or "" for the text program
  int cell_w, cell_h;      // what the kernel tells of the cell size; 0: nothing
};

std::unique_ptr<pty::PtyTerminal> start(const Run& run, const std::vector<std::string>& wrapper = {}) {
  pty::Options options;
  options.argv = wrapper;
  for (const std::string& arg : {run.program, std::string("Bench"), std::string("1"), std::string("1")})
    options.argv.push_back(arg);
  options.env.push_back("ALGEBRA_TUTOR_CLOCK=1234567");
  if (*run.presenter) options.env.push_back(std::string("ALGEBRA_TUTOR_GRAPHICS=") + run.presenter);
  options.working_dir = data_dir.string();
  options.cell_pixel_width = run.cell_w;
  options.cell_pixel_height = run.cell_h;
  return std::make_unique<pty::PtyTerminal>(options);
}

void quit(pty::PtyTerminal& term) {
  term.press(keys::kEsc);
  term.press(keys::kEsc);
  term.wait_exit();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Figures {
  double start_ms = 0, start_cpu_ms = 0;  // medians
  double move_cpu_ms = 0;                 // median
  double move_bytes = 0;                  // median
  double pss_mb = 0;                      // of one session with a choice window open
  double move_instructions = 0;           // callgrind's count; 0: not counted
};

std::string valgrind_path, keep_dir;

// The instructions callgrind counted in a run that opens the first choice window and makes
// `moves` moves in it, then leaves; -1 when the run failed.
long long instructions_of(const Run& run, int moves, const std::string& out_file) {
  auto term = start(run, {valgrind_path, "--tool=callgrind", "-q", "--callgrind-out-file=" + out_file});
  if (!term->wait_idle(kSlowTimeout)) return -1;
  term->send(keys::kEnter);
  if (!term->wait_idle(kSlowTimeout)) return -1;
  for (int n = 0; n < moves; ++n) {
    term->send(n % 2 ? keys::kUp : keys::kDown);
    if (!term->wait_idle(kSlowTimeout)) return -1;
  }
  term->send(keys::kEsc);
  term->wait_idle(kSlowTimeout);
  term->send(keys::kEsc);
  if (term->wait_exit(kSlowTimeout) != 0) return -1;
  std::ifstream in(out_file);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) return std::stoll(line.substr(line.find(':') + 1));
  }
  return -1;
}

double move_instructions(const Run& run, const char* tag) {
  const fs::path dir = keep_dir.empty() ? data_dir : fs::path(keep_dir);
  const std::string base = (dir / (std::string("callgrind.") + tag)).string();
  const long long without = instructions_of(run, 0, base + ".0");
  const long long with = instructions_of(run, kCountedMoves, base + "." + std::to_string(kCountedMoves));
  if (without < 0 || with < 0) return -1;
  return static_cast<double>(with - without) / kCountedMoves;
}

Figures measure(const Run& run) {
  Figures f;
  std::vector<double> wall, cpu;
  for (int n = 0; n < kStarts; ++n) {
    auto begin = Clock::now();
    auto term = start(run);
    if (!term->wait_idle()) return f;
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    cpu.push_back(bench::cpu_ns(term->pid()) / 1e6);
    quit(*term);
  }
  f.start_ms = median(wall);
  f.start_cpu_ms = median(cpu);

  // Enter opens the first choice window; then Down and Up move the highlight to and fro.
  auto term = start(run);
  term->wait_idle();
  term->press(keys::kEnter);
  std::vector<double> move_cpu, bytes;
  for (int n = 0; n < kMoves; ++n) {
    long long before = bench::cpu_ns(term->pid());
    term->reset_byte_count();
    term->press(n % 2 ? keys::kUp : keys::kDown);
    move_cpu.push_back((bench::cpu_ns(term->pid()) - before) / 1e6);
    bytes.push_back(static_cast<double>(term->bytes_received()));
  }
  f.move_cpu_ms = median(move_cpu);
  f.move_bytes = median(bytes);
  f.pss_mb = bench::pss_of(term->pid()).total_kb / 1024.0;
  quit(*term);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool counts_only = false;
  while (!args.empty() && args[0] == "--counts-only") {
    counts_only = true;
    args.erase(args.begin());
  }
  for (size_t i = 0; i + 1 < args.size();) {
    if (args[i] == "--valgrind") valgrind_path = args[i + 1];
    else if (args[i] == "--keep") keep_dir = args[i + 1];
    else break;
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
  }
  if (args.size() != 2 || args[0].rfind("--", 0) == 0) {
    std::fprintf(stderr, "usage: %s [--counts-only] [--valgrind PATH-OF-valgrind] [--keep DIR] PATH-OF-topic51 PATH-OF-topic53\n",
                 argv[0]);
    return 2;
  }
  data_dir = fs::temp_directory_path() / ("graphics-bench-" + std::to_string(::getpid()));
  fs::create_directories(data_dir);
  std::ofstream(data_dir / "disk.id") << "1\n";
  const std::string topic51 = fs::absolute(args[0]).string(), topic53 = fs::absolute(args[1]).string();
  const Run runs[] = {{"topic53, text", "topic53", topic53, "", 0, 0},
                      {"topic51, character cells", "cells", topic51, "cells", 0, 0},
                      {"topic51, sixel, cells of 10 x 20 told", "sixel-10x20", topic51, "sixel", 10, 20},
                      {"topic51, sixel, cells of 8 x 16 told", "sixel-8x16", topic51, "sixel", 8, 16},
                      {"topic51, sixel, nothing told", "sixel-untold", topic51, "sixel", 0, 0}};
  const bool counting = !valgrind_path.empty();
  std::printf("| Program and presenter | Start to the first set screen (median of %d) | CPU to it | CPU a choice move "
              "(median of %d) | Instructions a choice move (callgrind, %d moves) | Bytes a choice move | PSS of the "
              "session alone |\n",
              kStarts, kMoves, kCountedMoves);
  std::printf("|---|---|---|---|---|---|---|\n");
  Figures text;
  for (const Run& run : runs) {
    Figures f = counts_only ? Figures{} : measure(run);
    if (counting) f.move_instructions = move_instructions(run, run.tag);
    if (run.presenter[0] == '\0') text = f;
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::string start_target, move_target, bytes_target, count = "valgrind not installed";
    if (counting) {
      char buffer[96];
      if (f.move_instructions < 0) std::snprintf(buffer, sizeof buffer, "failed under callgrind");
      else if (run.presenter[0] == '\0') std::snprintf(buffer, sizeof buffer, "%.0f", f.move_instructions);
      else
        std::snprintf(buffer, sizeof buffer, "%.0f (%.2f x topic53; target 3 x)", f.move_instructions,
                      ratio(f.move_instructions, text.move_instructions));
      count = buffer;
    }
    if (run.presenter[0] != '\0') {
      char buffer[96];
      std::snprintf(buffer, sizeof buffer, " (%.2f x topic53; target 1.5 x)", ratio(f.start_ms, text.start_ms));
      start_target = buffer;
      std::snprintf(buffer, sizeof buffer, " (%.2f x topic53; target 3 x)", ratio(f.move_cpu_ms, text.move_cpu_ms));
      move_target = buffer;
      if (std::string(run.presenter) == "sixel")
        bytes_target = run.cell_w ? " (target about 1 KB)" : " (target well under the whole picture's 11 KB)";
    }
    std::printf("| %s | %.1f ms%s | %.2f ms | %.3f ms%s | %s | %.0f%s | %.2f MB |\n", run.label, f.start_ms,
                start_target.c_str(), f.start_cpu_ms, f.move_cpu_ms, move_target.c_str(), count.c_str(), f.move_bytes,
                bytes_target.c_str(), f.pss_mb);
    std::fflush(stdout);
  }
  fs::remove_all(data_dir);
  return 0;
}
