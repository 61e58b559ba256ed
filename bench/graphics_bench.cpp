// Measures topic51 in a pseudo-terminal with each terminal presenter (character cells, sixel)
// beside a text program: time from start to the first complete set screen, and the bytes sent
// for one Down key in a choice window.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/pty/pty_terminal.h"

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
using Clock = std::chrono::steady_clock;

fs::path data_dir;

std::unique_ptr<pty::PtyTerminal> start(const std::string& program, const std::string& presenter) {
  pty::Options options;
  options.argv = {program, "Bench", "1", "1"};
  options.env.push_back("ALGEBRA_TUTOR_CLOCK=1234567");
  if (!presenter.empty()) options.env.push_back("ALGEBRA_TUTOR_GRAPHICS=" + presenter);
  options.working_dir = data_dir.string();
  return std::make_unique<pty::PtyTerminal>(options);
}

void quit(pty::PtyTerminal& term) {
  term.press(keys::kEsc);
  term.press(keys::kEsc);
  term.wait_exit();
}

// Median of 15 starts: from the start of the process to the mark that the first screen is
// complete and the program waits for a key.
double start_ms(const std::string& program, const std::string& presenter) {
  std::vector<double> times;
  for (int n = 0; n < 15; ++n) {
    auto begin = Clock::now();
    auto term = start(program, presenter);
    if (!term->wait_idle()) return -1;
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    quit(*term);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Enter opens the first choice window; the bytes the Down key after it costs.
size_t down_key_bytes(const std::string& program, const std::string& presenter) {
  auto term = start(program, presenter);
  term->wait_idle();
  term->press(keys::kEnter);
  term->reset_byte_count();
  term->press(keys::kDown);
  size_t bytes = term->bytes_received();
  quit(*term);
  return bytes;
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
  struct Run {
    const char* label;
    std::string program;
    const char* presenter;
  } runs[] = {{"topic51, character cells", fs::absolute(argv[1]).string(), "cells"},
              {"topic51, sixel", fs::absolute(argv[1]).string(), "sixel"},
              {"topic53 (text)", fs::absolute(argv[2]).string(), ""}};
  std::printf("%-26s %28s %24s\n", "", "start to first set screen", "one Down key");
  for (const Run& run : runs) {
    double ms = start_ms(run.program, run.presenter);
    size_t bytes = down_key_bytes(run.program, run.presenter);
    std::printf("%-26s %22.1f ms %18zu bytes\n", run.label, ms, bytes);
  }
  fs::remove_all(data_dir);
  return 0;
}
