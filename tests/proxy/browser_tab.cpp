/*
 * Drives a TLS WebSocket session and a single HTTPS request from blocking calls over asynchronous
 * operations. Nothing runs in the background: handlers run only while a wait, a connection step or
 * the destructor runs the io_context, so the state they share needs no lock. Once the tab is
 * connected, one read is kept pending; it passes binary messages to the screen and stores text
 * ones as words. Outgoing messages wait in a queue and are written one at a time. A failed read
 * sets closed_, which stops further sends and ends the waits.
 */
#include "tests/proxy/browser_tab.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <optional>
#include <system_error>

namespace proxy {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// The buffer lives beside the stream because a pending read writes into it after read() has
// returned.
struct BrowserTab::Connection {
  Connection(asio::io_context& io, asio::ssl::context& tls) : ws(io, tls) {}
  websocket::stream<beast::ssl_stream<tcp::socket>> ws;
  beast::flat_buffer incoming;
};

namespace {

// Runs `io` until `*done`, for at most `limit`; throws when the time is up.
void run_until(asio::io_context& io, const bool* done, milliseconds limit, const char* what) {
  auto deadline = Clock::now() + limit;
  while (!*done) {
    // An io_context that ran out of work stays stopped, and would return at once without running
    // anything.
    io.restart();
    // Zero handlers alone does not mean the time is up, so the clock is asked as well.
    if (io.run_one_until(deadline) == 0 && Clock::now() >= deadline) {
      throw std::system_error(std::make_error_code(std::errc::timed_out), what);
    }
  }
}

// Connects `stream` to 127.0.0.1:`port` and makes TLS with it, as with a server called
// localhost whose certificate the context trusts; throws on failure.
void connect_tls(asio::io_context& io, beast::ssl_stream<tcp::socket>& stream, unsigned short port) {
  // The server name has to be set before the handshake, whose first message carries it.
  if (!SSL_set_tlsext_host_name(stream.native_handle(), "localhost")) {
    throw std::system_error(std::make_error_code(std::errc::invalid_argument), "SNI");
  }
  stream.set_verify_mode(asio::ssl::verify_peer);
  // The connection goes to a numeric address, so the name the certificate must match is given
  // here.
  stream.set_verify_callback(asio::ssl::host_name_verification("localhost"));
  bool done = false;
  beast::error_code error;
  auto step = [&](beast::error_code e) {
    error = e;
    done = true;
  };
  beast::get_lowest_layer(stream).async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), step);
  run_until(io, &done, kTabTimeout, "connect");
  if (error) throw std::system_error(error, "connect");
  beast::get_lowest_layer(stream).set_option(tcp::no_delay(true));  // as browsers do
  // The same flag serves both steps; left true, it would end the wait for the handshake at once.
  done = false;
  stream.async_handshake(asio::ssl::stream_base::client, step);
  run_until(io, &done, kTabTimeout, "TLS handshake");
  if (error) throw std::system_error(error, "TLS handshake");
}

}  // namespace

HttpsReply https_get(unsigned short port, const std::string& certificate, const std::string& target) {
  asio::io_context io;
  asio::ssl::context tls(asio::ssl::context::tls_client);
  tls.load_verify_file(certificate);
  beast::ssl_stream<tcp::socket> stream(io, tls);
  connect_tls(io, stream, port);
  http::request<http::empty_body> request(http::verb::get, target, 11);
  request.set(http::field::host, "localhost:" + std::to_string(port));
  // Asks the server to close after this reply, as the connection is not used again.
  request.keep_alive(false);
  bool done = false;
  beast::error_code error;
  http::async_write(stream, request, [&](beast::error_code e, size_t) {
    error = e;
    done = true;
  });
  run_until(io, &done, kTabTimeout, "HTTPS request");
  if (error) throw std::system_error(error, "HTTPS request");
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  done = false;
  http::async_read(stream, buffer, response, [&](beast::error_code e, size_t) {
    error = e;
    done = true;
  });
  run_until(io, &done, kTabTimeout, "HTTPS reply");
  if (error) throw std::system_error(error, "HTTPS reply");
  return {static_cast<int>(response.result_int()), response.body()};
}

// The emulator's own output goes back through send() as binary messages, like typed keys.
BrowserTab::BrowserTab(unsigned short port, const std::string& certificate, const std::string& origin,
                       const std::string& code)
    : tls_(asio::ssl::context::tls_client),
      screen_(25, 80, [this](const char* bytes, size_t length) { send(std::string(bytes, length), false); }) {
  tls_.load_verify_file(certificate);
  connection_ = std::make_unique<Connection>(io_, tls_);
  auto& ws = connection_->ws;
  connect_tls(io_, ws.next_layer(), port);
  // The decorator changes the upgrade request, so it must be in place before the handshake sends
  // it.
  ws.set_option(websocket::stream_base::decorator(
      [origin](websocket::request_type& request) { request.set(http::field::origin, origin); }));
  bool done = false;
  beast::error_code error;
  ws.async_handshake("localhost:" + std::to_string(port), "/session", [&](beast::error_code e) {
    error = e;
    done = true;
  });
  run_until(io_, &done, kTabTimeout, "WebSocket handshake");
  if (error) throw std::system_error(error, "WebSocket handshake");
  // Reading starts before the start message goes out, so a read is already pending for whatever
  // the server answers.
  read();
  // Sent as text, unlike keys; the blank before the code is added only when there is a code.
  send("start 25 80" + (code.empty() ? "" : " " + code), true);
}

BrowserTab::~BrowserTab() {
  // Whatever is still pending ends with the connection.
  beast::error_code ignored;
  // Closing the socket makes pending reads and writes finish with an error.
  beast::get_lowest_layer(connection_->ws).close(ignored);
  io_.restart();
  // Their handlers use this object, so they are run here while its members still exist; the limit
  // keeps a stuck one from blocking for good.
  io_.run_for(std::chrono::seconds(5));
}

void BrowserTab::read() {
  connection_->ws.async_read(connection_->incoming, [this](beast::error_code e, size_t) {
    // An error ends the chain of reads, and this is the one place where closed_ is set.
    if (e) {
      closed_ = true;
      return;
    }
    std::string message = beast::buffers_to_string(connection_->incoming.data());
    // The message has been copied out; without this the next one would be appended to it.
    connection_->incoming.consume(connection_->incoming.size());
    if (connection_->ws.got_text()) {
      words_.push_back(message);
    } else {
      screen_.feed(message.data(), message.size());
    }
    // Asks for the next message, so one read is pending at a time.
    read();
  });
}

void BrowserTab::send(std::string bytes, bool text) {
  if (closed_) return;
  outgoing_.emplace_back(std::move(bytes), text);
  // A size of 1 means nothing was being written. Otherwise the handler of the current write sends
  // this message in its turn, since the stream allows one write at a time.
  if (outgoing_.size() == 1) send_next();
}

void BrowserTab::send_next() {
  if (outgoing_.empty() || closed_) return;
  // The text or binary mode belongs to the stream, so it is set again for each message.
  connection_->ws.text(outgoing_.front().second);
  // The write only refers to the bytes, so the message stays at the front until the handler
  // removes it; adding to a deque's end does not move it.
  connection_->ws.async_write(asio::buffer(outgoing_.front().first), [this](beast::error_code e, size_t) {
    outgoing_.pop_front();
    if (e) {
      // After a failed write the remaining messages are dropped.
      outgoing_.clear();
      return;
    }
    send_next();
  });
}

void BrowserTab::type(const std::string& bytes) {
  // The emulator is told what was typed, as wait_idle later asks it whether the program is idle.
  screen_.typed(bytes);
  send(bytes, false);
}

bool BrowserTab::press(const std::string& key, milliseconds timeout) {
  type(key);
  return wait_idle(timeout);
}

bool BrowserTab::wait_until(const std::function<bool()>& done, milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  // The condition comes before the other tests, so what has already arrived counts even on a
  // closed connection or with no time left.
  while (!done()) {
    if (closed_) return done();  // nothing more can come
    if (Clock::now() >= deadline) return false;
    io_.restart();
    // Runs at most one handler, so the condition is checked again after each.
    io_.run_one_until(deadline);
  }
  return true;
}

bool BrowserTab::wait_idle(milliseconds timeout) {
  bool idle = wait_until([&] { return screen_.idle(); }, timeout);
  if (!idle) screen_.recount();
  return idle;
}

bool BrowserTab::wait_for_text(const std::string& text, milliseconds timeout) {
  return wait_until([&] { return screen_.contains(text); }, timeout);
}

std::string BrowserTab::wait_for_word(milliseconds timeout) {
  if (!wait_until([&] { return words_.size() > words_read_; }, timeout)) return "";
  // The words are kept and only the index moves, so each is returned once, and one that came
  // before the call is returned at once.
  return words_[words_read_++];
}

bool BrowserTab::wait_closed(milliseconds timeout) {
  return wait_until([&] { return closed_; }, timeout);
}

void BrowserTab::close() {
  if (closed_) return;
  bool done = false;
  // Only the end of the closing handshake is awaited here; its result is ignored, and closed_ is
  // left to the pending read.
  connection_->ws.async_close(websocket::close_code::going_away, [&](beast::error_code) { done = true; });
  wait_until([&] { return done; }, kTabTimeout);
}

}  // namespace proxy
