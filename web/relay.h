// One browser tab's session: the WebSocket, the menu behind it in its pseudo-terminal, the bytes
// relayed both ways (the page's keys in, the menu's screen out, one write at a time so that a
// slow browser slows the menu rather than filling memory), and its timers: the start, the idle
// limit, the grace after a hang-up.
#pragma once

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <string>

#include "web/server_state.h"

namespace web {

// Takes over an upgrade request that passed the origin check.
void start_session(std::shared_ptr<ServerState> server, boost::beast::tcp_stream stream,
                   boost::beast::http::request<boost::beast::http::empty_body> request, std::string client,
                   std::unique_ptr<ConnectionSlot> slot);

}  // namespace web
