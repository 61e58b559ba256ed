// The class in the browser: WebSocket servers (web::Server), each in a process of its own on a
// free loopback port, and CLIENTS WebSocket clients at once, all on this one thread, each
// playing the whole session of bench/set_script.h SETS times (a new connection each time) with a
// pause of MIN_MS to MAX_MS after each answer. The end of an answer is the program's idle mark
// arriving in the relayed output. Reports the memory (PSS of every part: the proxy, the servers,
// their children, the sessions' programs) and the 50th and 99th percentile time from sending a
// key to receiving its answer.
//
//   browser_load PROGRAM MENU [CLIENTS SETS MIN_MS MAX_MS] [--proxy SERVERS] [--ramp SECONDS]
//
// MENU is what a server runs for each connection (bench_menu, which runs PROGRAM). Without
// --proxy the clients talk to one server directly; with it, SERVERS servers stand behind Debian's
// nginx, set up as the README's proxy example (tests/proxy/nginx_proxy.h), and the clients reach
// them over TLS as browsers would. --ramp spreads the clients' first connections over SECONDS,
// as a class arrives, instead of all in the same moment.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/measure.h"
#include "bench/set_script.h"
#include "tests/proxy/nginx_proxy.h"
#include "tests/pty/screen_emulator.h"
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

// A server's process: serves until SIGTERM, then ends every session and exits.
[[noreturn]] void serve(const fs::path& data, const std::string& menu, int max_sessions, const std::string& origin,
                        int port_pipe) {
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
  if (!origin.empty()) options.allowed_origins.push_back(origin);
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

struct ServerProcess {
  pid_t pid = -1;
  unsigned short port = 0;
};

std::optional<ServerProcess> start_server(const fs::path& data, const std::string& menu, int max_sessions,
                                          const std::string& origin) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    close(pipe_ends[0]);
    serve(data, menu, max_sessions, origin, pipe_ends[1]);
  }
  close(pipe_ends[1]);
  ServerProcess server{pid, 0};
  bool told = read(pipe_ends[0], &server.port, sizeof server.port) == sizeof server.port;
  close(pipe_ends[0]);
  if (!told) return std::nullopt;
  return server;
}

// Where the clients connect: a server itself, or the proxy in front of the servers (TLS).
struct Target {
  unsigned short port = 0;
  asio::ssl::context* tls = nullptr;  // set: through the proxy, which answers as localhost
  std::string host() const { return (tls ? "localhost:" : "127.0.0.1:") + std::to_string(port); }
  std::string origin() const { return (tls ? "https://" : "http://") + host(); }
};

struct Results {
  std::vector<double> all_ms, esc_ms, over_solo_ms;
  std::vector<double> fastest;  // by step
  long keys = 0;
  int sets_done = 0;
  int failures = 0;
};

class Tab {
 public:
  virtual ~Tab() = default;
  virtual void begin(milliseconds after) = 0;
  virtual bool done() const = 0;
  // A key or the first screen unanswered for too long.
  virtual bool stuck(Clock::time_point now) const = 0;
};

// One browser tab playing its sets, one connection a set.
template <bool kTls>
class Client : public Tab, public std::enable_shared_from_this<Client<kTls>> {
  using Ws = std::conditional_t<kTls, websocket::stream<beast::ssl_stream<tcp::socket>>, websocket::stream<tcp::socket>>;

 public:
  Client(asio::io_context& io, const Target& target, int sets, int min_ms, int max_ms, unsigned seed,
         Results& results, const std::vector<double>& solo)
      : io_(io), target_(target), sets_left_(sets), min_ms_(min_ms), max_ms_(max_ms), random_(seed),
        results_(results), solo_(solo), timer_(io) {}

  void begin(milliseconds after) override {
    timer_.expires_after(after);
    timer_.async_wait([self = this->shared_from_this()](error_code e) {
      if (!e) self->connect();
    });
  }
  bool done() const override { return sets_left_ == 0 || failed_; }
  bool stuck(Clock::time_point now) const override { return !done() && waiting_ && now - sent_ > kStuck; }

 private:
  void connect() {
    if constexpr (kTls) {
      ws_ = std::make_unique<Ws>(io_, *target_.tls);
    } else {
      ws_ = std::make_unique<Ws>(io_);
    }
    marks_ = {};
    step_ = 0;
    keys_sent_ = 0;
    drawn_ = false;
    waiting_ = true;  // for the first screen
    sent_ = Clock::now();
    tcp::endpoint server(asio::ip::make_address("127.0.0.1"), target_.port);
    beast::get_lowest_layer(*ws_).async_connect(server, [self = this->shared_from_this()](error_code e) {
      if (e) return self->fail("connect: " + e.message());
      beast::get_lowest_layer(*self->ws_).set_option(tcp::no_delay(true));  // as browsers do for a WebSocket
      if constexpr (kTls) {
        auto& stream = self->ws_->next_layer();
        SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
        stream.set_verify_mode(asio::ssl::verify_peer);
        stream.set_verify_callback(asio::ssl::host_name_verification("localhost"));
        stream.async_handshake(asio::ssl::stream_base::client, [self](error_code e) {
          if (e) return self->fail("TLS: " + e.message());
          self->handshake();
        });
      } else {
        self->handshake();
      }
    });
  }

  void handshake() {
    const std::string origin = target_.origin();
    ws_->set_option(websocket::stream_base::decorator(
        [origin](websocket::request_type& request) { request.set(http::field::origin, origin); }));
    ws_->async_handshake(target_.host(), "/session", [self = this->shared_from_this()](error_code e) {
      if (e) return self->fail("handshake: " + e.message());
      self->start_text_ = std::make_shared<std::string>("start 25 80");
      self->ws_->text(true);
      self->ws_->async_write(asio::buffer(*self->start_text_), [self](error_code e, size_t) {
        if (e) return self->fail("start: " + e.message());
        self->read();
      });
    });
  }

  void read() {
    ws_->async_read(buffer_, [self = this->shared_from_this()](error_code e, size_t) { self->got(e); });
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
    timer_.async_wait([self = this->shared_from_this()](error_code e) {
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
    ws_->async_write(asio::buffer(*key_), [self = this->shared_from_this()](error_code e, size_t) {
      if (e) self->fail("key: " + e.message());
    });
  }

  void fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    ++results_.failures;
    std::fprintf(stderr, "a client failed: %s\n", why.c_str());
    beast::error_code ignored;
    beast::get_lowest_layer(*ws_).close(ignored);
    timer_.cancel();
  }

  asio::io_context& io_;
  const Target& target_;
  int sets_left_;
  int min_ms_, max_ms_;
  std::mt19937 random_;
  Results& results_;
  const std::vector<double>& solo_;
  asio::steady_timer timer_;
  std::unique_ptr<Ws> ws_;
  beast::flat_buffer buffer_;
  std::shared_ptr<std::string> start_text_, key_;
  pty::detail::IdleMarkFilter marks_;
  size_t step_ = 0;
  unsigned long keys_sent_ = 0;
  bool drawn_ = false, waiting_ = false, finished_set_ = false, failed_ = false;
  Clock::time_point sent_;
};

int open_descriptors(pid_t pid) {
  std::error_code error;
  int n = 0;
  for (auto it = fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error);
       !error && it != fs::directory_iterator(); it.increment(error)) {
    ++n;
  }
  return n;
}

double load_average() {
  double one = 0;
  std::ifstream("/proc/loadavg") >> one;
  return one;
}

// The processes of the class and what they held at the moment the most sessions were open.
struct Memory {
  pid_t proxy = -1;             // nginx's master; its workers are its children
  std::vector<pid_t> servers;
  // At the peak:
  bench::Pss proxy_master, proxy_workers, servers_pss, sessions;
  size_t session_count = 0, proxy_worker_count = 0;
  int server_descriptors = 0, proxy_descriptors = 0;
  double load_low = 1e9, load_high = 0;

  void sample() {
    double load = load_average();
    load_low = std::min(load_low, load);
    load_high = std::max(load_high, load);
    bench::Pss now_sessions;
    size_t count = 0;
    for (pid_t server : servers) {
      std::vector<pid_t> children = bench::children_of(server);
      count += children.size();
      for (pid_t child : children) now_sessions += bench::pss_of(child);
    }
    if (count < session_count) return;
    if (count == session_count && now_sessions.total_kb <= sessions.total_kb) return;
    session_count = count;
    sessions = now_sessions;
    servers_pss = {};
    server_descriptors = 0;
    for (pid_t server : servers) {
      servers_pss += bench::pss_of(server);
      server_descriptors += open_descriptors(server);
    }
    if (proxy > 0) {
      proxy_master = bench::pss_of(proxy);
      proxy_workers = {};
      proxy_descriptors = 0;
      std::vector<pid_t> workers = bench::children_of(proxy);
      proxy_worker_count = workers.size();
      for (pid_t worker : workers) {
        proxy_workers += bench::pss_of(worker);
        proxy_descriptors += open_descriptors(worker);
      }
    }
  }
};

// Samples `memory` on a thread of its own (reading /proc for a thousand processes takes long
// enough to delay the clients' thread) until destroyed.
class Sampler {
 public:
  explicit Sampler(Memory* memory) : memory_(memory) {
    if (memory_) thread_ = std::thread([this] { run(); });
  }
  ~Sampler() {
    if (!memory_) return;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      lock.unlock();
      memory_->sample();
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(500), [&] { return stop_; });
    }
  }
  Memory* memory_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
};

// Plays `clients` tabs at once until all are done; false if one failed or stuck.
bool play(const Target& target, int clients, int sets, int min_ms, int max_ms, milliseconds ramp,
          const std::vector<double>& solo, Results& results, Memory* memory) {
  asio::io_context io;
  std::vector<std::shared_ptr<Tab>> tabs;
  for (int i = 0; i < clients; ++i) {
    unsigned seed = 1000u + static_cast<unsigned>(i);
    if (target.tls) {
      tabs.push_back(std::make_shared<Client<true>>(io, target, sets, min_ms, max_ms, seed, results, solo));
    } else {
      tabs.push_back(std::make_shared<Client<false>>(io, target, sets, min_ms, max_ms, seed, results, solo));
    }
    tabs.back()->begin(ramp * i / clients);
  }
  Sampler sampler(memory);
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
    tick.expires_after(milliseconds(250));
    tick.async_wait([&](error_code) { check(); });
  };
  check();
  io.run();
  return ok && results.failures == 0;
}

long long cpu_of(const std::vector<pid_t>& pids) {
  long long ns = 0;
  for (pid_t pid : pids) ns += bench::cpu_ns(pid);
  return ns;
}

// Time they were ready to run but waited for a core.
long long waits_of(const std::vector<pid_t>& pids) {
  long long ns = 0;
  for (pid_t pid : pids) ns += bench::run_queue_ns(pid);
  return ns;
}

// A thousand clients and their sessions need more descriptors than the usual soft limit.
void raise_descriptor_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

double mb(const bench::Pss& pss) { return static_cast<double>(pss.total_kb) / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int servers_behind_proxy = 0, ramp_seconds = 0;
  for (size_t i = 0; i + 1 < args.size();) {
    if (args[i] == "--proxy" || args[i] == "--ramp") {
      (args[i] == "--proxy" ? servers_behind_proxy : ramp_seconds) = std::atoi(args[i + 1].c_str());
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    } else {
      ++i;
    }
  }
  if (args.size() != 2 && args.size() != 6) {
    std::fprintf(stderr, "usage: %s PROGRAM MENU [CLIENTS SETS MIN_MS MAX_MS] [--proxy SERVERS] [--ramp SECONDS]\n",
                 argv[0]);
    return 2;
  }
  const fs::path program = fs::absolute(args[0]);
  const std::string menu = fs::absolute(args[1]).string();
  const int clients = args.size() > 2 ? std::atoi(args[2].c_str()) : 100;
  const int sets = args.size() > 3 ? std::atoi(args[3].c_str()) : 2;
  const int min_ms = args.size() > 4 ? std::atoi(args[4].c_str()) : 300;
  const int max_ms = args.size() > 5 ? std::atoi(args[5].c_str()) : 1700;
  if (clients < 1 || clients > 5000 || sets < 1 || sets > 20 || min_ms < 0 || max_ms < min_ms || max_ms > 10000 ||
      servers_behind_proxy < 0 || servers_behind_proxy > 16 || ramp_seconds < 0 || ramp_seconds > 600) {
    std::fprintf(stderr, "CLIENTS 1 to 5000, SETS 1 to 20, 0 <= MIN_MS <= MAX_MS <= 10000, SERVERS 0 to 16, "
                         "SECONDS 0 to 600\n");
    return 2;
  }
  script = bench::session_script(program.filename().string());
  if (script.empty()) {
    std::fprintf(stderr, "%s: no topic module of that name is linked into this benchmark\n", args[0].c_str());
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  raise_descriptor_limit();
  const fs::path data = fs::temp_directory_path() / ("browser-load-" + std::to_string(getpid()));
  fs::create_directories(data);
  std::ofstream(data / "program") << program.string() << "\n";

  // Through the proxy, the servers must know its origin before it knows their ports.
  const bool proxied = servers_behind_proxy > 0;
  const unsigned short proxy_port = proxied ? proxy::free_port() : 0;
  const std::string origin = proxied ? "https://localhost:" + std::to_string(proxy_port) : "";
  std::vector<ServerProcess> servers;
  for (int i = 0; i < std::max(servers_behind_proxy, 1); ++i) {
    auto server = start_server(data, menu, clients + 10, origin);
    if (!server) {
      std::fprintf(stderr, "a server did not start\n");
      return 1;
    }
    servers.push_back(*server);
  }
  std::vector<pid_t> server_pids;
  for (const ServerProcess& s : servers) server_pids.push_back(s.pid);
  std::unique_ptr<proxy::NginxProxy> nginx;
  asio::ssl::context tls(asio::ssl::context::tls_client);
  Target target{servers[0].port, nullptr};
  if (proxied) {
    try {
      std::vector<unsigned short> ports;
      for (const ServerProcess& s : servers) ports.push_back(s.port);
      // Two workers; each student holds two of a worker's connections (browser and server).
      nginx = std::make_unique<proxy::NginxProxy>(proxy::NginxProxy::Options{
          .upstreams = ports, .port = proxy_port, .workers = 2, .connections = 2 * clients + 100, .access_log = false});
    } catch (const std::exception& e) {
      std::fprintf(stderr, "the proxy did not start: %s\n", e.what());
      for (pid_t pid : server_pids) kill(pid, SIGKILL);
      return 1;
    }
    tls.load_verify_file(nginx->certificate());
    target = Target{nginx->port(), &tls};
  }

  // One tab alone first: what each key's answer takes without load (the paced windows).
  Results alone;
  bool ok = play(target, 1, 1, 20, 20, milliseconds(0), {}, alone, nullptr);
  std::vector<double> solo = alone.fastest;
  if (ok) {
    std::fprintf(stderr, "  %s alone%s, ms from each key of the script to its answer:", program.filename().c_str(),
                 proxied ? " through the proxy" : " through the server");
    for (size_t i = 0; i + 1 < solo.size(); ++i) std::fprintf(stderr, " %.2f", solo[i]);
    std::fprintf(stderr, "\n");
  }
  Results results;
  Memory memory;
  memory.servers = server_pids;
  memory.proxy = nginx ? nginx->pid() : -1;
  std::vector<pid_t> proxy_pids;
  if (nginx) {
    proxy_pids = bench::children_of(nginx->pid());
    proxy_pids.push_back(nginx->pid());
  }
  long long server_cpu_before = cpu_of(server_pids), proxy_cpu_before = cpu_of(proxy_pids);
  long long client_cpu_before = bench::cpu_ns(getpid());
  long long server_wait_before = waits_of(server_pids), proxy_wait_before = waits_of(proxy_pids);
  auto started = Clock::now();
  if (ok) {
    ok = play(target, clients, sets, min_ms, max_ms, std::chrono::seconds(ramp_seconds), solo, results, &memory);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  long long server_cpu = cpu_of(server_pids) - server_cpu_before;
  long long proxy_cpu = cpu_of(proxy_pids) - proxy_cpu_before;
  long long client_cpu = bench::cpu_ns(getpid()) - client_cpu_before;  // the main thread's: the clients
  long long server_wait = waits_of(server_pids) - server_wait_before;
  long long proxy_wait = waits_of(proxy_pids) - proxy_wait_before;

  for (pid_t pid : server_pids) kill(pid, SIGTERM);
  for (pid_t pid : server_pids) waitpid(pid, nullptr, 0);
  nginx.reset();
  fs::remove_all(data);
  if (!ok) return 1;

  const double n = static_cast<double>(std::max<size_t>(memory.session_count, 1));
  const double keys = static_cast<double>(std::max<long>(results.keys, 1));
  const double p50 = bench::percentile(results.all_ms, 0.5), p99 = bench::percentile(results.all_ms, 0.99);
  if (!proxied) {
    std::printf("| %d | %d to %d ms | %.1f MB | %.3f MB | %zu | %.3f MB | %.2f ms | %.2f ms | %.2f ms | %.3f ms | %ld |\n",
                clients, min_ms, max_ms, mb(memory.servers_pss) + mb(memory.sessions), mb(memory.servers_pss),
                memory.session_count, mb(memory.sessions) / n, p50, p99, bench::percentile(results.over_solo_ms, 0.99),
                server_cpu / 1e6 / keys, results.keys);
  } else {
    std::printf("| %d | %d | %d to %d ms | %.1f to %.1f | %.1f MB | %.1f MB (%zu workers) | %.1f MB | %zu | %.3f MB | "
                "%.2f ms | %.2f ms | %.2f ms | %.3f ms | %.3f ms | %ld |\n",
                clients, servers_behind_proxy, min_ms, max_ms, memory.load_low, memory.load_high,
                mb(memory.proxy_master) + mb(memory.proxy_workers) + mb(memory.servers_pss) + mb(memory.sessions),
                mb(memory.proxy_master) + mb(memory.proxy_workers), memory.proxy_worker_count, mb(memory.servers_pss),
                memory.session_count, mb(memory.sessions) / n, p50, p99, bench::percentile(results.over_solo_ms, 0.99),
                proxy_cpu / 1e6 / keys, server_cpu / 1e6 / keys, results.keys);
    std::fprintf(stderr,
                 "  at the peak: nginx master %.1f MB, workers %.1f MB, servers %.1f MB (%.1f MB each), %zu sessions "
                 "%.1f MB; descriptors: servers %d (%.1f a session), nginx workers %d (%.1f a session); waited for a "
                 "core, a key: the servers %.3f ms, nginx %.3f ms\n",
                 mb(memory.proxy_master), mb(memory.proxy_workers), mb(memory.servers_pss),
                 mb(memory.servers_pss) / static_cast<double>(servers.size()), memory.session_count,
                 mb(memory.sessions), memory.server_descriptors, memory.server_descriptors / n,
                 memory.proxy_descriptors, memory.proxy_descriptors / n, server_wait / 1e6 / keys,
                 proxy_wait / 1e6 / keys);
  }
  std::fprintf(stderr,
               "  %d clients, %d sets played in %.1f s; lone Esc p50 %.1f ms p99 %.1f ms (%zu, the Esc delay "
               "included); CPU, in %% of a core: the clients' thread %.0f, the servers %.0f%s\n",
               clients, results.sets_done, seconds, bench::percentile(results.esc_ms, 0.5),
               bench::percentile(results.esc_ms, 0.99), results.esc_ms.size(), 100 * client_cpu / 1e9 / seconds,
               100 * server_cpu / 1e9 / seconds,
               proxied ? (", nginx " + std::to_string(static_cast<int>(100 * proxy_cpu / 1e9 / seconds))).c_str() : "");
  return 0;
}
