#include "web/http_connection.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <optional>

#include "web/http_routes.h"
#include "web/http_rules.h"
#include "web/relay.h"

namespace web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;

namespace {

constexpr auto kRequestLimit = std::chrono::seconds(10);  // for a whole request header, or between requests

// What a client sent, fit for a log line: printable ASCII, not too long.
std::string loggable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 100)) out.push_back(c >= 0x20 && c < 0x7f && c != '"' ? c : '?');
  return out;
}

template <typename Name>
std::string_view field(const http::request<http::empty_body>& request, Name name) {
  auto value = request[name];
  return {value.data(), value.size()};
}

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(std::shared_ptr<ServerState> server, tcp::socket socket, Listener listener,
                 std::unique_ptr<ConnectionSlot> slot)
      : server_(std::move(server)), listener_(listener), slot_(std::move(slot)), stream_(std::move(socket)) {
    error_code ignored;
    auto peer = stream_.socket().remote_endpoint(ignored);
    peer_ = ignored ? "unknown" : peer.address().to_string();
  }

  void read() {
    parser_.emplace();
    parser_->header_limit(8 * 1024);
    parser_->body_limit(0);
    stream_.expires_after(kRequestLimit);
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](error_code e, size_t) {
      if (e) return;
      self->answer(self->parser_->release());
    });
  }

 private:
  void answer(http::request<http::empty_body> request) {
    std::string client =
        client_address(peer_, field(request, "X-Forwarded-For"), server_->options.trusted_proxies);
    if (listener_ == Listener::kPage && websocket::is_upgrade(request) && request.target() == "/session") {
      if (server_->stopped) return;
      if (!origin_allowed(field(request, http::field::origin), server_->origins)) {
        server_->metrics.refused(Refusal::kOrigin).Increment();
        std::string origin = loggable(field(request, http::field::origin));
        server_->log.refused(client, Refusal::kOrigin, "origin=\"" + (origin.empty() ? "none" : origin) + "\"");
        HttpAnswer forbidden;
        forbidden.status = http::status::forbidden;
        forbidden.body = std::make_shared<const std::string>("This page may not open a session here.\n");
        return reply(request, std::move(forbidden));
      }
      start_session(server_, std::move(stream_), std::move(request), std::move(client), std::move(slot_));
      return;
    }
    RouteContext context;
    context.stopping = server_->stopped;
    if (listener_ == Listener::kPage) {
      context.page = &server_->page;
      context.class_code = !server_->options.class_code.empty();
    } else {
      context.metrics = &server_->metrics;
    }
    reply(request, route(request.method(), {request.target().data(), request.target().size()},
                         field(request, http::field::if_none_match), context));
  }

  void reply(const http::request<http::empty_body>& request, HttpAnswer answer) {
    auto kept = std::make_shared<HttpAnswer>(std::move(answer));
    auto response = std::make_shared<HttpResponse>(
        response_for(*kept, request.method(), request.version(), request.keep_alive() && !server_->stopped));
    http::async_write(stream_, *response, [self = shared_from_this(), response, kept](error_code e, size_t) {
      if (!e && response->keep_alive()) self->read();
    });
  }

  std::shared_ptr<ServerState> server_;
  Listener listener_;
  std::unique_ptr<ConnectionSlot> slot_;
  beast::tcp_stream stream_;
  std::string peer_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
};

}  // namespace

void serve_connection(std::shared_ptr<ServerState> server, tcp::socket socket, Listener listener,
                      std::unique_ptr<ConnectionSlot> slot) {
  std::make_shared<HttpConnection>(std::move(server), std::move(socket), listener, std::move(slot))->read();
}

}  // namespace web
