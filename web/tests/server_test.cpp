// The server on loopback with real WebSocket clients; the menu it runs is the window demo, a
// real program on the terminal back end.
#include "web/server.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <thread>

#include "web/tests/serve_process.h"

#ifdef WINDOW_DEMO_PATH

namespace {

using namespace serve_test;

// The server on its own thread, on a free loopback port.
class ServerTest : public ::testing::Test {
 protected:
  // Call this at most once per test, since assigning to work_ while its thread is still joinable
  // ends the process. The address, port, menu program and page folder given in `options` are
  // overwritten here, so a test sets only the limits or the code it is about. Port 0 lets the
  // system pick a free port, which host() reads back from the server.
  void start(web::ServeOptions options) {
    options.address = "127.0.0.1";
    options.port = 0;
    options.menu_program = WINDOW_DEMO_PATH;
    options.page_dir = TUTOR_PAGE_DIR;
    // The server has to exist before the thread starts: io_.run() returns as soon as the context
    // has no work.
    server_.emplace(io_, options);
    work_ = std::thread([this] { io_.run(); });
  }
  // Shuts down in two steps, both posted so that they run on the thread that runs io_. The context
  // must keep running between them, because the sessions need it to finish; stopping it at once
  // would leave their handlers unrun and the count above zero.
  void TearDown() override {
    if (!server_) return;
    asio::post(io_, [this] { server_->stop("test over"); });
    ASSERT_TRUE(wait_for([&] { return server_->sessions() == 0; })) << server_->sessions();
    asio::post(io_, [this] {
      server_->stop_reaping();
      io_.stop();
    });
    work_.join();
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(server_->port()); }

  // The order matters: members are destroyed in reverse, so the server goes before the io_context
  // it was built on.
  asio::io_context io_;
  std::optional<web::Server> server_;
  std::thread work_;
};

// Text on the demo's screen that shows it has drawn itself. read_until() searches the raw output
// for it, so it must arrive as one unbroken run of bytes.
constexpr char kDemoReady[] = "Esc: quit";

TEST_F(ServerTest, RelaysTheMenuBothWaysAndEndsWithIt) {
  start({});
  Tab tab;
  ASSERT_TRUE(tab.open(server_->port(), "http://" + host()));
  tab.say("start 25 80");
  ASSERT_EQ(tab.read_until(kDemoReady), kDemoReady);
  tab.say("resize 20 70");  // the demo asks for a larger window
  ASSERT_EQ(tab.read_until("at least 80 columns"), "at least 80 columns");
  tab.say("resize 25 80");
  // The hint from the first drawing is still in `screen`, so without the clear the next output
  // message of any kind would satisfy the wait.
  tab.screen.clear();  // keys typed while the window is too small are dropped: wait for the screen
  ASSERT_EQ(tab.read_until(kDemoReady), kDemoReady);
  tab.type("\x1b");  // Esc ends the demo
  // With no text to wait for, read_until() adds output to `screen` and returns at the first text
  // message.
  EXPECT_EQ(tab.read_until(), "exit");
  EXPECT_EQ(tab.read_until(), "");  // and the server closes the connection
  EXPECT_TRUE(wait_for([&] { return server_->sessions() == 0; }));
}

TEST_F(ServerTest, AClosedTabHangsTheMenuUp) {
  start({});
  {
    Tab tab;
    ASSERT_TRUE(tab.open(server_->port(), "http://" + host()));
    tab.say("start 25 80");
    ASSERT_EQ(tab.read_until(kDemoReady), kDemoReady);
    EXPECT_EQ(server_->sessions(), 1);
    tab.ws.close(websocket::close_code::going_away);
  }
  // The demo leaves on SIGHUP; the session ends with it.
  EXPECT_TRUE(wait_for([&] { return server_->sessions() == 0; })) << server_->sessions();
}

TEST_F(ServerTest, AFullClassIsToldSo) {
  web::ServeOptions options;
  options.max_sessions = 1;
  start(options);
  Tab first, second;
  ASSERT_TRUE(first.open(server_->port(), "http://" + host()));
  first.say("start 25 80");
  ASSERT_EQ(first.read_until(kDemoReady), kDemoReady);
  ASSERT_TRUE(second.open(server_->port(), "http://" + host()));
  second.say("start 25 80");  // only a started session counts toward the cap
  std::string said = second.read_until();
  EXPECT_NE(said.find("The class is full: 1 student is working now"), std::string::npos) << said;
}

TEST_F(ServerTest, AnIdleSessionIsHungUpWithAMessage) {
  web::ServeOptions options;
  options.idle_limit = 1s;
  start(options);
  Tab tab;
  ASSERT_TRUE(tab.open(server_->port(), "http://" + host()));
  tab.say("start 25 80");
  ASSERT_EQ(tab.read_until(kDemoReady), kDemoReady);
  // No key has been sent since the start, so the one-second limit runs out well within the 20
  // seconds read_until() waits for a message.
  std::string said = tab.read_until();
  EXPECT_NE(said.find("without a key. Your place is saved"), std::string::npos) << said;
  EXPECT_EQ(tab.read_until(), "");
  EXPECT_TRUE(wait_for([&] { return server_->sessions() == 0; }));
}

TEST_F(ServerTest, TheClassCodeIsAskedBeforeAnythingStarts) {
  web::ServeOptions options;
  options.class_code = "algebra7";
  start(options);
  Tab wrong;
  ASSERT_TRUE(wrong.open(server_->port(), "http://" + host()));
  wrong.say("start 25 80 guess");
  EXPECT_EQ(wrong.read_until(), "error That is not the class code. Ask your teacher for it.");
  // Output that came before the error would have been collected in `screen`, so an empty one shows
  // that no program had written anything to this tab.
  EXPECT_EQ(wrong.screen, "");

  Tab right;
  ASSERT_TRUE(right.open(server_->port(), "http://" + host()));
  right.say("start 25 80 algebra7");
  EXPECT_EQ(right.read_until(kDemoReady), kDemoReady);
}

TEST_F(ServerTest, RefusesOtherOriginsLargeMessagesAndKeysBeforeTheStart) {
  start({});
  Tab stranger;
  // The handshake itself fails here, whereas a wrong class code is answered only after the
  // connection is open.
  EXPECT_FALSE(stranger.open(server_->port(), "http://evil.example"));

  Tab big;
  ASSERT_TRUE(big.open(server_->port(), "http://" + host()));
  big.say("start 25 80");
  ASSERT_EQ(big.read_until(kDemoReady), kDemoReady);
  // One byte over the limit. type() ignores write errors, so the outcome is judged by the read
  // that follows.
  big.type(std::string(web::kMaxMessageBytes + 1, 'x'));
  EXPECT_EQ(big.read_until(), "");  // the server closes the connection

  Tab early;
  ASSERT_TRUE(early.open(server_->port(), "http://" + host()));
  early.type("x");
  EXPECT_EQ(early.read_until(), "error Please start the session first.");
  EXPECT_EQ(early.read_until(), "");
  EXPECT_TRUE(wait_for([&] { return server_->sessions() == 0; }));
}

TEST_F(ServerTest, ServesThePageAndNothingOutsideIt) {
  start({});
  // Hides serve_test::get and returns the whole response, so the tests can look at status, headers
  // and body. The target is sent exactly as written, which lets the paths with dots reach the
  // server unresolved. A network error throws and fails the test.
  auto get = [&](const std::string& target) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    tcp::resolver resolver(io);
    stream.connect(resolver.resolve("127.0.0.1", std::to_string(server_->port())));
    http::request<http::empty_body> request(http::verb::get, target, 11);
    request.set(http::field::host, host());
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    return response;
  };
  auto page = get("/");
  EXPECT_EQ(page.result(), http::status::ok);
  EXPECT_NE(page.body().find("tutor.js"), std::string::npos);
  EXPECT_EQ(page[http::field::content_type], "text/html; charset=utf-8");
  EXPECT_EQ(get("/xterm/xterm.js").result(), http::status::ok);
  // start({}) sets no class code, hence false.
  EXPECT_EQ(get("/info").body(), "{\"classCode\":false}");
  EXPECT_EQ(get("/../../../etc/passwd").result(), http::status::not_found);
  // %2e is an encoded dot, so this is the same climb out of the page folder as
  // "/../../etc/passwd", and it must be refused in that form too.
  EXPECT_EQ(get("/%2e%2e/%2e%2e/etc/passwd").result(), http::status::not_found);
}

}  // namespace

#endif
