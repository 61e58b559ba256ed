/*
 * Listens for browsers, keeps the caps on sessions and connections, and collects menus that have
 * ended. The Server constructor fixes the caps, binds the sockets, loads what requests need and
 * then starts up to three chains of asynchronous waits: page accepts, metrics accepts and SIGCHLD.
 * Each chain renews itself from its own handler and holds a shared_ptr to the ServerState, so the
 * state outlives the Server while a handler is pending. Stopping goes in two steps: stop() ends
 * accepting and the sessions, and stop_reaping() ends the rest once the sessions are gone.
 */
#include "web/server.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>

#include "web/http_connection.h"
#include "web/http_rules.h"
#include "web/server_state.h"

namespace web {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

constexpr int kSpareDescriptors = 64;  // for the page, the log, a menu being started
// The ceiling of the growing pause on the page's listener, and the fixed pause on the metrics
// listener.
constexpr auto kLongestAcceptPause = std::chrono::seconds(1);

// The option wins over the environment, and the environment over the place relative to the
// program.
std::string page_dir(const ServeOptions& options) {
  if (!options.page_dir.empty()) return options.page_dir;
  if (const char* dir = std::getenv("ALGEBRA_TUTOR_PAGE")) return dir;
  return program_dir() + "/../share/algebra-tutor/page";
}

// The addresses of this machine's interfaces as text, for the list of accepted origins. If the
// system cannot list them the result is empty, and the origins rest on the other places alone.
std::vector<std::string> local_addresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // An interface without an address has a null pointer here.
    if (!a->ifa_addr) continue;
    if (a->ifa_addr->sa_family == AF_INET) {
      auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
      out.push_back(asio::ip::address_v4(ntohl(in->sin_addr.s_addr)).to_string());
    } else if (a->ifa_addr->sa_family == AF_INET6) {
      auto* in6 = reinterpret_cast<sockaddr_in6*>(a->ifa_addr);
      asio::ip::address_v6::bytes_type bytes;
      std::copy(in6->sin6_addr.s6_addr, in6->sin6_addr.s6_addr + 16, bytes.begin());
      out.push_back(asio::ip::address_v6(bytes, in6->sin6_scope_id).to_string());
    }
  }
  freeifaddrs(list);
  return out;
}

// Adds the flag to those already set, so that a menu program started later does not inherit the
// server's sockets. An inherited copy would keep a connection or the port open after the server
// closed its own.
void close_on_exec(int fd) { fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC); }

// Each step throws on failure, which is how the Server constructor reports that it cannot listen.
void open_listener(tcp::acceptor& acceptor, const std::string& address, unsigned short port) {
  tcp::endpoint endpoint(asio::ip::make_address(address), port);
  acceptor.open(endpoint.protocol());
  close_on_exec(acceptor.native_handle());
  // Must come before bind: otherwise connections left in TIME_WAIT by an earlier run could make
  // the bind fail.
  acceptor.set_option(asio::socket_base::reuse_address(true));
  acceptor.bind(endpoint);
  acceptor.listen();
}

// Over the cap: a short answer written without waiting, then the connection is closed, so that
// neither the kernel's queue nor our table of descriptors fills up.
void turn_away(tcp::socket& socket) {
  // Content-Length must match the body: 48 characters and the final CR LF make 50.
  static const char kBusy[] =
      "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\nRetry-After: 30\r\n"
      "Connection: close\r\nContent-Length: 50\r\n\r\nThe tutor server is busy. Please try again soon.\r\n";
  ::send(socket.native_handle(), kBusy, sizeof kBusy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
  error_code ignored;
  socket.close(ignored);
}

}  // namespace

ServerState::ServerState(asio::io_context& io, ServeOptions o)
    : io(io), options(std::move(o)), acceptor(io), metrics_acceptor(io), children(io, SIGCHLD), accept_pause(io), log(io) {}

void ServerState::stop_sessions(const std::string& why) {
  // Set before the closing, so that an accept that has already completed, or a pause that has run
  // out, does not start another.
  stopped = true;
  error_code ignored;
  acceptor.close(ignored);
  accept_pause.cancel();
  // Walks a copy, so a session that leaves `live` while it is being stopped cannot upset the loop.
  std::vector<SessionHandle*> now(live.begin(), live.end());
  for (SessionHandle* session : now) session->stop(why);
  log.flush_refusals();
}

std::vector<LiveSession> ServerState::live_sessions() const {
  std::vector<LiveSession> out;
  for (SessionHandle* session : live)
    if (std::optional<LiveSession> s = session->live_session()) out.push_back(*s);
  // The longest at work first.
  std::sort(out.begin(), out.end(), [](const LiveSession& a, const LiveSession& b) { return a.seconds > b.seconds; });
  return out;
}

// Waits for one connection and calls itself again from the handler, so one accept is pending at a
// time.
void ServerState::accept() {
  acceptor.async_accept([self = shared_from_this()](error_code e, tcp::socket socket) {
    if (self->stopped || e == asio::error::operation_aborted) return;
    if (e) {
      // Out of descriptors or memory: waiting is the only cure; trying again at once would spin.
      self->accept_backoff = std::min<std::chrono::milliseconds>(
          kLongestAcceptPause, std::max<std::chrono::milliseconds>(std::chrono::milliseconds(10), 2 * self->accept_backoff));
      // The pauses run 10, 20, 40, 80, 160, 320, 640 and then 1000 ms. Only the first failure and
      // those at the ceiling are logged, so a long shortage gives about one line a second.
      if (self->accept_backoff == kLongestAcceptPause || self->accept_backoff == std::chrono::milliseconds(10)) {
        self->log.error("cannot accept a connection: " + e.message() + "; waiting before the next");
      }
      self->accept_pause.expires_after(self->accept_backoff);
      self->accept_pause.async_wait([self](error_code e) {
        if (!e && !self->stopped) self->accept();
      });
      return;
    }
    self->accept_backoff = std::chrono::milliseconds(0);
    close_on_exec(socket.native_handle());
    if (self->connections >= self->max_connections) {
      error_code ignored;
      // Read before turn_away, which closes the socket and with it the way to the peer's address.
      auto peer = socket.remote_endpoint(ignored);
      turn_away(socket);
      self->metrics.refused(Refusal::kBusy).Increment();
      self->log.refused(ignored ? "unknown" : peer.address().to_string(), Refusal::kBusy,
                        "connections=" + std::to_string(self->connections));
    } else {
      // Keys and screens are small writes: without this, Nagle's rule holds a screen's last
      // piece back until the browser's delayed acknowledgement, some 40 ms.
      error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      serve_connection(self, std::move(socket), Listener::kPage, std::make_unique<ConnectionSlot>(self));
    }
    self->accept();
  });
}

// Shares the connection cap with the page but neither counts nor logs whom it turns away. It tests
// is_open() rather than `stopped`, so metrics can still be read while the sessions are ending.
void ServerState::accept_metrics() {
  metrics_acceptor.async_accept([self = shared_from_this()](error_code e, tcp::socket socket) {
    if (e == asio::error::operation_aborted || !self->metrics_acceptor.is_open()) return;
    if (!e) {
      close_on_exec(socket.native_handle());
      if (self->connections >= self->max_connections) {
        turn_away(socket);
      } else {
        serve_connection(self, std::move(socket), Listener::kMetrics, std::make_unique<ConnectionSlot>(self));
      }
      self->accept_metrics();
      return;
    }
    auto timer = std::make_shared<asio::steady_timer>(self->io, kLongestAcceptPause);
    // The handler holds the timer's shared_ptr, which keeps it alive until it fires. If the
    // acceptor is closed meanwhile, the next accept fails and the is_open() test ends the chain.
    timer->async_wait([self, timer](error_code e) {
      if (!e) self->accept_metrics();
    });
  });
}

// Signals of one kind can merge, so one SIGCHLD may stand for several ended menus: each wake-up
// looks at every menu.
void ServerState::reap() {
  children.async_wait([self = shared_from_this()](error_code e, int) {
    if (e) return;
    // A copy, because entries are erased from `menus` during the walk.
    std::vector<std::pair<pid_t, SessionHandle*>> now(self->menus.begin(), self->menus.end());
    for (auto [pid, session] : now) {
      // A menu that still has a session is left to that session; a null one has no session any
      // more and is collected here.
      if (session) {
        session->check_menu();
        continue;
      }
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        self->menus.erase(pid);
        // SIGHUP is the expected end of a menu whose terminal was hung up, so neither it nor exit
        // status 0 counts as abnormal.
        if ((WIFSIGNALED(status) && WTERMSIG(status) != SIGHUP) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) {
          // Its tab was closed before it ended: logged by its process id, the client is gone.
          self->metrics.ended_abnormally.Increment();
          self->log.error("the menu of a closed session (pid " + std::to_string(pid) + ") ended " +
                          (WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status))
                                               : "with status " + std::to_string(WEXITSTATUS(status))));
        }
      }
    }
    self->reap();
  });
}

Server::Server(asio::io_context& io, ServeOptions options) : state_(std::make_shared<ServerState>(io, std::move(options))) {
  ServerState& s = *state_;
  s.menu_files = raise_open_file_limit();
  // Read after raise_open_file_limit(), so that a raised limit counts.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  // A session holds two descriptors (its socket and its terminal), a connection one: the cap
  // keeps the table from ever filling, so accept and forkpty never run out.
  long room = (static_cast<long>(std::min<rlim_t>(files.rlim_cur, 1 << 20)) - kSpareDescriptors) / 2;
  room = std::max(room, 2L);
  if (s.options.max_sessions > room) {
    s.log.event("warning: the open-file limit (" + std::to_string(files.rlim_cur) + ") allows only " +
                std::to_string(room) + " sessions, not " + std::to_string(s.options.max_sessions));
    s.options.max_sessions = static_cast<int>(room);
  }
  long wanted = s.options.max_connections > 0 ? s.options.max_connections : 2L * s.options.max_sessions + 100;
  // With 200 sessions and no cap given, 500 connections are wanted; a limit of 1024 leaves 480 of
  // them.
  s.max_connections = static_cast<int>(std::min(wanted, room));

  open_listener(s.acceptor, s.options.address, s.options.port);
  if (!s.options.metrics_address.empty()) open_listener(s.metrics_acceptor, s.options.metrics_address, s.options.metrics_port);

  ServedPlaces places;
  places.listen_address = s.options.address;
  // Asked of the socket, since the options may say port 0; the origins must carry the port
  // browsers really use.
  places.port = s.acceptor.local_endpoint().port();
  places.local_addresses = local_addresses();
  places.public_urls = s.options.public_urls;
  places.allowed_origins = s.options.allowed_origins;
  s.origins = served_origins(places);
  s.port = places.port;

  std::string problem;
  s.page = PageFiles::load(page_dir(s.options), &problem);
  if (!problem.empty()) s.log.error(problem);
  s.menu = menu_command(s.options);
  if (!s.options.teacher_code.empty()) s.teacher = std::make_unique<TeacherWorker>(io, s.options.data_dir);

  auto url_host = [](const std::string& a) { return a.find(':') != std::string::npos ? "[" + a + "]" : a; };
  std::string metrics = s.metrics_acceptor.is_open()
                            ? " metrics=http://" + url_host(s.options.metrics_address) + ":" +
                                  std::to_string(s.metrics_acceptor.local_endpoint().port()) + "/metrics"
                            : "";
  // Tells whether codes are in use, not what they are.
  s.log.event("started pid=" + std::to_string(getpid()) + " listen=http://" + url_host(s.options.address) + ":" +
              std::to_string(s.port) + "/ max-sessions=" + std::to_string(s.options.max_sessions) +
              " max-connections=" + std::to_string(s.max_connections) +
              " class-code=" + (s.options.class_code.empty() ? "none" : "asked") +
              " teacher-page=" + (s.options.teacher_code.empty() ? "off" : "/teacher/") + metrics);

  // Started here and not in ServerState's constructor, because shared_from_this() needs a
  // shared_ptr that already owns the object.
  state_->reap();
  state_->accept();
  if (s.metrics_acceptor.is_open()) state_->accept_metrics();
}

// Ends the waits so that their handlers let go of the state. Sessions are not ended here; that is
// stop()'s work.
Server::~Server() {
  state_->stopped = true;
  error_code ignored;
  state_->acceptor.close(ignored);
  state_->metrics_acceptor.close(ignored);
  state_->accept_pause.cancel();
  state_->children.cancel(ignored);
}

// Comes after the sessions have ended, since their menus are noticed through SIGCHLD. Left
// pending, that wait alone would keep run() from returning.
void Server::stop_reaping() {
  error_code ignored;
  state_->children.cancel(ignored);
  state_->metrics_acceptor.close(ignored);
}

void Server::stop(const std::string& why) { state_->stop_sessions(why); }

unsigned short Server::port() const { return state_->port; }
unsigned short Server::metrics_port() const {
  error_code ignored;
  return state_->metrics_acceptor.is_open() ? state_->metrics_acceptor.local_endpoint(ignored).port() : 0;
}
int Server::sessions() const { return state_->sessions; }
int Server::connections() const { return state_->connections; }
void Server::log(const std::string& line) { state_->log.event(line); }

}  // namespace web
