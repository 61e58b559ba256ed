// A class spread over two `tutor serve` (the real tutor, each on its own loopback port, one
// shared class folder) behind one nginx set up as the README tells an administrator, reached by
// WebSocket clients over TLS as the class page reaches it. What must hold: the sessions spread
// over both servers; a student busy on one server is refused on the other (the lock on the
// student's folder); one server stopped with SIGTERM saves its sessions, and its students come
// back through the proxy to the other server and go on from their saved place.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "shell/arith.h"
#include "tests/proxy/browser_tab.h"
#include "tests/proxy/nginx_proxy.h"
#include "tests/proxy/tutor_server.h"
#include "tests/support/fixed_clock_set.h"
#include "topics/topic53/topic.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using proxy::BrowserTab;

constexpr std::time_t kClock = 1234567;
constexpr char kDown[] = "\x1b[B";
constexpr char kEsc[] = "\x1b";

using proxy::TutorServer;

class TwoServers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (proxy::find_nginx().empty() || proxy::find_openssl().empty()) {
      GTEST_SKIP() << "nginx or openssl is not installed (scripts/setup.sh installs Debian's nginx and openssl "
                      "packages): the class behind a proxy is not tried";
    }
    std::string folder = (fs::temp_directory_path() / "two-servers-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    work_ = folder;
    data_ = work_ / "class";
    // The servers must know the proxy's origin before it knows their ports: the proxy's port is
    // chosen first. Another program may take it meanwhile; then all is set up again.
    std::string why;
    for (int attempt = 0; attempt < 3 && !nginx_; ++attempt) {
      unsigned short port = proxy::free_port();
      const std::string origin = "https://localhost:" + std::to_string(port);
      servers_.clear();
      for (const char* log : {"first.log", "second.log"}) {
        servers_.push_back(std::make_unique<TutorServer>(TutorServer::Options{
            .tutor = TUTOR_PATH, .data = data_, .log = work_ / log, .arguments = {"--public-url", origin + "/", "--trusted-proxy", "127.0.0.1"},
            .clock = kClock}));
      }
      try {
        nginx_ = std::make_unique<proxy::NginxProxy>(
            proxy::NginxProxy::Options{.upstreams = {servers_[0]->port(), servers_[1]->port()}, .port = port});
      } catch (const std::runtime_error& e) {
        why = e.what();
      }
    }
    ASSERT_TRUE(nginx_) << why;
  }
  void TearDown() override {
    nginx_.reset();
    servers_.clear();
    std::error_code ignored;
    if (!work_.empty()) fs::remove_all(work_, ignored);
  }

  std::unique_ptr<BrowserTab> open_tab() {
    return std::make_unique<BrowserTab>(nginx_->port(), nginx_->certificate(), nginx_->origin());
  }
  // A new tab, and which server its session landed on (by the menus each runs).
  std::unique_ptr<BrowserTab> open_tab(int* server) {
    int before[2] = {servers_[0]->menus(), servers_[1]->menus()};
    auto tab = open_tab();
    EXPECT_TRUE(tab->wait_for_text("Please type your name and press [Enter].")) << tab->screen_text();
    EXPECT_TRUE(tab->wait_idle()) << tab->screen_text();
    *server = -1;
    for (int i = 0; i < 2; ++i) {
      if (servers_[i]->menus() == before[i] + 1) *server = i;
    }
    EXPECT_GE(*server, 0) << "the session is on neither server";
    return tab;
  }
  static void log_in(BrowserTab& tab, const std::string& name) {
    tab.type(name);
    ASSERT_TRUE(tab.wait_for_text("Your name: " + name)) << tab.screen_text();
    tab.press("\r");
    ASSERT_TRUE(tab.wait_for_text("Hello, " + name + "! Choose a topic.")) << tab.screen_text();
    ASSERT_TRUE(tab.wait_idle()) << tab.screen_text();
  }
  // Moves the menu's choice to topic 5.3 and starts it.
  static void start_topic53(BrowserTab& tab) {
    for (int i = 0; i < 12 && !tab.screen().contains("Topic 5.3:"); ++i) ASSERT_TRUE(tab.press(kDown));
    ASSERT_TRUE(tab.screen().contains("Topic 5.3:")) << tab.screen_text();
    tab.type("\r");
    ASSERT_TRUE(tab.wait_for_text("Problem Set #")) << tab.screen_text();
    ASSERT_TRUE(tab.wait_idle()) << tab.screen_text();
  }
  // Level 1's set answered right: topic53 goes on with level 2, problem set 2.
  static void master_level_1(BrowserTab& tab, const std::string& name) {
    ProblemSet set = fixed_clock_set(topic53_module(), 1, kClock);
    ASSERT_TRUE(tab.press("\r"));
    for (int i = 0; i < 3; ++i) {
      for (int n = 0; n < set.problems[i].correct_choice; ++n) ASSERT_TRUE(tab.press(kDown));
      ASSERT_TRUE(tab.press("\r"));
    }
    ASSERT_TRUE(tab.wait_for_text(name + "!")) << tab.screen_text();
    tab.press("\r");
    ASSERT_TRUE(tab.wait_for_text("Problem Set #2")) << tab.screen_text();
    ASSERT_TRUE(tab.wait_idle()) << tab.screen_text();
  }
  std::string student_file(const std::string& name, const std::string& file) const {
    std::ifstream in(data_ / "students" / name / file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path work_, data_;  // the test's folder, and the class folder in it
  std::vector<std::unique_ptr<TutorServer>> servers_;
  std::unique_ptr<proxy::NginxProxy> nginx_;
};

TEST_F(TwoServers, SessionsSpreadAndAStudentBusyOnOneServerIsRefusedOnTheOther) {
  // The page itself comes through the proxy.
  proxy::HttpsReply page = proxy::https_get(nginx_->port(), nginx_->certificate(), "/");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("tutor.js"), std::string::npos) << page.body;
  EXPECT_EQ(proxy::https_get(nginx_->port(), nginx_->certificate(), "/info").body, "{\"classCode\":false}");
  // The emulator is larger than nginx's buffers: it passes through nginx's temporary files.
  proxy::HttpsReply emulator = proxy::https_get(nginx_->port(), nginx_->certificate(), "/xterm/xterm.js");
  EXPECT_EQ(emulator.status, 200);
  EXPECT_GT(emulator.body.size(), 200000u);

  int ann_server = -1, other_server = -1;
  auto ann = open_tab(&ann_server);
  log_in(*ann, "Ann");
  ASSERT_NO_FATAL_FAILURE(start_topic53(*ann));

  // Ann again, in another tab: the proxy sends it to the other server, which refuses her.
  auto again = open_tab(&other_server);
  ASSERT_GE(ann_server, 0);
  ASSERT_EQ(other_server, 1 - ann_server) << "the proxy sent the second session to the same server";
  again->type("Ann");
  ASSERT_TRUE(again->wait_for_text("Your name: Ann")) << again->screen_text();
  again->type("\r");
  ASSERT_TRUE(again->wait_for_text("Ann is using the tutor in another terminal")) << again->screen_text();
  ASSERT_TRUE(again->wait_idle()) << again->screen_text();
  // The same tab goes on for another student.
  log_in(*again, "Bob");

  // Two students more: every server holds two sessions.
  int cy_server = -1, di_server = -1;
  auto cy = open_tab(&cy_server);
  log_in(*cy, "Cy");
  auto di = open_tab(&di_server);
  log_in(*di, "Di");
  EXPECT_NE(cy_server, di_server);
  EXPECT_EQ(servers_[0]->menus(), 2);
  EXPECT_EQ(servers_[1]->menus(), 2);

  // Ann's topic goes on undisturbed on her server; her lock is hers alone.
  EXPECT_TRUE(ann->press("\r")) << ann->screen_text();
  EXPECT_TRUE(ann->wait_for_text("Problem Set #1")) << ann->screen_text();
  EXPECT_TRUE(ann->words().empty());
}

TEST_F(TwoServers, AStoppedServerSavesAndItsStudentsGoOnFromTheirPlaceOnTheOther) {
  int ann_server = -1, bob_server = -1;
  auto ann = open_tab(&ann_server);
  log_in(*ann, "Ann");
  ASSERT_NO_FATAL_FAILURE(start_topic53(*ann));
  ASSERT_NO_FATAL_FAILURE(master_level_1(*ann, "Ann"));
  auto bob = open_tab(&bob_server);
  log_in(*bob, "Bob");
  ASSERT_GE(ann_server, 0);
  ASSERT_EQ(bob_server, 1 - ann_server);

  // Ann's server is stopped as systemd or an administrator stops it.
  servers_[ann_server]->signal(SIGTERM);
  EXPECT_EQ(ann->wait_for_word(), "error The server is stopping. Your place is saved.");
  EXPECT_TRUE(ann->wait_closed());
  EXPECT_EQ(servers_[ann_server]->wait_exit(20s), 0);
  // Once the server has ended, every place it held is on disk.
  EXPECT_EQ(student_file("Ann", "rec"), "2 2 5 3");

  // Bob, on the other server, never noticed.
  EXPECT_TRUE(bob->press(kDown)) << bob->screen_text();
  EXPECT_TRUE(bob->words().empty());

  // Ann reloads the page: the proxy passes her to the server still running, where she goes on
  // at level 2 with problem set 2, as on the server she left.
  int again_server = -1;
  auto again = open_tab(&again_server);
  EXPECT_EQ(again_server, bob_server);
  log_in(*again, "Ann");
  for (int i = 0; i < 12 && !again->screen().contains("Topic 5.3:"); ++i) ASSERT_TRUE(again->press(kDown));
  EXPECT_TRUE(again->screen().contains("Topic 5.3: in progress at level 2 (set 2).")) << again->screen_text();
  EXPECT_NE(student_file("Ann", "tutor-state").find("topic topic53 in-progress 2 2 "), std::string::npos)
      << student_file("Ann", "tutor-state");
  again->type("\r");
  ASSERT_TRUE(again->wait_for_text("Problem Set #2")) << again->screen_text();
  ASSERT_TRUE(again->wait_idle()) << again->screen_text();
  ProblemSet second = fixed_clock_set(topic53_module(), 2, kClock);
  const std::string& first_line = second.problems[0].lines[0];
  EXPECT_EQ(again->screen().text(6, 7, static_cast<int>(first_line.size())), first_line) << again->screen_text();

  // She quits inside the topic: her place is saved on the shared folder as before.
  again->press(kEsc);
  again->press(kEsc);
  EXPECT_TRUE(again->wait_for_text("Saved: topic 5.3 goes on at level 2, problem set 2.")) << again->screen_text();
}

}  // namespace
