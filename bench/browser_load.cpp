// The class in the browser: the real `tutor serve`, one or several (each a process of its own on
// a free loopback port, one class folder), and CLIENTS WebSocket clients at once, all on this one
// thread, each a browser tab that shows what it gets in a terminal emulator and plays a new
// student's whole turn at the class menu SETS times (a new connection and a new student each
// time): the name typed, the topic of PROGRAM chosen, its first set answered right, the place
// saved with Esc twice, the turn ended and the tutor left, with a pause of MIN_MS to MAX_MS after
// each answer. The end of an answer is the program's (or the menu's) idle mark arriving in the
// relayed output. Reports the memory (PSS of every part: the proxy, the servers, the menus, the
// programs they run) and the 50th and 99th percentile time from sending a key to receiving its
// answer.
//
//   browser_load TUTOR PROGRAM [CLIENTS SETS MIN_MS MAX_MS] [--proxy SERVERS] [--ramp SECONDS]
//
// Without --proxy the clients talk to one server directly; with it, SERVERS servers stand behind
// Debian's nginx, set up as the README's proxy example (tests/proxy/nginx_proxy.h), and the
// clients reach them over TLS as browsers would. --ramp spreads the clients' first connections
// over SECONDS, as a class arrives, instead of all in the same moment.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/measure.h"
#include "bench/set_script.h"
#include "tests/proxy/nginx_proxy.h"
#include "tests/proxy/tutor_server.h"
#include "tests/pty/screen_emulator.h"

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


std::string program_name;  // whose topic every student plays

// The student of one connection: "Stu" and four letters, a new one for every set of every client
// (a new student starts at level 1, set 1, so every set is the same); all names equally long,
// so every turn is the same keys.
std::string student_name(const char* prefix, int number) {
  std::string name = prefix;
  for (int i = 0, n = number; i < 4; ++i, n /= 26) name.push_back(static_cast<char>('a' + n % 26));
  return name;
}

// Where the clients connect: a server itself, or the proxy in front of the servers (TLS).
struct Target {
  unsigned short port = 0;
  asio::ssl::context* tls = nullptr;  // set: through the proxy, which answers as localhost
  std::string host() const { return (tls ? "localhost:" : "127.0.0.1:") + std::to_string(port); }
  std::string origin() const { return (tls ? "https://" : "http://") + host(); }
};

struct Results {
  std::vector<double> all_ms, esc_ms, start_ms, over_solo_ms;
  std::vector<double> menu_ms, topic_ms;  // all_ms parted: the keys at the menu, and in the topic
  std::vector<double> fastest;  // by key of the turn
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

// One browser tab playing its sets, one connection and one student a set.
template <bool kTls>
class Client : public Tab, public std::enable_shared_from_this<Client<kTls>> {
  using Ws = std::conditional_t<kTls, websocket::stream<beast::ssl_stream<tcp::socket>>, websocket::stream<tcp::socket>>;

 public:
  Client(asio::io_context& io, const Target& target, const char* prefix, int number, int sets, int min_ms,
         int max_ms, unsigned seed, Results& results, const std::vector<double>& solo)
      : io_(io), target_(target), prefix_(prefix), number_(number), sets_(sets), sets_left_(sets), min_ms_(min_ms),
        max_ms_(max_ms), random_(seed), results_(results), solo_(solo), timer_(io) {}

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
    student_ = student_name(prefix_, number_ * sets_ + (sets_ - sets_left_));
    script_ = bench::menu_session_script(program_name, student_);
    // What the terminal itself answers goes back as the page sends it, after what was typed.
    screen_ = std::make_unique<pty::ScreenEmulator>(25, 80, [this](const char* bytes, size_t n) {
      send(std::string(bytes, n), false);
    });
    outgoing_.clear();
    writing_ = false;
    step_ = 0;
    key_ = 0;
    presses_ = 0;
    step_sent_ = nullptr;
    drawn_ = false;
    in_topic_ = false;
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
      self->send("start 25 80", true);
      self->read();
    });
  }

  // One write at a time on a WebSocket: the rest wait their turn.
  void send(std::string bytes, bool text) {
    outgoing_.emplace_back(std::make_shared<std::string>(std::move(bytes)), text);
    if (!writing_) write_next();
  }
  void write_next() {
    if (outgoing_.empty() || failed_) {
      writing_ = false;
      return;
    }
    writing_ = true;
    auto [bytes, text] = outgoing_.front();
    outgoing_.pop_front();
    ws_->text(text);
    ws_->async_write(asio::buffer(*bytes), [self = this->shared_from_this(), bytes](error_code e, size_t) {
      if (e) return self->fail("write: " + e.message());
      self->write_next();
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
      if (message == "exit" && step_ == script_.size()) {
        finished_set_ = true;
      } else {
        return fail("the server said \"" + message + "\" at key " + std::to_string(key_));
      }
    } else {
      screen_->feed(message.data(), message.size());
      if (waiting_ && answered_now()) answered(arrived);
    }
    if (!failed_) read();
  }

  // The key has its answer: the screen drawn for every key typed, by the program the key hands
  // over to, if it does.
  bool answered_now() const {
    if (!screen_->idle()) return false;
    return !step_sent_ || !step_sent_->hands_over || screen_->marks().restarts() > restarts_at_send_;
  }

  void answered(Clock::time_point at) {
    waiting_ = false;
    if (step_sent_ && !step_sent_->expect.empty() && !screen_->contains(step_sent_->expect)) {
      return fail("\"" + step_sent_->expect + "\" is not on the screen after key " + std::to_string(key_) + ":\n" +
                  screen_->screen_text());
    }
    if (drawn_) {
      size_t key = key_ - 1;
      double ms = std::chrono::duration<double, std::milli>(at - sent_).count();
      if (results_.fastest.size() <= key) results_.fastest.resize(key + 1, 1e9);
      results_.fastest[key] = std::min(results_.fastest[key], ms);
      if (step_sent_->lone_esc) {
        results_.esc_ms.push_back(ms);
      } else if (step_sent_->hands_over) {
        results_.start_ms.push_back(ms);
      } else {
        results_.all_ms.push_back(ms);
        (in_topic_ ? results_.topic_ms : results_.menu_ms).push_back(ms);
        if (key < solo_.size()) results_.over_solo_ms.push_back(ms - solo_[key]);
      }
    }
    if (step_sent_ && step_sent_->hands_over) in_topic_ = !in_topic_;
    drawn_ = true;
    // The menu's choice moves until it is on the topic.
    while (step_ < script_.size() && !script_[step_].until.empty() && screen_->contains(script_[step_].until)) {
      ++step_;
      presses_ = 0;
    }
    if (step_ == script_.size()) return fail("the turn has no key left");
    int gap = min_ms_ + static_cast<int>(random_() % static_cast<unsigned>(max_ms_ - min_ms_ + 1));
    timer_.expires_after(milliseconds(gap));
    timer_.async_wait([self = this->shared_from_this()](error_code e) {
      if (!e) self->send_key();
    });
  }

  void send_key() {
    const bench::Step& step = script_[step_];
    if (step.until.empty()) {
      ++step_;
    } else if (++presses_ > 12) {
      return fail("\"" + step.until + "\" never came:\n" + screen_->screen_text());
    }
    step_sent_ = &step;
    restarts_at_send_ = screen_->marks().restarts();
    screen_->typed(step.bytes);
    waiting_ = !step.leaves;
    ++key_;
    ++results_.keys;
    sent_ = Clock::now();
    send(step.bytes, false);
  }

  void fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    ++results_.failures;
    std::fprintf(stderr, "a client (%s) failed: %s\n", student_.c_str(), why.c_str());
    beast::error_code ignored;
    beast::get_lowest_layer(*ws_).close(ignored);
    timer_.cancel();
  }

  asio::io_context& io_;
  const Target& target_;
  const char* prefix_;
  int number_, sets_, sets_left_;
  int min_ms_, max_ms_;
  std::mt19937 random_;
  Results& results_;
  const std::vector<double>& solo_;
  asio::steady_timer timer_;
  std::unique_ptr<Ws> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::pair<std::shared_ptr<std::string>, bool>> outgoing_;
  bool writing_ = false;
  std::string student_;
  std::vector<bench::Step> script_;
  std::unique_ptr<pty::ScreenEmulator> screen_;
  size_t step_ = 0, key_ = 0;
  int presses_ = 0;
  const bench::Step* step_sent_ = nullptr;
  unsigned long restarts_at_send_ = 0;
  bool drawn_ = false, waiting_ = false, finished_set_ = false, failed_ = false;
  bool in_topic_ = false;  // the topic has the terminal, not the menu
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
  std::vector<pid_t> servers;   // their children are the menus, the menus' children the programs
  // At the peak, the moment the menus and their programs held the most:
  bench::Pss proxy_master, proxy_workers, servers_pss, menus_pss, programs_pss;
  size_t menus = 0, programs = 0, proxy_worker_count = 0;
  int server_descriptors = 0, proxy_descriptors = 0;
  double load_low = 1e9, load_high = 0;

  long sessions_kb() const { return menus_pss.total_kb + programs_pss.total_kb; }

  void sample() {
    double load = load_average();
    load_low = std::min(load_low, load);
    load_high = std::max(load_high, load);
    bench::Pss now_menus, now_programs;
    size_t menu_count = 0, program_count = 0;
    const bench::ProcessTree tree;
    for (pid_t server : servers) {
      for (pid_t menu : tree.children(server)) {
        ++menu_count;
        now_menus += bench::pss_of(menu);
        for (pid_t program : tree.children(menu)) {
          ++program_count;
          now_programs += bench::pss_of(program);
        }
      }
    }
    if (now_menus.total_kb + now_programs.total_kb <= sessions_kb()) return;
    menus = menu_count;
    programs = program_count;
    menus_pss = now_menus;
    programs_pss = now_programs;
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
      const std::vector<pid_t>& workers = tree.children(proxy);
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
      wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stop_; });
    }
  }
  Memory* memory_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
};

// Plays `clients` tabs at once until all are done; false if one failed or stuck.
// The students' names begin with `prefix`.
bool play(const Target& target, const char* prefix, int clients, int sets, int min_ms, int max_ms, milliseconds ramp,
          const std::vector<double>& solo, Results& results, Memory* memory) {
  asio::io_context io;
  std::vector<std::shared_ptr<Tab>> tabs;
  for (int i = 0; i < clients; ++i) {
    unsigned seed = 1000u + static_cast<unsigned>(i);
    if (target.tls) {
      tabs.push_back(std::make_shared<Client<true>>(io, target, prefix, i, sets, min_ms, max_ms, seed, results, solo));
    } else {
      tabs.push_back(std::make_shared<Client<false>>(io, target, prefix, i, sets, min_ms, max_ms, seed, results, solo));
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
    std::fprintf(stderr, "usage: %s TUTOR PROGRAM [CLIENTS SETS MIN_MS MAX_MS] [--proxy SERVERS] [--ramp SECONDS]\n",
                 argv[0]);
    return 2;
  }
  const std::string tutor = fs::absolute(args[0]).string();
  program_name = args[1];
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
  if (bench::menu_session_script(program_name, "Ann").empty()) {
    std::fprintf(stderr, "%s: no topic module of that name is linked into this benchmark\n", program_name.c_str());
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  raise_descriptor_limit();
  std::string folder = (fs::temp_directory_path() / "browser-load-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("browser_load: a folder for the class");
    return 1;
  }
  const fs::path work = folder;

  // Through the proxy, the servers must know its origin before it knows their ports.
  const bool proxied = servers_behind_proxy > 0;
  const unsigned short proxy_port = proxied ? proxy::free_port() : 0;
  std::vector<std::string> serve_arguments = {"--max-sessions", std::to_string(clients + 10)};
  if (proxied) serve_arguments.insert(serve_arguments.end(), {"--public-url", "https://localhost:" + std::to_string(proxy_port) + "/", "--trusted-proxy", "127.0.0.1"});
  std::vector<std::unique_ptr<proxy::TutorServer>> servers;
  std::unique_ptr<proxy::NginxProxy> nginx;
  asio::ssl::context tls(asio::ssl::context::tls_client);
  try {
    for (int i = 0; i < std::max(servers_behind_proxy, 1); ++i) {
      servers.push_back(std::make_unique<proxy::TutorServer>(proxy::TutorServer::Options{
          .tutor = tutor, .data = work / "class", .log = work / ("server-" + std::to_string(i) + ".log"),
          .arguments = serve_arguments, .clock = bench::kClock, .log_errors = true}));
    }
    if (proxied) {
      std::vector<unsigned short> ports;
      for (const auto& s : servers) ports.push_back(s->port());
      // Two workers; each student holds two of a worker's connections (browser and server).
      nginx = std::make_unique<proxy::NginxProxy>(proxy::NginxProxy::Options{
          .upstreams = ports, .port = proxy_port, .workers = 2, .connections = 2 * clients + 100, .access_log = false});
      tls.load_verify_file(nginx->certificate());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the class did not start: %s\n", e.what());
    servers.clear();
    fs::remove_all(work);
    return 1;
  }
  std::vector<pid_t> server_pids;
  for (const auto& s : servers) server_pids.push_back(s->pid());
  Target target = proxied ? Target{nginx->port(), &tls} : Target{servers[0]->port(), nullptr};

  // One tab alone first: what each key's answer takes without load (the paced windows).
  Results alone;
  bool ok = play(target, "Sol", 1, 1, 20, 20, milliseconds(0), {}, alone, nullptr);
  std::vector<double> solo = alone.fastest;
  if (ok) {
    std::fprintf(stderr, "  a turn at %s alone%s, ms from each key to its answer:", program_name.c_str(),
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
    ok = play(target, "Stu", clients, sets, min_ms, max_ms, std::chrono::seconds(ramp_seconds), solo, results,
              &memory);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  long long server_cpu = cpu_of(server_pids) - server_cpu_before;
  long long proxy_cpu = cpu_of(proxy_pids) - proxy_cpu_before;
  long long client_cpu = bench::cpu_ns(getpid()) - client_cpu_before;  // the main thread's: the clients
  long long server_wait = waits_of(server_pids) - server_wait_before;
  long long proxy_wait = waits_of(proxy_pids) - proxy_wait_before;

  nginx.reset();
  servers.clear();  // each stopped with SIGTERM, its menus ended
  fs::remove_all(work);
  if (!ok) return 1;

  const double menus = static_cast<double>(std::max<size_t>(memory.menus, 1));
  const double programs = static_cast<double>(std::max<size_t>(memory.programs, 1));
  const double a_menu = mb(memory.menus_pss) / menus, a_program = mb(memory.programs_pss) / programs;
  const double keys = static_cast<double>(std::max<long>(results.keys, 1));
  const double p50 = bench::percentile(results.all_ms, 0.5), p99 = bench::percentile(results.all_ms, 0.99);
  const double sessions_mb = mb(memory.menus_pss) + mb(memory.programs_pss);
  if (!proxied) {
    std::printf("| %d | %d to %d ms | %.1f to %.1f | %.1f MB | %.1f MB | %zu | %zu | %.3f MB | %.3f MB | %.3f MB | "
                "%.2f ms | %.2f ms | %.2f ms | %.3f ms | %ld |\n",
                clients, min_ms, max_ms, memory.load_low, memory.load_high, mb(memory.servers_pss) + sessions_mb,
                mb(memory.servers_pss), memory.menus, memory.programs, a_menu, a_program, a_menu + a_program, p50, p99,
                bench::percentile(results.over_solo_ms, 0.99), server_cpu / 1e6 / keys, results.keys);
  } else {
    std::printf("| %d | %d | %d to %d ms | %.1f to %.1f | %.1f MB | %.1f MB (%zu workers) | %.1f MB | %zu | %zu | "
                "%.3f MB | %.3f MB | %.3f MB | %.2f ms | %.2f ms | %.2f ms | %.3f ms | %.3f ms | %ld |\n",
                clients, servers_behind_proxy, min_ms, max_ms, memory.load_low, memory.load_high,
                mb(memory.proxy_master) + mb(memory.proxy_workers) + mb(memory.servers_pss) + sessions_mb,
                mb(memory.proxy_master) + mb(memory.proxy_workers), memory.proxy_worker_count, mb(memory.servers_pss),
                memory.menus, memory.programs, a_menu, a_program, a_menu + a_program, p50, p99,
                bench::percentile(results.over_solo_ms, 0.99), proxy_cpu / 1e6 / keys, server_cpu / 1e6 / keys,
                results.keys);
    std::fprintf(stderr,
                 "  at the peak: nginx master %.1f MB, workers %.1f MB, servers %.1f MB (%.1f MB each), %zu menus "
                 "%.1f MB, %zu programs %.1f MB; descriptors: servers %d (%.1f a session), nginx workers %d (%.1f a "
                 "session); waited for a core, a key: the servers %.3f ms, nginx %.3f ms\n",
                 mb(memory.proxy_master), mb(memory.proxy_workers), mb(memory.servers_pss),
                 mb(memory.servers_pss) / static_cast<double>(server_pids.size()), memory.menus, mb(memory.menus_pss),
                 memory.programs, mb(memory.programs_pss), memory.server_descriptors, memory.server_descriptors / menus,
                 memory.proxy_descriptors, memory.proxy_descriptors / menus, server_wait / 1e6 / keys,
                 proxy_wait / 1e6 / keys);
  }
  std::fprintf(stderr, "  keys at the menu p50 %.2f ms p99 %.2f ms (%zu), in the topic p50 %.2f ms p99 %.2f ms (%zu)\n",
               bench::percentile(results.menu_ms, 0.5), bench::percentile(results.menu_ms, 0.99),
               results.menu_ms.size(), bench::percentile(results.topic_ms, 0.5),
               bench::percentile(results.topic_ms, 0.99), results.topic_ms.size());
  std::fprintf(stderr,
               "  %d clients, %d turns played in %.1f s; %s started from the menu p50 %.1f ms p99 %.1f ms (%zu); lone "
               "Esc p50 %.1f ms p99 %.1f ms (%zu, the Esc delay included); CPU, in %% of a core: the clients' thread "
               "%.0f, the servers %.0f%s\n",
               clients, results.sets_done, seconds, program_name.c_str(), bench::percentile(results.start_ms, 0.5),
               bench::percentile(results.start_ms, 0.99), results.start_ms.size(),
               bench::percentile(results.esc_ms, 0.5), bench::percentile(results.esc_ms, 0.99), results.esc_ms.size(),
               100 * client_cpu / 1e9 / seconds, 100 * server_cpu / 1e9 / seconds,
               proxied ? (", nginx " + std::to_string(static_cast<int>(100 * proxy_cpu / 1e9 / seconds))).c_str() : "");
  return 0;
}
