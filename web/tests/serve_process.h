// The real `tutor serve` in a process of its own, in a scratch folder, on a free loopback port,
// its log kept in a file; and the clients a test points at it: browser tabs (WebSockets), plain
// HTTP requests, bare connections. Every wait has a deadline, none depends on timing luck.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef TUTOR_PATH
#define TUTOR_PATH ""  // a build without the menu has no server program to start
#endif

namespace serve_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace fs = std::filesystem;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

template <typename Condition>
bool wait_for(Condition done, std::chrono::milliseconds limit = 20s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder of its own under /tmp, removed at the end.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "serve-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  // A stand-in for the menu: a shell script of `body`.
  fs::path script(const std::string& name, const std::string& body) const {
    fs::path file = path / name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
    return file;
  }
  fs::path path;
};

// Processes whose parent is `pid` (the server's menus), with their state letter.
inline std::vector<std::pair<pid_t, char>> children_of(pid_t pid) {
  std::vector<std::pair<pid_t, char>> out;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat = read_file(entry.path() / "stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == pid) out.push_back({std::stoi(name), state});
  }
  return out;
}

// Whether a process of the program `path` runs (a zombie does not count).
inline bool program_running(const std::string& path) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::string cmdline = read_file(entry.path() / "cmdline");
    if (cmdline.substr(0, cmdline.find('\0')) == path) {
      std::string stat = read_file(entry.path() / "stat");
      size_t close = stat.rfind(')');
      if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z') return true;
    }
  }
  return false;
}

// CPU time (user and system) the process has used so far.
inline std::chrono::milliseconds cpu_time(pid_t pid) {
  std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

// A line of /proc/PID/status, in kB ("VmHWM").
inline long status_kb(pid_t pid, const std::string& key) {
  std::istringstream status(read_file("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

// `tutor serve ARGS --listen 127.0.0.1:0 --page PAGE`, started in `folder`.
class ServeProcess {
 public:
  struct Setup {
    std::vector<std::string> args;
    std::string page = TUTOR_PAGE_DIR;
    rlim_t open_files = 0;       // 0: as the test runs
    std::vector<int> keep_open;  // descriptors the server inherits, as from a careless parent
  };

  ServeProcess(const fs::path& folder, Setup setup)
      : log_path_(folder / ("serve-" + std::to_string(next_log_++) + ".log")) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> argv = {TUTOR_PATH, "serve", "--listen", "127.0.0.1:0", "--page", setup.page};
    argv.insert(argv.end(), setup.args.begin(), setup.args.end());
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::string log = log_path_.string(), dir = folder.string();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(err, STDERR_FILENO);
      for (int fd : setup.keep_open) fcntl(fd, F_SETFD, 0);
      if (chdir(dir.c_str()) != 0) _exit(126);
      if (setup.open_files) {
        rlimit limit{setup.open_files, setup.open_files};
        setrlimit(RLIMIT_NOFILE, &limit);
      }
      unsetenv("ALGEBRA_TUTOR_CLASS_CODE");
      execv(args[0], args.data());
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
    // "Serving the class at http://127.0.0.1:PORT/ ..."
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char buffer[256];
      ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<size_t>(n));
    }
    size_t at = line.find("127.0.0.1:");
    if (at != std::string::npos) port_ = static_cast<unsigned short>(std::stoi(line.substr(at + 10)));
  }
  ~ServeProcess() { stop(); }

  bool started() const { return port_ != 0; }
  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string origin() const { return "http://" + host(); }
  std::string log() const { return read_file(log_path_); }
  // The port of a listener the log names ("metrics=http://127.0.0.1:PORT/metrics").
  unsigned short logged_port(const std::string& key) const {
    std::string text = log();
    size_t at = text.find(key + "=http://127.0.0.1:");
    return at == std::string::npos ? 0 : static_cast<unsigned short>(std::stoi(text.substr(at + key.size() + 18)));
  }

  // SIGTERM, as a service manager stops it; the exit status, or -1 when killed.
  int stop() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    int status = 0;
    bool ended = wait_for([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 30s);
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    close(out_);
    pid_ = -1;
    status_ = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }
  // For a server that must refuse to start: its exit status once it has ended.
  int exit_status() {
    int status = 0;
    if (!wait_for([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) return -1;
    pid_ = -1;
    close(out_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  inline static int next_log_ = 0;
  fs::path log_path_;
  pid_t pid_ = -1;
  int out_ = -1;
  unsigned short port_ = 0;
  int status_ = -1;
};

// A browser tab: the WebSocket to /session.
struct Tab {
  asio::io_context io;
  websocket::stream<tcp::socket> ws{io};
  std::string screen;  // everything the menu wrote
  bool open_failed = false;

  // From `source` (another loopback address stands for another client), with Origin `origin`
  // and the Host header `host_header` (the server's address unless told otherwise).
  bool open(const ServeProcess& server, const std::string& origin, const std::string& source = "127.0.0.1",
            const std::string& host_header = "") {
    return open(server.port(), origin, source, host_header.empty() ? server.host() : host_header);
  }
  bool open(unsigned short port, const std::string& origin, const std::string& source = "127.0.0.1",
            const std::string& host_header = "") {
    beast::error_code e;
    tcp::endpoint from(asio::ip::make_address(source), 0), to(asio::ip::make_address("127.0.0.1"), port);
    ws.next_layer().open(tcp::v4(), e);
    if (!e) ws.next_layer().bind(from, e);
    if (!e) ws.next_layer().connect(to, e);
    ws.set_option(websocket::stream_base::decorator(
        [origin](websocket::request_type& request) { request.set(http::field::origin, origin); }));
    if (!e) ws.handshake(host_header.empty() ? "127.0.0.1:" + std::to_string(port) : host_header, "/session", e);
    open_failed = bool(e);
    return !e;
  }
  void say(const std::string& text) {
    ws.text(true);
    beast::error_code ignored;
    ws.write(asio::buffer(text), ignored);
  }
  void type(const std::string& bytes) {
    ws.binary(true);
    beast::error_code ignored;
    ws.write(asio::buffer(bytes), ignored);
  }
  // Reads until a text message arrives (returned) or `wanted` shows in the output (returned);
  // "" when the connection ends first, "timeout" when nothing comes for `limit`.
  std::string read_until(const std::string& wanted = "", std::chrono::seconds limit = 20s) {
    for (;;) {
      beast::flat_buffer buffer;
      beast::error_code error;
      bool done = false;
      ws.async_read(buffer, [&](beast::error_code e, size_t) {
        error = e;
        done = true;
      });
      io.restart();
      io.run_for(limit);
      if (!done) {
        beast::error_code ignored;
        ws.next_layer().cancel(ignored);
        io.restart();
        io.run();
        return "timeout";
      }
      if (error) return "";
      std::string message = beast::buffers_to_string(buffer.data());
      if (ws.got_text()) return message;
      screen += message;
      if (!wanted.empty() && screen.find(wanted) != std::string::npos) return wanted;
    }
  }
  void drop() {
    beast::error_code ignored;
    ws.next_layer().close(ignored);
  }
};

struct HttpReply {
  int status = 0;  // 0: no answer
  std::string body;
  std::map<std::string, std::string> headers;
};

// One request on a connection of its own.
inline HttpReply request(unsigned short port, http::verb method, const std::string& target,
                         std::vector<std::pair<std::string, std::string>> fields = {}) {
  HttpReply reply;
  asio::io_context io;
  beast::tcp_stream stream(io);
  beast::error_code e;
  stream.expires_after(20s);
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), e);
  if (e) return reply;
  http::request<http::empty_body> req(method, target, 11);
  req.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  for (auto& [name, value] : fields) req.set(name, value);
  http::write(stream, req, e);
  if (e) return reply;
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.skip(method == http::verb::head);
  parser.body_limit(16 * 1024 * 1024);
  http::read(stream, buffer, parser, e);
  if (e) return reply;
  auto& response = parser.get();
  reply.status = response.result_int();
  reply.body = response.body();
  for (auto& f : response) reply.headers[std::string(f.name_string())] = std::string(f.value());
  return reply;
}

inline HttpReply get(unsigned short port, const std::string& target,
                     std::vector<std::pair<std::string, std::string>> fields = {}) {
  return request(port, http::verb::get, target, std::move(fields));
}

}  // namespace serve_test
