// The metrics of the real `tutor serve`, scraped and parsed after a scripted class: each counter
// moved as the session made it.
#include <gtest/gtest.h>

#include <map>

#include "web/tests/serve_process.h"

#ifdef TUTOR_PATH

namespace {

using namespace serve_test;

// The Prometheus text format: "name{labels} value" lines, comments skipped.
std::map<std::string, double> parse_metrics(const std::string& text) {
  std::map<std::string, double> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.rfind(' ');
    EXPECT_NE(space, std::string::npos) << line;
    if (space == std::string::npos) continue;
    out[line.substr(0, space)] = std::stod(line.substr(space + 1));
  }
  return out;
}

TEST(Metrics, CountWhatAScriptedClassDid) {
  ScratchFolder folder;
  ServeProcess::Setup setup;
  setup.args = {"--metrics-listen",
                "127.0.0.1:0",
                "--class-code",
                "algebra7",
                "--menu",
                folder
                    .script("menu.sh",
                            "echo ready; read -r line; echo \"got $line\"; "
                            "if [ \"$line\" = crash ]; then kill -SEGV $$; fi")
                    .string()};
  ServeProcess server(folder.path, setup);
  ASSERT_TRUE(server.started()) << server.log();
  unsigned short metrics_port = server.logged_port("metrics");
  ASSERT_NE(metrics_port, 0) << server.log();

  auto scrape = [&] {
    HttpReply reply = get(metrics_port, "/metrics");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.headers["Content-Type"], "text/plain; version=0.0.4; charset=utf-8");
    return parse_metrics(reply.body);
  };
  auto before = scrape();
  EXPECT_EQ(before["tutor_sessions_started_total"], 0);
  EXPECT_EQ(before["tutor_key_to_screen_seconds_count"], 0);

  {  // a wrong code, a page from elsewhere, then a student who types a line and ends
    Tab wrong, stranger, student;
    ASSERT_TRUE(wrong.open(server, server.origin()));
    wrong.say("start 25 80 nope");
    EXPECT_EQ(wrong.read_until(), "error That is not the class code. Ask your teacher for it.");
    EXPECT_FALSE(stranger.open(server, "http://evil.example"));
    ASSERT_TRUE(student.open(server, server.origin()));
    student.say("start 25 80 algebra7");
    ASSERT_EQ(student.read_until("ready"), "ready");
    EXPECT_EQ(scrape()["tutor_sessions_open"], 1);
    student.type("hello\r");
    EXPECT_EQ(student.read_until("got hello"), "got hello");
    EXPECT_EQ(student.read_until(), "exit");
  }
  {  // a program that crashes
    Tab student;
    ASSERT_TRUE(student.open(server, server.origin()));
    student.say("start 25 80 algebra7");
    ASSERT_EQ(student.read_until("ready"), "ready");
    student.type("crash\r");
    EXPECT_EQ(student.read_until(), "exit");
  }
  std::map<std::string, double> after;
  ASSERT_TRUE(wait_for([&] {
    after = scrape();
    return after["tutor_sessions_open"] == 0 && after["tutor_connections_open"] <= 1 &&
           after["tutor_programs_ended_abnormally_total"] == 1;
  })) << get(metrics_port, "/metrics").body;
  EXPECT_EQ(after["tutor_sessions_started_total"], 2);
  EXPECT_EQ(after["tutor_class_code_failures_total"], 1);
  EXPECT_EQ(after["tutor_refused_total{reason=\"wrong-class-code\"}"], 1);
  EXPECT_EQ(after["tutor_refused_total{reason=\"origin\"}"], 1);
  EXPECT_EQ(after["tutor_refused_total{reason=\"class-full\"}"], 0);
  EXPECT_EQ(after["tutor_keys_relayed_total"], 2);
  EXPECT_EQ(after["tutor_relayed_bytes_total{direction=\"keys\"}"], 12);  // "hello\r", "crash\r"
  EXPECT_GT(after["tutor_relayed_bytes_total{direction=\"screen\"}"], 20);
  EXPECT_EQ(after["tutor_key_to_screen_seconds_count"], 2);
  EXPECT_EQ(after["tutor_key_to_screen_seconds_bucket{le=\"+Inf\"}"], 2);
  EXPECT_GT(after["tutor_key_to_screen_seconds_sum"], 0);

  // Health on both listeners; metrics never on the page's.
  EXPECT_EQ(get(metrics_port, "/health").body, "ok\n");
  EXPECT_EQ(get(server.port(), "/health").body, "ok\n");
  EXPECT_EQ(get(server.port(), "/metrics").status, 404);
  // The log names the client while its tab is open, else the menu's process id.
  EXPECT_TRUE(wait_for([&] { return server.log().find("ended by signal 11") != std::string::npos; })) << server.log();
}

}  // namespace

#endif
