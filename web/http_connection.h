// One HTTP connection: requests answered one after another (see http_routes.h), or the upgrade
// of /session to a WebSocket session when the page's origin is one the server serves.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <memory>

#include "web/server_state.h"

namespace web {

enum class Listener { kPage, kMetrics };

void serve_connection(std::shared_ptr<ServerState> server, boost::asio::ip::tcp::socket socket, Listener listener,
                      std::unique_ptr<ConnectionSlot> slot);

}  // namespace web
