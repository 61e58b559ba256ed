// One real `tutor serve` as a child, for the proxy test and the browser benchmarks: on a free
// loopback port, serving one class folder to the pages of the given origins, with the clock
// fixed (so problem sets are known) and the programs' idle marks on. What it prints goes to a
// log file (a pipe nobody read could stop it), and its error output where ours goes unless told.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace proxy {

class TutorServer {
 public:
  struct Options {
    std::string tutor;                    // the `tutor` program
    std::filesystem::path data, log;      // the class folder; where its output goes
    std::vector<std::string> arguments;   // more for `tutor serve` (--public-url, --trusted-proxy, --max-sessions)
    std::time_t clock = 0;                // ALGEBRA_TUTOR_CLOCK of every session
    bool log_errors = false;              // its error output (the log of sessions) to `log` too
  };
  // Returns once the server says where it serves; throws std::runtime_error (with what it said)
  // when it does not within 20 s.
  explicit TutorServer(const Options& options);
  // Stopped as an administrator stops it (SIGTERM), so that its menus have ended when this
  // returns; SIGKILL after 20 s.
  ~TutorServer();
  TutorServer(const TutorServer&) = delete;
  TutorServer& operator=(const TutorServer&) = delete;

  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  // The menus it runs now: its children.
  int menus() const;
  void signal(int sig);
  // Its exit status once it has ended within `limit`; nothing if it still runs.
  std::optional<int> wait_exit(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  std::optional<int> status_;
};

}  // namespace proxy
