// `tutor serve`: one page for the browser, and for every WebSocket connection the class menu in
// a pseudo-terminal of its own, its bytes relayed both ways (session_protocol.h says what the
// page and the server say). Single-threaded on one io_context.
//
// The parts: http_rules (what a browser may ask), http_routes (the answers), http_connection,
// relay (one session), menu_process (the child), attempt_limiter, metrics, server_log; this file
// listens, keeps the caps and reaps the menus.
#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>

#include "web/serve_options.h"
#include "web/session_protocol.h"

namespace web {

struct ServerState;

class Server {
 public:
  // Opens the listening sockets (and the metrics listener when asked for) and reads the page;
  // throws std::system_error when it cannot listen.
  Server(boost::asio::io_context& io, ServeOptions options);
  ~Server();
  unsigned short port() const;          // the one bound (useful with port 0)
  unsigned short metrics_port() const;  // 0 without a metrics listener
  // Stops accepting and ends every session with `why` (each menu is hung up and saves).
  void stop(const std::string& why);
  // Lets io_context::run() return once the sessions have ended.
  void stop_reaping();
  int sessions() const;     // sessions started and open now
  int connections() const;  // connections open now, sessions among them
  void log(const std::string& line);  // a line of the server's log

 private:
  std::shared_ptr<ServerState> state_;
};

}  // namespace web
