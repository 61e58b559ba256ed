/*
 * Runs a private nginx on loopback and takes it down again. The constructor has openssl make a
 * certificate, then calls start_once() until nginx listens; each call picks a port, lets
 * site_from_readme() rewrite the example, writes nginx.conf, spawns nginx and polls with trial
 * connections. Child output goes to logs in folder_, which the error messages quote. pid_ is -1
 * whenever no child is held, and stop() depends on nginx leading its own process group and staying
 * unreaped until the last signal is sent.
 */
#include "tests/proxy/nginx_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace proxy {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Applies to the openssl run and to each attempt at nginx separately. The message in start_once()
// spells out 30 s, so change both together.
constexpr auto kStartLimit = std::chrono::seconds(30);

// The first executable match in PATH order wins. The sbin folders are searched last because an
// ordinary user's PATH often lacks them, and Debian keeps nginx in /usr/sbin.
std::string find_program(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  path += ":/usr/sbin:/sbin:/usr/local/sbin";
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An unset PATH leaves a leading colon and so an empty entry; skipping it avoids looking for
    // "/nginx" in the root folder.
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// A file that cannot be opened reads as "", so a log that was never written just adds nothing to
// an error message.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts `argv` (no shell) with standard input from /dev/null and both outputs to `log`, in a
// process group of its own when `own_group`.
pid_t spawn(const std::vector<std::string>& argv, const std::string& log, bool own_group) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // File actions run in the order they were added: this has to follow the open of 1, or the error
  // output would go to the caller's standard output.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  // Blocked and ignored signals survive an exec. Without this reset, a SIGTERM ignored by the test
  // runner would be ignored by the child too.
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  if (own_group) {
    flags |= POSIX_SPAWN_SETPGROUP;
    // Group 0 means a new group numbered like the child's pid, which is what lets stop() reach the
    // workers with kill(-pid_).
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  posix_spawnattr_setflags(&attributes, flags);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns the error number and does not search PATH, so argv[0] must be a path such
  // as find_program() gives.
  int error = posix_spawn(&pid, argv[0].c_str(), &files, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? pid : -1;
}

// Waits for `pid` until `deadline`: its wait status, or -1 while it still runs.
int wait_until(pid_t pid, Clock::time_point deadline) {
  // The process is looked at before the clock, so a deadline already past still gets one check.
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return 0;  // not ours any more
    if (Clock::now() >= deadline) return -1;
    poll(nullptr, 0, 10);
  }
}

// Whether `pid` has ended by `deadline`, leaving it unreaped (its number stays taken).
bool exited(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    // Zeroed because waitid also returns 0 when nothing has ended yet; si_pid then stays 0 and
    // differs from `pid`.
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno != EINTR;
    if (info.si_pid == pid) return true;
    if (Clock::now() >= deadline) return false;
    poll(nullptr, 0, 10);
  }
}

}  // namespace

// Binding to port 0 makes the kernel choose a port, getsockname tells which, and closing the
// socket gives it up again. The result is 0 if either call fails.
unsigned short free_port() {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  unsigned short port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(s);
  return port;
}

namespace {

// A bare TCP connect without a TLS handshake: it shows that some program listens on the port, not
// which one.
bool accepts_connections(unsigned short port) {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(s);
  return ok;
}

// A trailing carriage return goes too, so a README with CRLF line ends still matches. A string of
// only spaces and tabs gives "".
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

std::string find_nginx() { return find_program("nginx"); }
std::string find_openssl() { return find_program("openssl"); }

// Copies the example line by line while counting braces, and swaps the directives that depend on
// the machine. A flag records each swap, so an example that lost one of them is reported instead
// of run half adapted.
std::string site_from_readme(const std::string& readme, const std::vector<unsigned short>& upstreams,
                             unsigned short port, const std::string& certificate, const std::string& key,
                             std::string* error) {
  std::istringstream in(readme);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  size_t first = 0;
  while (first < lines.size() && trim(lines[first]) != "upstream tutor {") ++first;
  if (first == lines.size()) {
    *error = "README.md has no nginx example with \"upstream tutor {\"";
    return "";
  }
  // The example's indentation within the README, taken off every line: with 4, a line indented by
  // 8 keeps 4. Lines no longer than that are trimmed instead, since substr could start past their
  // end.
  const size_t indent = lines[first].find_first_not_of(' ');
  // The upstream block, then the server block: two blocks whose braces balance.
  std::string site;
  // Directives are swapped only at depth 1, directly inside a block; those in a nested location,
  // at depth 2, are copied as they are.
  int depth = 0, blocks = 0;
  bool in_upstream = true, upstream_written = false;
  bool listen = false, name = false, cert = false, cert_key = false;
  for (size_t i = first; i < lines.size() && blocks < 2; ++i) {
    std::string line = lines[i].size() > indent ? lines[i].substr(indent) : trim(lines[i]);
    std::string bare = trim(line);
    static const std::regex kUpstreamServer(R"(^server\s+\S+:\d+(.*);$)");
    static const std::regex kListen(R"(^listen\s+(\[::\]:)?\d+\s+ssl(.*);$)");
    std::smatch m;
    if (in_upstream && depth == 1 && std::regex_match(bare, m, kUpstreamServer)) {
      if (upstream_written) continue;
      upstream_written = true;
      for (unsigned short p : upstreams) site += "    server 127.0.0.1:" + std::to_string(p) + m[1].str() + ";\n";
      continue;
    }
    if (!in_upstream && depth == 1 && std::regex_match(bare, m, kListen)) {
      if (m[1].matched) continue;  // the IPv6 twin: this proxy listens on loopback only
      listen = true;
      site += "    listen 127.0.0.1:" + std::to_string(port) + " ssl" + m[2].str() + ";\n";
      continue;
    }
    if (!in_upstream && depth == 1 && bare.rfind("server_name ", 0) == 0) {
      name = true;
      site += "    server_name localhost;\n";
      continue;
    }
    // The space at the end of the prefix keeps ssl_certificate_key from matching here.
    if (!in_upstream && depth == 1 && bare.rfind("ssl_certificate ", 0) == 0) {
      cert = true;
      site += "    ssl_certificate " + certificate + ";\n";
      continue;
    }
    if (!in_upstream && depth == 1 && bare.rfind("ssl_certificate_key ", 0) == 0) {
      cert_key = true;
      site += "    ssl_certificate_key " + key + ";\n";
      continue;
    }
    for (char c : line) {
      if (c == '{') ++depth;
      if (c == '}') --depth;
    }
    site += line + "\n";
    // The brace test keeps a blank line between the two blocks, also at depth 0, from counting as
    // a block.
    if (depth == 0 && bare.find('}') != std::string::npos) {
      ++blocks;
      in_upstream = false;
    }
  }
  const char* missing = !upstream_written ? "a \"server ADDR:PORT;\" line in its upstream"
                        : blocks < 2      ? "a server block after its upstream"
                        : !listen         ? "a \"listen 443 ssl;\" line"
                        : !name           ? "a server_name line"
                        : !cert           ? "an ssl_certificate line"
                        : !cert_key       ? "an ssl_certificate_key line"
                                          : nullptr;
  if (missing) {
    *error = std::string("the nginx example in README.md lacks ") + missing;
    return "";
  }
  return site;
}

NginxProxy::NginxProxy(const Options& options) {
  const std::string nginx = find_nginx(), openssl = find_openssl();
  if (nginx.empty() || openssl.empty()) throw std::runtime_error("nginx or openssl is not installed");
  std::string folder = (fs::temp_directory_path() / "tutor-proxy-XXXXXX").string();
  // mkdtemp writes the final name over the XXXXXX in place and creates the folder with mode 0700.
  if (!mkdtemp(folder.data())) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
  folder_ = folder;
  certificate_ = folder_ + "/tutor.pem";
  key_ = folder_ + "/tutor.key";
  // A self-made certificate for localhost, as a school would have one of its own.
  pid_t made = spawn({openssl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                      "-keyout", key_, "-out", certificate_, "-days", "2", "-subj", "/CN=localhost", "-addext",
                      "subjectAltName=DNS:localhost"},
                     folder_ + "/openssl.log", false);
  // A failed spawn and a timeout both give -1, so the one test for nonzero below covers them along
  // with openssl's own failures.
  int status = made > 0 ? wait_until(made, Clock::now() + kStartLimit) : -1;
  if (status != 0 || !fs::exists(certificate_)) {
    std::string said = read_file(folder_ + "/openssl.log");
    // A constructor that throws gets no destructor call, so the folder is removed here, after its
    // log has been read.
    fs::remove_all(folder_);
    throw std::runtime_error("openssl could not make a certificate: " + said);
  }
  fs::create_directories(folder_ + "/temp");
  if (geteuid() == 0) {
    // As root, nginx's workers run as nobody: they need their temporary folder, nothing else.
    if (passwd* nobody = getpwnam("nobody")) {
      // Mode 0711 lets nobody pass through to temp without listing the folder; mkdtemp's 0700
      // would shut the workers out.
      chmod(folder_.c_str(), 0711);
      if (chown((folder_ + "/temp").c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
        throw std::runtime_error("cannot hand nginx's temporary folder to nobody");
      }
    }
  }
  std::string why;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (start_once(options, &why)) return;
    // Another program took the port meanwhile: try another, unless this one was asked for.
    if (options.port != 0 || why.find("Address already in use") == std::string::npos) break;
  }
  fs::remove_all(folder_);
  throw std::runtime_error("nginx did not start: " + why);
}

// Each false return leaves pid_ at -1 and a reason in *why, so the constructor can simply call
// again.
bool NginxProxy::start_once(const Options& options, std::string* why) {
  std::string readme = read_file(TUTOR_SOURCE_DIR "/README.md");
  port_ = options.port ? options.port : free_port();
  std::string site = site_from_readme(readme, options.upstreams, port_, certificate_, key_, why);
  if (site.empty()) return false;
  std::ostringstream conf;
  // "daemon off" keeps the spawned process as the master; otherwise it would fork and exit, and
  // the loop below would take that for a failed start. The descriptor limit leaves room for files
  // beside the connections: 1024 connections give 2112.
  conf << "# Made by the proxy test: nginx for this test only, never the system's.\n"
       << "daemon off;\n"
       << "worker_processes " << options.workers << ";\n"
       << "worker_rlimit_nofile " << 2 * options.connections + 64 << ";\n"
       << "pid " << folder_ << "/nginx.pid;\n"
       << "error_log " << folder_ << "/error.log warn;\n";
  if (geteuid() == 0) {
    // The group is named because nginx otherwise looks for one called like the user, and Debian's
    // nobody belongs to nogroup.
    passwd* nobody = getpwnam("nobody");
    group* its_group = nobody ? getgrgid(nobody->pw_gid) : nullptr;
    if (nobody && its_group) conf << "user nobody " << its_group->gr_name << ";\n";
  }
  conf << "events {\n    worker_connections " << options.connections << ";\n}\n"
       << "http {\n";
  if (options.access_log) {
    conf << "    access_log " << folder_ << "/access.log;\n";
  } else {
    conf << "    access_log off;\n";
  }
  // nginx creates these folders at start even for modules the site does not use, and its built-in
  // paths may not be writable for an ordinary user.
  for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
    conf << "    " << kind << "_temp_path " << folder_ << "/temp/" << kind << ";\n";
  }
  std::istringstream site_lines(site);
  for (std::string line; std::getline(site_lines, line);) conf << (line.empty() ? "" : "    ") << line << "\n";
  conf << "}\n";
  // The temporary stream closes at the end of this statement, so the file is complete before nginx
  // reads it.
  std::ofstream(folder_ + "/nginx.conf") << conf.str();

  std::error_code ignored;
  // Keeps error_log() from showing messages of an earlier attempt.
  fs::remove(folder_ + "/error.log", ignored);
  // -e sends messages to our log even before the configuration is read, where nginx would
  // otherwise open its built-in path.
  pid_ = spawn({find_nginx(), "-e", folder_ + "/error.log", "-p", folder_ + "/", "-c", folder_ + "/nginx.conf"},
               folder_ + "/stderr.log", true);
  if (pid_ < 0) {
    *why = "nginx could not be run";
    return false;
  }
  auto deadline = Clock::now() + kStartLimit;
  for (;;) {
    int status = 0;
    // Checked before connecting: if nginx died because another program holds the port, a
    // connection would reach that program and pass for success.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      *why = read_file(folder_ + "/error.log") + read_file(folder_ + "/stderr.log");
      return false;
    }
    if (accepts_connections(port_)) return true;
    if (Clock::now() >= deadline) {
      stop();
      *why = "nginx did not listen within 30 s: " + read_file(folder_ + "/error.log");
      return false;
    }
    poll(nullptr, 0, 10);
  }
}

bool NginxProxy::stop() {
  // Makes a second call harmless, and keeps kill(-pid_) from being given a number that is no group
  // of ours.
  if (pid_ <= 0) return false;
  bool was_running = !exited(pid_, Clock::now());
  if (was_running) {
    kill(pid_, SIGTERM);  // fast shutdown: the master ends its workers and their connections
    if (!exited(pid_, Clock::now() + std::chrono::seconds(10))) kill(-pid_, SIGKILL);
    exited(pid_, Clock::now() + std::chrono::seconds(10));
  }
  // The master is a zombie until reaped, so its group's number cannot have been reused yet: a
  // worker it could not end goes now.
  kill(-pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  return was_running;
}

// nginx has to be gone before its folder is. The error_code form is used because a destructor must
// not throw.
NginxProxy::~NginxProxy() {
  stop();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string NginxProxy::origin() const { return "https://localhost:" + std::to_string(port_); }

std::string NginxProxy::error_log() const { return read_file(folder_ + "/error.log"); }

}  // namespace proxy
