// The class in the browser: the WebSocket server (web::Server) in a process of its own on a free
// loopback port, and CLIENTS WebSocket clients at once, all on this one thread, each playing the
// whole session of bench/set_script.h SETS times (a new connection each time) with a pause of
// MIN_MS to MAX_MS after each answer. The end of an answer is the program's idle mark arriving in
// the relayed output. Reports the memory (PSS of the server and of its children, the sessions'
// programs) and the 50th and 99th percentile time from sending a key to receiving its answer.
//
//   browser_load PROGRAM MENU [CLIENTS SETS MIN_MS MAX_MS]
//
// MENU is what the server runs for each connection (bench_menu, which runs PROGRAM).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "bench/set_script.h"
#include "tests/pty/pty_terminal.h"
#include "web/server.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace fs = std::filesystem;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using beast::error_code;

constexpr auto kStuck = std::chrono::seconds(20);  // without an answer: the run fails

std::vector<bench::Step> script;

// The server's process: serves until SIGTERM, then ends every session and exits.
[[noreturn]] void serve(const fs::path& data, const std::string& menu, int max_sessions, int port_pipe) {
  setenv("ALGEBRA_TUTOR_IDLE_MARKS", "1", 1);
  setenv("ALGEBRA_TUTOR_CLOCK", std::to_string(bench::kClock).c_str(), 1);
  asio::io_context io;
  web::ServeOptions options;
  options.data_dir = data.string();
  options.address = "127.0.0.1";
  options.port = 0;
  options.menu_program = menu;
  options.page_dir = TUTOR_PAGE_DIR;
  options.max_sessions = max_sessions;
  web::Server server(io, options);
  unsigned short port = server.port();
  if (write(port_pipe, &port, sizeof port) != sizeof port) _exit(1);
  close(port_pipe);
  asio::signal_set signals(io, SIGTERM);
  asio::steady_timer wait(io);
  int checks = 0;
  std::function<void()> finish = [&] {
    if (server.sessions() > 0 && ++checks < 100) {
      wait.expires_after(milliseconds(50));
      wait.async_wait([&](error_code) { finish(); });
      return;
    }
    server.stop_reaping();
    io.stop();
  };
  signals.async_wait([&](error_code, int) {
    server.stop("The benchmark is over.");
    finish();
  });
  io.run();
  _exit(0);
}

struct Results {
  std::vector<double> all_ms, esc_ms, over_solo_ms;
  std::vector<double> fastest;  // by step
  long keys = 0;
  int sets_done = 0;
  int failures = 0;
};

// One browser tab playing its sets, one connection a set.
class Client : public std::enable_shared_from_this<Client> {
 public:
  Client(asio::io_context& io, unsigned short port, int sets, int min_ms, int max_ms, unsigned seed,
         Results& results, const std::vector<double>& solo)
      : io_(io), port_(port), sets_left_(sets), min_ms_(min_ms), max_ms_(max_ms), random_(seed),
        results_(results), solo_(solo), timer_(io) {}

  void begin() { connect(); }
  bool done() const { return sets_left_ == 0 || failed_; }
  // A key or the first screen unanswered for too long.
  bool stuck(Clock::time_point now) const { return !done() && waiting_ && now - sent_ > kStuck; }

 private:
  void connect() {
    ws_ = std::make_unique<websocket::stream<tcp::socket>>(io_);
    marks_ = {};
    step_ = 0;
    keys_sent_ = 0;
    drawn_ = false;
    waiting_ = true;  // for the first screen
    sent_ = Clock::now();
    tcp::endpoint server(asio::ip::make_address("127.0.0.1"), port_);
    ws_->next_layer().async_connect(server, [self = shared_from_this()](error_code e) {
      if (e) return self->fail("connect: " + e.message());
      self->ws_->next_layer().set_option(tcp::no_delay(true));  // as browsers do for a WebSocket
      const std::string host = "127.0.0.1:" + std::to_string(self->port_);
      self->ws_->set_option(websocket::stream_base::decorator(
          [host](websocket::request_type& request) { request.set(http::field::origin, "http://" + host); }));
      self->ws_->async_handshake(host, "/session", [self](error_code e) {
        if (e) return self->fail("handshake: " + e.message());
        self->start_text_ = std::make_shared<std::string>("start 25 80");
        self->ws_->text(true);
        self->ws_->async_write(asio::buffer(*self->start_text_), [self](error_code e, size_t) {
          if (e) return self->fail("start: " + e.message());
          self->read();
        });
      });
    });
  }

  void read() {
    ws_->async_read(buffer_, [self = shared_from_this()](error_code e, size_t) { self->got(e); });
  }

  void got(error_code e) {
    auto arrived = Clock::now();
    if (e) {
      // The server closes the connection after "exit": the set is over.
      if (!finished_set_) return fail("the connection ended in the middle of the set: " + e.message());
      finished_set_ = false;
      ++results_.sets_done;
      if (--sets_left_ > 0) connect();
      return;
    }
    std::string message = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    if (ws_->got_text()) {
      if (message == "exit" && step_ == script.size()) {
        finished_set_ = true;
      } else {
        return fail("the server said \"" + message + "\" at key " + std::to_string(step_));
      }
    } else {
      marks_.feed(message.data(), message.size());
      if (waiting_ && marks_.serial() > 0 && marks_.keys() >= keys_sent_) answered(arrived);
    }
    read();
  }

  void answered(Clock::time_point at) {
    waiting_ = false;
    if (drawn_) {
      size_t step = step_ - 1;
      double ms = std::chrono::duration<double, std::milli>(at - sent_).count();
      if (results_.fastest.size() < script.size()) results_.fastest.assign(script.size(), 1e9);
      results_.fastest[step] = std::min(results_.fastest[step], ms);
      if (script[step].lone_esc) {
        results_.esc_ms.push_back(ms);
      } else {
        results_.all_ms.push_back(ms);
        if (!solo_.empty()) results_.over_solo_ms.push_back(ms - solo_[step]);
      }
    }
    drawn_ = true;
    int gap = min_ms_ + static_cast<int>(random_() % static_cast<unsigned>(max_ms_ - min_ms_ + 1));
    timer_.expires_after(milliseconds(gap));
    timer_.async_wait([self = shared_from_this()](error_code e) {
      if (!e) self->send_key();
    });
  }

  void send_key() {
    const bench::Step& step = script[step_++];
    key_ = std::make_shared<std::string>(step.bytes);
    keys_sent_ += static_cast<unsigned long>(pty::keys_in(step.bytes));
    waiting_ = !step.leaves;
    ++results_.keys;
    sent_ = Clock::now();
    ws_->binary(true);
    ws_->async_write(asio::buffer(*key_), [self = shared_from_this()](error_code e, size_t) {
      if (e) self->fail("key: " + e.message());
    });
  }

  void fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    ++results_.failures;
    std::fprintf(stderr, "a client failed: %s\n", why.c_str());
    beast::error_code ignored;
    ws_->next_layer().close(ignored);
    timer_.cancel();
  }

  asio::io_context& io_;
  unsigned short port_;
  int sets_left_;
  int min_ms_, max_ms_;
  std::mt19937 random_;
  Results& results_;
  const std::vector<double>& solo_;
  asio::steady_timer timer_;
  std::unique_ptr<websocket::stream<tcp::socket>> ws_;
  beast::flat_buffer buffer_;
  std::shared_ptr<std::string> start_text_, key_;
  pty::detail::IdleMarkFilter marks_;
  size_t step_ = 0;
  unsigned long keys_sent_ = 0;
  bool drawn_ = false, waiting_ = false, finished_set_ = false, failed_ = false;
  Clock::time_point sent_;
};

// The largest memory of the server and its sessions seen while the clients play.
struct Memory {
  bench::Pss server, sessions;
  size_t session_count = 0;
  void sample(pid_t server_pid) {
    bench::Pss now_sessions;
    std::vector<pid_t> children = bench::children_of(server_pid);
    for (pid_t child : children) now_sessions += bench::pss_of(child);
    if (children.size() < session_count) return;
    if (children.size() > session_count || now_sessions.total_kb > sessions.total_kb) {
      session_count = children.size();
      sessions = now_sessions;
      server = bench::pss_of(server_pid);
    }
  }
};

// Plays `clients` tabs at once until all are done; false if one failed or stuck.
bool play(pid_t server_pid, unsigned short port, int clients, int sets, int min_ms, int max_ms,
          const std::vector<double>& solo, Results& results, Memory* memory) {
  asio::io_context io;
  std::vector<std::shared_ptr<Client>> tabs;
  for (int i = 0; i < clients; ++i) {
    tabs.push_back(std::make_shared<Client>(io, port, sets, min_ms, max_ms, 1000u + static_cast<unsigned>(i),
                                            results, solo));
    tabs.back()->begin();
  }
  bool ok = true;
  asio::steady_timer tick(io);
  std::function<void()> check = [&] {
    auto now = Clock::now();
    for (auto& tab : tabs) {
      if (tab->stuck(now)) {
        std::fprintf(stderr, "a client got no answer for %lld s\n", static_cast<long long>(kStuck.count()));
        ok = false;
        io.stop();
        return;
      }
    }
    if (std::all_of(tabs.begin(), tabs.end(), [](auto& tab) { return tab->done(); })) return;
    if (memory) memory->sample(server_pid);
    tick.expires_after(milliseconds(250));
    tick.async_wait([&](error_code) { check(); });
  };
  check();
  io.run();
  return ok && results.failures == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 7) {
    std::fprintf(stderr, "usage: %s PROGRAM MENU [CLIENTS SETS MIN_MS MAX_MS]\n", argv[0]);
    return 2;
  }
  const fs::path program = fs::absolute(argv[1]);
  const std::string menu = fs::absolute(argv[2]).string();
  const int clients = argc > 3 ? std::atoi(argv[3]) : 100;
  const int sets = argc > 4 ? std::atoi(argv[4]) : 2;
  const int min_ms = argc > 5 ? std::atoi(argv[5]) : 300;
  const int max_ms = argc > 6 ? std::atoi(argv[6]) : 1700;
  if (clients < 1 || clients > 500 || sets < 1 || sets > 20 || min_ms < 0 || max_ms < min_ms || max_ms > 10000) {
    std::fprintf(stderr, "CLIENTS 1 to 500, SETS 1 to 20, 0 <= MIN_MS <= MAX_MS <= 10000\n");
    return 2;
  }
  script = bench::session_script(program.filename().string());
  if (script.empty()) {
    std::fprintf(stderr, "%s: no topic module of that name is linked into this benchmark\n", argv[1]);
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  const fs::path data = fs::temp_directory_path() / ("browser-load-" + std::to_string(getpid()));
  fs::create_directories(data);
  std::ofstream(data / "program") << program.string() << "\n";

  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return 1;
  pid_t server_pid = fork();
  if (server_pid < 0) return 1;
  if (server_pid == 0) {
    close(pipe_ends[0]);
    serve(data, menu, clients + 10, pipe_ends[1]);
  }
  close(pipe_ends[1]);
  unsigned short port = 0;
  if (read(pipe_ends[0], &port, sizeof port) != sizeof port) {
    std::fprintf(stderr, "the server did not start\n");
    return 1;
  }
  close(pipe_ends[0]);

  // One tab alone first: what each key's answer takes without load (the paced windows).
  Results alone;
  bool ok = play(server_pid, port, 1, 1, 20, 20, {}, alone, nullptr);
  std::vector<double> solo = alone.fastest;
  if (ok) {
    std::fprintf(stderr, "  %s alone through the server, ms from each key of the script to its answer:",
                 program.filename().c_str());
    for (size_t i = 0; i + 1 < solo.size(); ++i) std::fprintf(stderr, " %.2f", solo[i]);
    std::fprintf(stderr, "\n");
  }
  Results results;
  Memory memory;
  long long server_cpu_before = bench::cpu_ns(server_pid);
  auto started = Clock::now();
  if (ok) ok = play(server_pid, port, clients, sets, min_ms, max_ms, solo, results, &memory);
  double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  long long server_cpu = bench::cpu_ns(server_pid) - server_cpu_before;

  kill(server_pid, SIGTERM);
  int status = 0;
  waitpid(server_pid, &status, 0);
  fs::remove_all(data);
  if (!ok) return 1;

  const double n = static_cast<double>(std::max<size_t>(memory.session_count, 1));
  std::printf("| %d | %d to %d ms | %.1f MB | %.3f MB | %zu | %.3f MB | %.2f ms | %.2f ms | %.2f ms | %.3f ms | %ld |\n",
              clients, min_ms, max_ms, (memory.server.total_kb + memory.sessions.total_kb) / 1024.0,
              memory.server.total_kb / 1024.0, memory.session_count, memory.sessions.total_kb / 1024.0 / n,
              bench::percentile(results.all_ms, 0.5), bench::percentile(results.all_ms, 0.99),
              bench::percentile(results.over_solo_ms, 0.99),
              results.keys ? server_cpu / 1e6 / static_cast<double>(results.keys) : 0.0, results.keys);
  std::fprintf(stderr,
               "  %d clients, %d sets played in %.1f s; lone Esc p50 %.1f ms p99 %.1f ms (%zu, the Esc delay "
               "included); server CPU %.0f %% of a core\n",
               clients, results.sets_done, seconds, bench::percentile(results.esc_ms, 0.5),
               bench::percentile(results.esc_ms, 0.99), results.esc_ms.size(), 100 * server_cpu / 1e9 / seconds);
  return 0;
}
