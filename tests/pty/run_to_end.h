// A program run to its end outside a terminal, as a script or a teacher's shell runs it: its
// standard input given, its output and error output read back, and, for a test run as root, as
// another account with its own umask.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct RunSettings {
  std::string input = "";        // standard input
  int out_fd = -1;               // standard output there instead of a file read back
  std::vector<std::string> env = {};  // "NAME=value" sets, "NAME" alone removes
  int uid = -1, gid = -1;        // another account and its one group; -1 keeps the test's
  int umask = -1;
};

struct Ran {
  int status = -1;  // 128 + the signal when one killed it
  std::string out, err;
};

inline Ran run_to_end(std::vector<std::string> argv, const RunSettings& settings = {}) {
  char out_name[] = "/tmp/run-out-XXXXXX", err_name[] = "/tmp/run-err-XXXXXX", in_name[] = "/tmp/run-in-XXXXXX";
  int out = ::mkstemp(out_name), err = ::mkstemp(err_name), in = ::mkstemp(in_name);
  ::unlink(in_name);
  (void)!::write(in, settings.input.data(), settings.input.size());
  ::lseek(in, 0, SEEK_SET);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in, 0), ::dup2(settings.out_fd >= 0 ? settings.out_fd : out, 1), ::dup2(err, 2);
    for (const std::string& e : settings.env) {
      size_t eq = e.find('=');
      if (eq == std::string::npos)
        ::unsetenv(e.c_str());
      else
        ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    if (settings.gid >= 0) {
      gid_t g = static_cast<gid_t>(settings.gid);
      if (::setgroups(1, &g) != 0 || ::setgid(g) != 0) _exit(125);
    }
    if (settings.uid >= 0 && ::setuid(static_cast<uid_t>(settings.uid)) != 0) _exit(125);
    if (settings.umask >= 0) ::umask(static_cast<mode_t>(settings.umask));
    ::execv(args[0], args.data());
    _exit(127);
  }
  Ran r;
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  auto slurp = [](const char* name) {
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    ::unlink(name);
    return s.str();
  };
  ::close(out), ::close(err), ::close(in);
  r.out = slurp(out_name);
  r.err = slurp(err_name);
  return r;
}
