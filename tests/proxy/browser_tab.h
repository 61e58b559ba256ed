// A browser tab as the class page makes one, for tests: a WebSocket over TLS to the session of
// `tutor serve` (through a proxy), the start message, and an 80 x 25 terminal emulator showing
// what the menu and its programs write. Waits end on what the screen shows or on the programs'
// idle marks, each with a deadline; nothing waits for a quiet moment.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/pty/screen_emulator.h"

namespace proxy {

using std::chrono::milliseconds;
inline constexpr milliseconds kTabTimeout{20000};

struct HttpsReply {
  int status = 0;  // 0: no answer
  std::string body;
};
// GET https://localhost:PORT/TARGET (to 127.0.0.1), trusting `certificate` only.
HttpsReply https_get(unsigned short port, const std::string& certificate, const std::string& target);

class BrowserTab {
 public:
  // Opens wss://localhost:PORT/session (to 127.0.0.1) trusting `certificate` only, with the
  // page's `origin`, and sends "start 25 80" (with the class code, when given). Throws
  // std::system_error when the connection or the handshake fails.
  BrowserTab(unsigned short port, const std::string& certificate, const std::string& origin,
             const std::string& code = "");
  ~BrowserTab();
  BrowserTab(const BrowserTab&) = delete;
  BrowserTab& operator=(const BrowserTab&) = delete;

  // Bytes as typed (one binary message).
  void type(const std::string& bytes);
  // One key, then until the program has answered it.
  bool press(const std::string& key, milliseconds timeout = kTabTimeout);
  bool wait_idle(milliseconds timeout = kTabTimeout);
  bool wait_for_text(const std::string& text, milliseconds timeout = kTabTimeout);
  // The next thing the server said in text ("error ...", "exit") that this has not returned
  // yet, once it has come; "" when nothing came in time or the connection ended first.
  std::string wait_for_word(milliseconds timeout = kTabTimeout);
  // Until the connection has ended.
  bool wait_closed(milliseconds timeout = kTabTimeout);
  // Closes the tab as a browser does (a close frame).
  void close();

  const pty::ScreenEmulator& screen() const { return screen_; }
  std::string screen_text() const { return screen_.screen_text(); }
  bool closed() const { return closed_; }
  const std::vector<std::string>& words() const { return words_; }

 private:
  struct Connection;
  bool wait_until(const std::function<bool()>& done, milliseconds timeout);
  void read();
  void send(std::string bytes, bool text);
  void send_next();

  boost::asio::io_context io_;
  boost::asio::ssl::context tls_;
  std::unique_ptr<Connection> connection_;
  pty::ScreenEmulator screen_;
  std::vector<std::string> words_;
  std::deque<std::pair<std::string, bool>> outgoing_;
  size_t words_read_ = 0;
  bool closed_ = false;
};

}  // namespace proxy
