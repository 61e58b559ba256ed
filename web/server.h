// `tutor serve`: one page for the browser, and for every WebSocket connection the class menu in
// a pseudo-terminal of its own, its bytes relayed both ways. Single-threaded on one io_context.
//
// The WebSocket speaks a small protocol. From the page: first a text "start ROWS COLS [CODE]",
// then binary messages (typed bytes) and texts "resize ROWS COLS". From the server: binary
// messages (what the menu writes to its terminal) and texts "error MESSAGE" (shown, then the
// connection ends) and "exit" (the menu has ended).
#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>

#include "web/serve_options.h"

namespace web {

inline constexpr size_t kMaxMessageBytes = 64 * 1024;

class Server {
 public:
  // Opens the listening socket; throws std::system_error when it cannot.
  Server(boost::asio::io_context& io, ServeOptions options);
  ~Server();
  unsigned short port() const;  // the one bound (useful with port 0)
  // Stops accepting and ends every session with `why` (each menu is hung up and saves).
  void stop(const std::string& why);
  // Lets io_context::run() return once the sessions have ended.
  void stop_reaping();
  int sessions() const;         // WebSocket sessions open now

  struct State;  // shared with the connections and sessions, which may outlive a stop

 private:
  std::shared_ptr<State> state_;
};

}  // namespace web
