// The real `tutor serve` against hostile and careless clients: one row each, with what must
// hold. Each row runs a server of its own; the menu behind it is a small stand-in script (or
// topic51 itself), so a row sees exactly what a session's program sees.
#include <gtest/gtest.h>

#include <functional>

#include "web/tests/serve_process.h"

#if defined(TUTOR_PATH) && defined(TOPIC51_PATH)

namespace {

using namespace serve_test;

// A menu that says it is ready and echoes each line it reads.
constexpr char kEchoMenu[] = "echo ready; while read -r line; do echo \"got $line\"; done";

struct Row;
struct Attack {
  ScratchFolder& folder;
  ServeProcess& server;
};

struct Row {
  const char* name;
  std::function<ServeProcess::Setup(ScratchFolder&)> setup;
  std::function<void(Attack&)> attack;  // and what must hold
  // The sanitizers' own checks (and the leak check at exit) go wrong in a process without a
  // descriptor to spare: such a row runs in the plain build only.
  bool fills_descriptor_table = false;
};

// A started session of the echo menu, from `source`.
void expect_session_works(const ServeProcess& server, const std::string& source = "127.0.0.1",
                          const std::string& start = "start 25 80") {
  Tab tab;
  ASSERT_TRUE(tab.open(server, server.origin(), source));
  tab.say(start);
  ASSERT_EQ(tab.read_until("ready"), "ready") << tab.screen;
  tab.type("hi\r");
  EXPECT_EQ(tab.read_until("got hi"), "got hi") << tab.screen;
}

// The server running a menu script of `body` (named `name` in the folder).
ServeProcess::Setup with_menu(ScratchFolder& folder, const std::string& name, const std::string& body,
                              std::vector<std::string> args = {}) {
  ServeProcess::Setup setup;
  setup.args = {"--menu", folder.script(name, body).string()};
  setup.args.insert(setup.args.end(), args.begin(), args.end());
  return setup;
}

ServeProcess::Setup echo_menu(ScratchFolder& folder, std::vector<std::string> args = {}) {
  return with_menu(folder, "menu.sh", kEchoMenu, std::move(args));
}

// A tab opened from the server's own page that has sent its start.
void open_and_start(Tab& tab, const ServeProcess& server, const std::string& start = "start 25 80") {
  ASSERT_TRUE(tab.open(server, server.origin()));
  tab.say(start);
}

// `n` bare connections that send nothing (those the kernel took).
std::vector<std::unique_ptr<tcp::socket>> connect_many(asio::io_context& io, unsigned short port, int n) {
  std::vector<std::unique_ptr<tcp::socket>> out;
  for (int i = 0; i < n; ++i) {
    auto socket = std::make_unique<tcp::socket>(io);
    beast::error_code e;
    socket->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), e);
    if (!e) out.push_back(std::move(socket));
  }
  return out;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const Row kRows[] = {
    {"GuessingTheClassCode",
     [](ScratchFolder& f) {
       return echo_menu(f, {"--class-code", "algebra7"});
     },
     [](Attack& a) {
       // Five wrong codes are answered as such; after the fifth, nothing is even looked at,
       // not even the right code, until the time said has passed.
       for (int i = 1; i <= 5; ++i) {
         Tab tab;
         ASSERT_TRUE(tab.open(a.server, a.server.origin()));
         tab.say("start 25 80 guess" + std::to_string(i));
         EXPECT_EQ(tab.read_until(), "error That is not the class code. Ask your teacher for it.") << i;
       }
       Tab held;
       ASSERT_TRUE(held.open(a.server, a.server.origin()));
       held.say("start 25 80 algebra7");
       std::string said = held.read_until();
       EXPECT_NE(said.find("Too many wrong class codes came from your network. Please wait 1 second"),
                 std::string::npos)
           << said;
       EXPECT_EQ(held.screen, "");
       // Another address is not held up.
       expect_session_works(a.server, "127.0.0.2", "start 25 80 algebra7");
       // Once the wait is over the right code works again, and counting starts anew.
       std::this_thread::sleep_for(1100ms);
       expect_session_works(a.server, "127.0.0.1", "start 25 80 algebra7");
       std::string log = a.server.log();
       EXPECT_NE(log.find("refused client=127.0.0.1 reason=wrong-class-code failures=5"), std::string::npos) << log;
       EXPECT_NE(log.find("refused client=127.0.0.1 reason=class-code-wait wait=1s"), std::string::npos) << log;
       EXPECT_EQ(log.find("algebra7"), std::string::npos) << "a code in the log:\n" << log;
       EXPECT_EQ(log.find("guess"), std::string::npos) << "a guess in the log:\n" << log;
     }},

    {"RebindingTheHost",
     [](ScratchFolder& f) {
       return echo_menu(f, {"--public-url", "https://tutor.school.example/"});
     },
     [](Attack& a) {
       // After a DNS rebinding the attacker's page sends its own name as Host and Origin.
       std::string evil = "evil.example:" + std::to_string(a.server.port());
       Tab rebound;
       EXPECT_FALSE(rebound.open(a.server, "http://" + evil, "127.0.0.1", evil));
       // The places the server was told it serves are what count, whatever the Host says.
       Tab proxied;
       ASSERT_TRUE(proxied.open(a.server, "https://tutor.school.example", "127.0.0.1", "backend:8080"));
       proxied.say("start 25 80");
       EXPECT_EQ(proxied.read_until("ready"), "ready");
       Tab own;
       EXPECT_TRUE(own.open(a.server, "http://localhost:" + std::to_string(a.server.port())));
       std::string log = a.server.log();
       EXPECT_NE(log.find("refused client=127.0.0.1 reason=origin origin=\"http://" + evil + "\""), std::string::npos)
           << log;
     }},

    {"UnstartedFlood",
     [](ScratchFolder& f) {
       return echo_menu(f, {"--max-sessions", "2"});
     },
     [](Attack& a) {
       std::vector<std::unique_ptr<Tab>> silent;
       for (int i = 0; i < 20; ++i) {
         silent.push_back(std::make_unique<Tab>());
         ASSERT_TRUE(silent.back()->open(a.server, a.server.origin()));
       }
       // Only started sessions count toward the cap.
       Tab first, second, third;
       for (Tab* tab : {&first, &second}) {
         open_and_start(*tab, a.server);
         ASSERT_EQ(tab->read_until("ready"), "ready");
       }
       open_and_start(third, a.server);
       EXPECT_EQ(third.read_until(),
                 "error The class is full: 2 students are working now. Please try again in a few minutes.");
       // The silent ones are sent away after a few seconds.
       for (auto& tab : silent) {
         EXPECT_EQ(tab->read_until("", 30s), "error The session was not started in time. Please start again.");
         EXPECT_EQ(tab->read_until(), "");
       }
       EXPECT_NE(a.server.log().find("reason=not-started"), std::string::npos);
     }},

    {"DescriptorFlood",
     [](ScratchFolder& f) {
       ServeProcess::Setup setup = echo_menu(f);
       setup.open_files = 200;  // the cap comes from it: (200 - 64) / 2 connections
       return setup;
     },
     [](Attack& a) {
       asio::io_context io;
       auto flood = connect_many(io, a.server.port(), 600);
       // The server turns the rest away at once, and does not spin while the flood stays.
       HttpReply busy = get(a.server.port(), "/");
       EXPECT_EQ(busy.status, 503);
       EXPECT_NE(busy.body.find("busy"), std::string::npos);
       auto before = cpu_time(a.server.pid());
       std::this_thread::sleep_for(2s);
       EXPECT_LT((cpu_time(a.server.pid()) - before).count(), 500) << "the server spins";
       flood.clear();
       ASSERT_TRUE(wait_for([&] { return get(a.server.port(), "/").status == 200; }));
       expect_session_works(a.server);
       // Refusals are logged, a flood of them counted in one line.
       ASSERT_TRUE(wait_for([&] { return a.server.log().find("more (not written one by one") != std::string::npos; }));
       std::string log = a.server.log();
       EXPECT_NE(log.find("refused client=127.0.0.1 reason=busy"), std::string::npos);
       EXPECT_LT(count(log, "reason=busy"), 100u) << log;
       EXPECT_NE(log.find("allows only 68 sessions"), std::string::npos) << log;
     }},

    {"AcceptErrors",
     [](ScratchFolder& f) {
       // A careless parent leaves the server so many descriptors that accepting fails.
       ServeProcess::Setup setup = echo_menu(f);
       setup.open_files = 200;
       static std::vector<int> inherited;
       for (int i = 0; inherited.size() < 176; ++i) {
         int ends[2];
         if (pipe(ends) != 0) break;
         inherited.insert(inherited.end(), {ends[0], ends[1]});
       }
       setup.keep_open = inherited;
       return setup;
     },
     [](Attack& a) {
       asio::io_context io;
       auto flood = connect_many(io, a.server.port(), 40);
       ASSERT_TRUE(wait_for([&] { return a.server.log().find("cannot accept a connection") != std::string::npos; }))
           << a.server.log();
       // Out of descriptors, the server waits between tries rather than spinning on them.
       auto before = cpu_time(a.server.pid());
       std::this_thread::sleep_for(2s);
       EXPECT_LT((cpu_time(a.server.pid()) - before).count(), 500) << "the server spins";
       flood.clear();
       ASSERT_TRUE(wait_for([&] { return get(a.server.port(), "/").status == 200; }));
     },
     true},

    {"HugeAnswers",
     [](ScratchFolder& f) { return with_menu(f, "topic51.sh", std::string("exec ") + TOPIC51_PATH + " ann 1 1"); },
     [](Attack& a) {
       Tab tab;
       open_and_start(tab, a.server);
       ASSERT_EQ(tab.read_until("\x1b[c"), "\x1b[c");  // the cell size and device attributes asked
       tab.type("\x1b[6;10000;10000t\x1b[?62;4c");
       ASSERT_EQ(tab.read_until("\x1bP"), "\x1bP");  // a sixel picture
       // Its end, which may have come in the same message as its start.
       const auto picture_ended = [&] {
         const size_t start = tab.screen.find("\x1bP");
         return start != std::string::npos && tab.screen.find("\x1b\\", start) != std::string::npos;
       };
       while (!picture_ended()) ASSERT_EQ(tab.read_until("\x1b\\"), "\x1b\\") << "the sixel picture never ended";
       auto menus = children_of(a.server.pid());
       ASSERT_EQ(menus.size(), 1u);
       long peak = status_kb(menus[0].first, "VmHWM");
       EXPECT_GT(peak, 0);
       EXPECT_LT(peak, 64 * 1024) << "topic51 took " << peak << " kB for a hostile cell size";
       // A window size past all sense is refused as well.
       tab.say("resize 99999 99999");
       EXPECT_EQ(tab.read_until(), "error The page sent something this server does not understand. Please start again.");
     }},

    {"BlankCodes",
     [](ScratchFolder& f) {
       return echo_menu(f, {"--class-code", "blue sky"});
     },
     [](Attack& a) {
       expect_session_works(a.server, "127.0.0.1", "start 25 80 blue sky");
       // A code the page can never send is refused when the server starts.
       ServeProcess refused(a.folder.path, echo_menu(a.folder, {"--class-code", " blue sky"}));
       EXPECT_EQ(refused.exit_status(), 2);
       EXPECT_NE(refused.log().find("the class code begins or ends with a blank"), std::string::npos) << refused.log();
     }},

    {"EarlyCloses",
     [](ScratchFolder& f) {
       return with_menu(f, "early.sh", "trap 'exit 0' HUP; echo ready; while :; do sleep 1; done");
     },
     [](Attack& a) {
       // A tab closed right after its start: the hang-up reaches the menu, however new.
       for (int i = 0; i < 20; ++i) {
         Tab tab;
         open_and_start(tab, a.server);
         tab.drop();
       }
       EXPECT_TRUE(wait_for([&] {
         auto menus = children_of(a.server.pid());
         return std::all_of(menus.begin(), menus.end(), [](auto& m) { return m.second == 'Z'; });
       })) << "a menu left running\n"
           << a.server.log();
       EXPECT_TRUE(wait_for([&] { return children_of(a.server.pid()).empty(); })) << "a menu left unreaped";
       std::string log = a.server.log();
       EXPECT_EQ(log.find("ended by signal"), std::string::npos) << "a menu had to be killed:\n" << log;
     }},

    {"StragglerAfterTheHangUp",
     [](ScratchFolder& f) {
       // The menu leaves on the hang-up; a program it started ignores it and keeps the terminal.
       fs::copy_file("/bin/sleep", f.path / "straggler");
       return with_menu(f, "straggler.sh",
                        "(trap '' HUP; exec " + (f.path / "straggler").string() +
                            " 300) & trap 'exit 0' HUP; echo ready; while :; do sleep 1; done");
     },
     [](Attack& a) {
       Tab tab;
       open_and_start(tab, a.server);
       ASSERT_EQ(tab.read_until("ready"), "ready");
       std::string straggler = (a.folder.path / "straggler").string();
       ASSERT_TRUE(wait_for([&] { return program_running(straggler); }));
       tab.drop();
       // The menu's exit is held unreaped until its group is killed after the grace: the group's
       // number cannot have passed to another process.
       EXPECT_TRUE(wait_for([&] { return !program_running(straggler); }, 30s)) << "the straggler lives\n"
                                                                               << a.server.log();
       EXPECT_TRUE(wait_for([&] { return children_of(a.server.pid()).empty(); })) << "a zombie is left";
     }},

    {"CtrlCWhileTheTerminalChangesHands",
     [](ScratchFolder& f) {
       return with_menu(f, "handover.sh",
                        "stty -a | tr ' ' '\\n' | grep -x -- -isig; sleep 1; "
                        "echo alive; read -r line; echo \"got $line\"");
     },
     [](Attack& a) {
       Tab tab;
       open_and_start(tab, a.server);
       tab.type("\x03\x1c\x1a");  // Ctrl-C, Ctrl-\, Ctrl-Z before the program has the terminal
       EXPECT_EQ(tab.read_until("alive"), "alive") << tab.screen;
       EXPECT_NE(tab.screen.find("-isig"), std::string::npos) << tab.screen;
       tab.type("x\r");
       EXPECT_EQ(tab.read_until("got"), "got");
       EXPECT_EQ(tab.read_until(), "exit");
     }},

    {"FileRequestLoops",
     [](ScratchFolder& f) {
       ServeProcess::Setup setup = echo_menu(f);
       fs::copy(TUTOR_PAGE_DIR, f.path / "page", fs::copy_options::recursive);
       setup.page = (f.path / "page").string();
       return setup;
     },
     [](Attack& a) {
       std::string original = read_file(a.folder.path / "page/xterm/xterm.js");
       fs::remove_all(a.folder.path / "page");  // what is served is held in memory
       std::vector<std::thread> loops;
       std::atomic<int> wrong = 0;
       for (int i = 0; i < 4; ++i) {
         loops.emplace_back([&] {
           for (int k = 0; k < 50; ++k) {
             if (get(a.server.port(), "/xterm/xterm.js").body != original) ++wrong;
           }
         });
       }
       expect_session_works(a.server);
       for (auto& loop : loops) loop.join();
       EXPECT_EQ(wrong, 0);
       HttpReply full = get(a.server.port(), "/xterm/xterm.js");
       EXPECT_EQ(full.headers["Cache-Control"], "no-cache");
       ASSERT_FALSE(full.headers["ETag"].empty());
       HttpReply again = get(a.server.port(), "/xterm/xterm.js", {{"If-None-Match", full.headers["ETag"]}});
       EXPECT_EQ(again.status, 304);
       EXPECT_EQ(again.body, "");
       HttpReply head = request(a.server.port(), http::verb::head, "/xterm/xterm.js");
       EXPECT_EQ(head.status, 200);
       EXPECT_EQ(head.headers["Content-Length"], std::to_string(original.size()));
       HttpReply post = request(a.server.port(), http::verb::post, "/");
       EXPECT_EQ(post.status, 405);
       EXPECT_EQ(post.headers["Allow"], "GET, HEAD");
       EXPECT_EQ(get(a.server.port(), "/health").body, "ok\n");
     }},

    {"InheritedDescriptors",
     [](ScratchFolder& f) {
       ServeProcess::Setup setup;
       // The menu lists what it holds beyond its terminal.
       setup.args = {"--menu", f.script("fds.sh",
                                        "ls -l /proc/$$/fd > fds.$$; grep -c -e socket: -e pipe: -e ptmx "
                                        "fds.$$; read -r line")
                                   .string()};
       static int careless[2];
       if (pipe(careless) == 0) setup.keep_open = {careless[0], careless[1]};
       return setup;
     },
     [](Attack& a) {
       // Two sessions open: each menu must see neither the server's sockets nor the other's
       // terminal nor what the server inherited, kernel's close_range or not.
       Tab first, second;
       for (Tab* tab : {&first, &second}) {
         open_and_start(*tab, a.server);
         ASSERT_EQ(tab->read_until("\n"), "\n");
         EXPECT_EQ(tab->screen.substr(0, tab->screen.find('\r')), "0") << tab->screen;
       }
       std::string fdinfo = "/proc/" + std::to_string(a.server.pid()) + "/fdinfo";
       int checked = 0;
       for (const auto& entry : fs::directory_iterator(fdinfo)) {
         int fd = std::stoi(entry.path().filename());
         if (fd < 3) continue;
         std::string info = read_file(entry.path());
         size_t at = info.find("flags:");
         ASSERT_NE(at, std::string::npos);
         long flags = std::stol(info.substr(at + 6), nullptr, 8);
         EXPECT_TRUE(flags & O_CLOEXEC) << "descriptor " << fd << " of the server is passed on to programs";
         ++checked;
       }
       EXPECT_GE(checked, 5);  // the listener, two sockets, two terminals
     }},

    {"SmallWords",
     [](ScratchFolder& f) {
       return echo_menu(f, {"--max-sessions", "1", "--idle-seconds", "10"});
     },
     [](Attack& a) {
       Tab first, second;
       open_and_start(first, a.server);
       ASSERT_EQ(first.read_until("ready"), "ready");
       open_and_start(second, a.server);
       EXPECT_EQ(second.read_until(),
                 "error The class is full: 1 student is working now. Please try again in a few minutes.");
       EXPECT_EQ(
           first.read_until("", 30s),
           "error The session ended after 1 minute without a key. Your place is saved: start again to go on.");
     }},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class HostileClients : public ::testing::TestWithParam<Row> {};

TEST_P(HostileClients, AreHeldOff) {
#ifdef __SANITIZE_ADDRESS__
  if (GetParam().fills_descriptor_table) GTEST_SKIP() << "not under the sanitizers: they fail without a descriptor";
#endif
  ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  ServeProcess server(folder.path, GetParam().setup(folder));
  ASSERT_TRUE(server.started()) << server.log();
  Attack attack{folder, server};
  GetParam().attack(attack);
  // Whatever was tried, the server stops cleanly and its log is free of student keys.
  EXPECT_EQ(server.stop(), 0) << server.log();
  EXPECT_EQ(server.log().find("got hi"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileClients, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace

#endif
