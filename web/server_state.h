// What the parts of the server share: the options, the listeners, the counts and limits, the
// log and metrics, and the sessions and menus alive. One io_context, one thread: nothing here
// is locked.
#pragma once

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "web/attempt_limiter.h"
#include "web/menu_process.h"
#include "web/metrics.h"
#include "web/page_files.h"
#include "web/serve_options.h"
#include "web/server_log.h"
#include "web/teacher_access.h"
#include "web/teacher_worker.h"

namespace web {

// What the server can ask of a live session.
struct SessionHandle {
  virtual ~SessionHandle() = default;
  virtual void stop(const std::string& why) = 0;
  virtual void check_menu() = 0;  // a child has exited: perhaps this session's menu
  // Its menu and age, once started (for the teacher's page).
  virtual std::optional<LiveSession> live_session() const = 0;
};

struct ServerState : std::enable_shared_from_this<ServerState> {
  ServerState(boost::asio::io_context& io, ServeOptions options);

  boost::asio::io_context& io;
  ServeOptions options;
  boost::asio::ip::tcp::acceptor acceptor, metrics_acceptor;
  boost::asio::signal_set children;
  boost::asio::steady_timer accept_pause;
  std::chrono::milliseconds accept_backoff{0};
  ServerMetrics metrics;
  ServerLog log;
  PageFiles page;
  unsigned short port = 0;           // the page's, as bound
  std::vector<std::string> origins;  // of the pages that may open a session
  AttemptLimiter class_code_attempts;
  AttemptLimiter teacher_code_attempts{teacher_attempt_rules()};
  TeacherTokens teacher_tokens;
  std::unique_ptr<TeacherWorker> teacher;  // only with a teacher code
  MenuCommand menu;
  rlimit menu_files{};  // the open-file limit the menus get: the one we were started with
  int max_connections = 0;
  int connections = 0;  // open now, sessions among them
  int sessions = 0;     // started and open now
  bool stopped = false;
  std::set<SessionHandle*> live;
  // Every menu started and not yet reaped, with its session; null when the session is gone.
  std::map<pid_t, SessionHandle*> menus;

  void accept();
  void accept_metrics();
  void reap();
  void stop_sessions(const std::string& why);
  std::vector<LiveSession> live_sessions() const;
};

// One connection counted toward the cap while it lives; passed from the HTTP connection to the
// session it becomes.
class ConnectionSlot {
 public:
  explicit ConnectionSlot(std::shared_ptr<ServerState> server) : server_(std::move(server)) {
    ++server_->connections;
    server_->metrics.connections_open.Increment();
  }
  ~ConnectionSlot() {
    --server_->connections;
    server_->metrics.connections_open.Decrement();
  }
  ConnectionSlot(const ConnectionSlot&) = delete;
  ConnectionSlot& operator=(const ConnectionSlot&) = delete;

 private:
  std::shared_ptr<ServerState> server_;
};

}  // namespace web
