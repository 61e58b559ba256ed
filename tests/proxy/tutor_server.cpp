/*
 * Starts one server process, learns its port from its log and ends it again. The constructor
 * builds the arguments and environment, spawns the program, then rereads the log until the serving
 * line appears. wait_exit() is where status_ gets set, at the moment the child is reaped; signal()
 * and the destructor check it before sending anything, since a reaped pid may already belong to
 * another process.
 */
#include "tests/proxy/tutor_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

extern char** environ;

namespace proxy {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TutorServer::TutorServer(const Options& options) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Truncated so that a serving line from an earlier run cannot supply an old port.
  posix_spawn_file_actions_addopen(&files, 1, options.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
  if (options.log_errors) posix_spawn_file_actions_adddup2(&files, 1, 2);
  std::vector<std::string> argv = {options.tutor, "serve", "--data", options.data.string(), "--listen", "127.0.0.1:0"};
  argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> env = {"ALGEBRA_TUTOR_CLOCK=" + std::to_string(options.clock), "ALGEBRA_TUTOR_IDLE_MARKS=1"};
  // Inherited variables with this prefix (14 characters) are left out, so the caller's own
  // settings cannot change the server under test.
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "ALGEBRA_TUTOR_", 14) != 0) env.emplace_back(*e);
  }
  std::vector<char*> args, envp;
  // These pointers lead into the strings of argv and env, so neither vector may change from here
  // until the spawn.
  for (std::string& a : argv) args.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  args.push_back(nullptr);
  envp.push_back(nullptr);
  int error = posix_spawn(&pid_, options.tutor.c_str(), &files, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) throw std::runtime_error("tutor serve could not be started: " + std::string(std::strerror(error)));
  // It says where it serves once it listens.
  static const std::regex kServing(R"(Serving the class at http://127\.0\.0\.1:(\d+)/)");
  std::smatch m;
  std::string said;
  auto deadline = Clock::now() + 20s;
  for (;;) {
    std::ifstream in(options.log);
    said.assign(std::istreambuf_iterator<char>(in), {});
    // The pattern needs the slash after the digits, so a half-written line cannot give a cut-off
    // port.
    if (std::regex_search(said, m, kServing)) break;
    if (wait_exit(0ms) || Clock::now() >= deadline) {
      if (!status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
      throw std::runtime_error("tutor serve did not say where it serves; it said: " + said);
    }
    poll(nullptr, 0, 10);
  }
  port_ = static_cast<unsigned short>(std::stoi(m[1].str()));
}

TutorServer::~TutorServer() {
  if (!status_) kill(pid_, SIGTERM);
  if (!wait_exit(20s)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

int TutorServer::menus() const {
  // Linux lists the children of the main thread here; if the process is gone, nothing can be read
  // and the count is 0.
  std::ifstream in("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children");
  int count = 0;
  for (pid_t p; in >> p;) ++count;
  return count;
}

void TutorServer::signal(int sig) {
  if (!status_) kill(pid_, sig);
}

std::optional<int> TutorServer::wait_exit(std::chrono::milliseconds limit) {
  auto deadline = Clock::now() + limit;
  while (!status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Follows the shell's convention: exit code 3 stays 3, death by SIGKILL (9) becomes 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else if (Clock::now() >= deadline) {
      return std::nullopt;
    } else {
      poll(nullptr, 0, 20);
    }
  }
  return status_;
}

}  // namespace proxy
