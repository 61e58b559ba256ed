// Measures topic51 in a pseudo-terminal with each terminal presenter (character cells; sixel on
// a terminal that tells its cell size, and on one that tells neither cell nor pixel size) beside
// a text program in the same run: time and CPU from start to the first complete set screen,
// and the CPU and bytes one move in a choice window (a Down or an Up key) costs. Each figure is
// printed beside its target.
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

fs::path data_dir;

struct Run {
  const char* label;
  std::string program;
  const char* presenter;  // ALGEBRA_TUTOR_GRAPHICS, or "" for the text program
  int cell_w, cell_h;      // what the kernel tells of the cell size; 0: nothing
};

std::unique_ptr<pty::PtyTerminal> start(const Run& run) {
  pty::Options options;
  options.argv = {run.program, "Bench", "1", "1"};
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
};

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
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PATH-OF-topic51 PATH-OF-topic53\n", argv[0]);
    return 2;
  }
  data_dir = fs::temp_directory_path() / ("graphics-bench-" + std::to_string(::getpid()));
  fs::create_directories(data_dir);
  std::ofstream(data_dir / "disk.id") << "1\n";
  const std::string topic51 = fs::absolute(argv[1]).string(), topic53 = fs::absolute(argv[2]).string();
  const Run runs[] = {{"topic53, text", topic53, "", 0, 0},
                      {"topic51, character cells", topic51, "cells", 0, 0},
                      {"topic51, sixel, cells of 10 x 20 told", topic51, "sixel", 10, 20},
                      {"topic51, sixel, cells of 8 x 16 told", topic51, "sixel", 8, 16},
                      {"topic51, sixel, nothing told", topic51, "sixel", 0, 0}};
  std::printf("| Program and presenter | Start to the first set screen (median of %d) | CPU to it | CPU a choice move "
              "(median of %d) | Bytes a choice move | PSS of the session alone |\n",
              kStarts, kMoves);
  std::printf("|---|---|---|---|---|---|\n");
  Figures text;
  for (const Run& run : runs) {
    Figures f = measure(run);
    if (run.presenter[0] == '\0') text = f;
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::string start_target, move_target, bytes_target;
    if (run.presenter[0] != '\0') {
      char buffer[96];
      std::snprintf(buffer, sizeof buffer, " (%.2f x topic53; target 1.5 x)", ratio(f.start_ms, text.start_ms));
      start_target = buffer;
      std::snprintf(buffer, sizeof buffer, " (%.2f x topic53; target 3 x)", ratio(f.move_cpu_ms, text.move_cpu_ms));
      move_target = buffer;
      if (std::string(run.presenter) == "sixel")
        bytes_target = run.cell_w ? " (target about 1 KB)" : " (target well under the whole picture's 11 KB)";
    }
    std::printf("| %s | %.1f ms%s | %.2f ms | %.3f ms%s | %.0f%s | %.2f MB |\n", run.label, f.start_ms,
                start_target.c_str(), f.start_cpu_ms, f.move_cpu_ms, move_target.c_str(), f.move_bytes,
                bytes_target.c_str(), f.pss_mb);
    std::fflush(stdout);
  }
  fs::remove_all(data_dir);
  return 0;
}
