#include "web/server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <atomic>
#include <deque>
#include <set>
#include <fstream>
#include <sstream>

#include "web/http_rules.h"
#include "web/menu_process.h"

namespace web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;

namespace {

constexpr int kMaxRows = 200, kMaxCols = 400;
constexpr auto kHangUpGrace = std::chrono::seconds(5);  // then the menu is killed

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool parse_size(const std::string& rows_text, const std::string& cols_text, int* rows, int* cols) {
  try {
    *rows = std::stoi(rows_text);
    *cols = std::stoi(cols_text);
  } catch (...) {
    return false;
  }
  return *rows >= 1 && *rows <= kMaxRows && *cols >= 1 && *cols <= kMaxCols;
}

std::string program_dir() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

// What the server can ask of a live session when it stops.
struct SessionHandle {
  virtual ~SessionHandle() = default;
  virtual void stop(const std::string& why) = 0;
};

}  // namespace

struct Server::State : std::enable_shared_from_this<Server::State> {
  State(asio::io_context& io, ServeOptions o) : io(io), options(std::move(o)), acceptor(io), children(io, SIGCHLD) {}
  asio::io_context& io;
  ServeOptions options;
  tcp::acceptor acceptor;
  asio::signal_set children;
  std::atomic<int> sessions = 0;
  bool stopped = false;
  std::set<SessionHandle*> live;

  void accept();
  void reap();
  void stop_sessions(const std::string& why);
  std::string menu_program() const {
    return options.menu_program.empty() ? program_dir() + "/tutor" : options.menu_program;
  }
  std::string page_dir() const {
    if (!options.page_dir.empty()) return options.page_dir;
    if (const char* dir = std::getenv("ALGEBRA_TUTOR_PAGE")) return dir;
    return program_dir() + "/../share/algebra-tutor/page";
  }
};

namespace {

// One browser tab: the WebSocket and the menu behind it.
class TutorSession : public SessionHandle, public std::enable_shared_from_this<TutorSession> {
 public:
  TutorSession(std::shared_ptr<Server::State> server, beast::tcp_stream stream)
      : server_(std::move(server)), ws_(std::move(stream)), pty_(server_->io), idle_(server_->io), kill_(server_->io) {
    ++server_->sessions;
    server_->live.insert(this);
  }
  ~TutorSession() override {
    --server_->sessions;
    server_->live.erase(this);
    if (process_.pid > 0 && !ended_) hang_up(process_);
  }

  void stop(const std::string& why) override { fail(why); }

  void accept(http::request<http::empty_body> request) {
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(kMaxMessageBytes);
    ws_.async_accept(request, [self = shared_from_this()](error_code e) {
      if (e) return;
      if (self->server_->sessions > self->server_->options.max_sessions) {
        self->fail("The class is full: " + std::to_string(self->server_->options.max_sessions) +
                   " students are working now. Please try again in a few minutes.");
        return;
      }
      self->touch();
      self->read_message();
    });
  }

 private:
  void read_message() {
    ws_.async_read(incoming_, [self = shared_from_this()](error_code e, size_t) {
      if (e) {
        self->close();
        return;
      }
      std::string message = beast::buffers_to_string(self->incoming_.data());
      self->incoming_.consume(self->incoming_.size());
      self->touch();
      if (!self->take(message, self->ws_.got_text())) return;
      self->read_message();
    });
  }

  // False when the session is over.
  bool take(const std::string& message, bool text) {
    if (!text) {
      if (process_.pid <= 0) return fail("Please start the session first."), false;
      to_menu_.append(message);
      if (to_menu_.size() > 4 * kMaxMessageBytes) return fail("Too much typed at once."), false;
      write_to_menu();
      return true;
    }
    std::vector<std::string> w = words(message);
    int rows = 0, cols = 0;
    if (w.size() >= 3 && w.size() <= 4 && w[0] == "start" && process_.pid <= 0 && parse_size(w[1], w[2], &rows, &cols)) {
      const std::string& code = server_->options.class_code;
      if (!code.empty() && !codes_match(w.size() == 4 ? w[3] : "", code)) {
        return fail("That is not the class code. Ask your teacher for it."), false;
      }
      return start_menu(rows, cols);
    }
    if (w.size() == 3 && w[0] == "resize" && process_.pid > 0 && parse_size(w[1], w[2], &rows, &cols)) {
      resize_terminal(process_.master, rows, cols);
      return true;
    }
    return fail("The page sent something this server does not understand. Please reload it."), false;
  }

  bool start_menu(int rows, int cols) {
    const ServeOptions& o = server_->options;
    std::vector<std::string> argv = {server_->menu_program()};
    if (!o.data_dir.empty()) argv.insert(argv.end(), {"--data", o.data_dir});
    // The page's terminal has the PC's sixteen colours as its own: exact, where the 256-colour
    // palette would only come near them.
    std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "ALGEBRA_TUTOR_PALETTE=terminal"};
    for (const char* name : {"PATH", "HOME", "XDG_DATA_HOME", "ALGEBRA_TUTOR_CLOCK", "ALGEBRA_TUTOR_IDLE_MARKS"}) {
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    process_ = start_menu_process(argv, env, rows, cols);
    if (process_.pid <= 0) return fail("The tutor could not be started on the server."), false;
    pty_.assign(process_.master);
    read_menu();
    return true;
  }

  void read_menu() {
    pty_.async_read_some(asio::buffer(from_menu_), [self = shared_from_this()](error_code e, size_t n) {
      if (e) {  // EIO: the menu and everything it started have closed the terminal
        self->menu_ended();
        return;
      }
      // The next read waits until this output has gone out: a slow browser slows the menu down.
      // With the browser gone, the output is dropped, so the menu can still finish writing.
      if (self->ws_dead_) return self->read_menu();
      self->send(std::string(self->from_menu_.data(), n), false, [self] { self->read_menu(); });
    });
  }

  void write_to_menu() {
    if (writing_to_menu_ || to_menu_.empty() || !pty_.is_open()) return;
    writing_to_menu_ = true;
    auto chunk = std::make_shared<std::string>(std::move(to_menu_));
    to_menu_.clear();
    asio::async_write(pty_, asio::buffer(*chunk), [self = shared_from_this(), chunk](error_code, size_t) {
      self->writing_to_menu_ = false;
      self->write_to_menu();
    });
  }

  struct Outgoing {
    std::string bytes;
    bool text;
    std::function<void()> then;
  };

  void send(std::string bytes, bool text, std::function<void()> then = {}) {
    if (ws_dead_) {
      if (then) asio::post(server_->io, std::move(then));
      return;
    }
    outgoing_.push_back({std::move(bytes), text, std::move(then)});
    if (outgoing_.size() == 1) send_next();
  }

  void send_next() {
    if (outgoing_.empty()) return;
    ws_.text(outgoing_.front().text);
    ws_.async_write(asio::buffer(outgoing_.front().bytes), [self = shared_from_this()](error_code e, size_t) {
      Outgoing done = std::move(self->outgoing_.front());
      self->outgoing_.pop_front();
      if (e) {
        self->close();
        // What waited on these writes goes on without them.
        if (done.then) done.then();
        for (Outgoing& rest : self->outgoing_) {
          if (rest.then) asio::post(self->server_->io, std::move(rest.then));
        }
        self->outgoing_.clear();
        return;
      }
      if (done.then) done.then();
      if (self->closing_after_send_ && self->outgoing_.empty()) {
        self->ws_.async_close(websocket::close_code::normal, [self](error_code) {});
        return;
      }
      self->send_next();
    });
  }

  // Tells the page why, then ends the connection (and the menu, which saves the student's place).
  void fail(const std::string& why) {
    end_menu();
    closing_after_send_ = true;
    send("error " + why, true);
  }

  void menu_ended() {
    ended_ = true;
    idle_.cancel();
    kill_.cancel();
    if (pty_.is_open()) pty_.close();
    closing_after_send_ = true;
    send("exit", true);
  }

  void touch() {
    idle_.expires_after(server_->options.idle_limit);
    idle_.async_wait([weak = weak_from_this()](error_code e) {
      auto self = weak.lock();
      if (e || !self) return;
      auto minutes = std::chrono::duration_cast<std::chrono::minutes>(self->server_->options.idle_limit).count();
      self->fail("The session ended after " + std::to_string(minutes ? minutes : 1) +
                 " minutes without a key. Your place is saved: reload the page to go on.");
    });
  }

  // Hangs the menu up (it saves and exits); kills it if it has not gone after a grace period.
  void end_menu() {
    idle_.cancel();
    if (process_.pid <= 0 || ended_ || hung_up_) return;
    hung_up_ = true;
    hang_up(process_);
    kill_.expires_after(kHangUpGrace);
    kill_.async_wait([self = shared_from_this()](error_code e) {
      if (!e && !self->ended_) kill(-self->process_.pid, SIGKILL);
    });
  }

  // The browser has gone: the menu is hung up; its last output is read and dropped.
  void close() {
    ws_dead_ = true;
    end_menu();
  }

  std::shared_ptr<Server::State> server_;
  websocket::stream<beast::tcp_stream> ws_;
  asio::posix::stream_descriptor pty_;
  asio::steady_timer idle_, kill_;
  beast::flat_buffer incoming_;
  std::array<char, 16384> from_menu_{};
  std::string to_menu_;
  bool writing_to_menu_ = false;
  std::deque<Outgoing> outgoing_;
  bool closing_after_send_ = false;
  bool ws_dead_ = false;
  MenuProcess process_;
  bool hung_up_ = false;
  bool ended_ = false;
};

// One HTTP connection: static files, /info, or the upgrade to a session.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(std::shared_ptr<Server::State> server, tcp::socket socket)
      : server_(std::move(server)), stream_(std::move(socket)) {}

  void read() {
    parser_.emplace();
    parser_->header_limit(8 * 1024);
    parser_->body_limit(0);
    stream_.expires_after(std::chrono::seconds(30));
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](error_code e, size_t) {
      if (e) return;
      self->answer(self->parser_->release());
    });
  }

 private:
  void answer(http::request<http::empty_body> request) {
    if (websocket::is_upgrade(request)) {
      auto origin_field = request[http::field::origin];
      auto host_field = request[http::field::host];
      std::string_view origin(origin_field.data(), origin_field.size());
      std::string_view host(host_field.data(), host_field.size());
      if (request.target() != "/session" || !origin_allowed(origin, host, server_->options.allowed_origins)) {
        return reply(request, http::status::forbidden, "text/plain", "This page may not open a session here.\n");
      }
      std::make_shared<TutorSession>(server_, std::move(stream_))->accept(std::move(request));
      return;
    }
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      return reply(request, http::status::method_not_allowed, "text/plain", "Only GET is served here.\n");
    }
    if (request.target() == "/info") {
      std::string body = std::string("{\"classCode\":") + (server_->options.class_code.empty() ? "false" : "true") + "}";
      return reply(request, http::status::ok, "application/json", body);
    }
    auto file = static_file(server_->page_dir(), std::string_view(request.target().data(), request.target().size()));
    std::string body;
    if (file) {
      std::ifstream in(*file, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      body = s.str();
    }
    if (!file) return reply(request, http::status::not_found, "text/plain", "Not found.\n");
    reply(request, http::status::ok, content_type(*file), body);
  }

  void reply(const http::request<http::empty_body>& request, http::status status, std::string_view type,
             std::string body) {
    auto response = std::make_shared<http::response<http::string_body>>(status, request.version());
    response->set(http::field::server, "algebra-tutor");
    response->set(http::field::content_type, beast::string_view(type.data(), type.size()));
    response->set(http::field::cache_control, "no-cache");
    response->set("X-Content-Type-Options", "nosniff");
    response->set("Content-Security-Policy",
                  // The image add-on decodes sixel in WebAssembly, which needs wasm-unsafe-eval
                  // (compiling wasm only, not eval of scripts).
                  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
                  "img-src 'self' data: blob:; frame-ancestors 'none'");
    response->keep_alive(request.keep_alive());
    if (request.method() != http::verb::head) response->body() = std::move(body);
    response->prepare_payload();
    http::async_write(stream_, *response, [self = shared_from_this(), response](error_code e, size_t) {
      if (!e && response->keep_alive()) self->read();
    });
  }

  std::shared_ptr<Server::State> server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
};

}  // namespace

void Server::State::stop_sessions(const std::string& why) {
  stopped = true;
  error_code ignored;
  acceptor.close(ignored);
  std::vector<SessionHandle*> now(live.begin(), live.end());
  for (SessionHandle* session : now) session->stop(why);
}

void Server::State::accept() {
  acceptor.async_accept([self = shared_from_this()](error_code e, tcp::socket socket) {
    if (self->stopped) return;
    if (!e) {
      // Keys and screens are small writes: without this, Nagle's rule holds a screen's last
      // piece back until the browser's delayed acknowledgement, some 40 ms.
      error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      std::make_shared<HttpConnection>(self, std::move(socket))->read();
    }
    self->accept();
  });
}

void Server::State::reap() {
  children.async_wait([self = shared_from_this()](error_code e, int) {
    if (e) return;
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    self->reap();
  });
}

Server::Server(asio::io_context& io, ServeOptions options) : state_(std::make_shared<State>(io, std::move(options))) {
  tcp::endpoint endpoint(asio::ip::make_address(state_->options.address), state_->options.port);
  state_->acceptor.open(endpoint.protocol());
  state_->acceptor.set_option(asio::socket_base::reuse_address(true));
  state_->acceptor.bind(endpoint);
  state_->acceptor.listen();
  state_->reap();
  state_->accept();
}

Server::~Server() {
  state_->stopped = true;
  error_code ignored;
  state_->acceptor.close(ignored);
  state_->children.cancel(ignored);
}

void Server::stop_reaping() {
  error_code ignored;
  state_->children.cancel(ignored);
}

void Server::stop(const std::string& why) { state_->stop_sessions(why); }

unsigned short Server::port() const { return state_->acceptor.local_endpoint().port(); }
int Server::sessions() const { return state_->sessions; }

}  // namespace web
