// What a browser may ask of the server, without the network: files, origins, addresses, codes,
// options.
#include "web/http_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "web/page_files.h"
#include "web/serve_options.h"

namespace {

namespace fs = std::filesystem;

// Feeds tables of good and bad input to the rules a request or a command line must pass, and
// compares each result with the row. The rules are plain functions that get what they need as
// arguments, so most tests need no set-up. Only the file test touches the disk: its fixture lays
// out a page folder with a file and links around it, new for the test and removed afterwards.
// Where a row's expected text is null, the input must be refused.
class StaticFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("static-" + std::to_string(getpid()));
    // Clears what a broken-off run with the same process id may have left: create_symlink throws
    // when the link already exists.
    fs::remove_all(base_);
    fs::create_directories(root() / "xterm");
    std::ofstream(root() / "index.html") << "page";
    std::ofstream(root() / "xterm" / "xterm.js") << "js";
    std::ofstream(root() / ".secret") << "hidden";
    // Lies beside the page folder, so /../outside.txt names a file that exists, and its refusal
    // cannot come from a missing file.
    std::ofstream(base_ / "outside.txt") << "outside";
    // The two links differ only in where they lead: this one out of the folder and refused, the
    // next one inside and served.
    fs::create_symlink(base_ / "outside.txt", root() / "link-out");
    fs::create_symlink(root() / "index.html", root() / "link-in");
  }
  void TearDown() override { fs::remove_all(base_); }
  // Built from base_, so SetUp has to set that first; removing base_ takes this folder along.
  fs::path root() const { return base_ / "page"; }
  fs::path base_;
};

TEST_F(StaticFiles, ServeOnlyRegularFilesInsideTheFolderFromMemory) {
  std::string problem;
  web::PageFiles page = web::PageFiles::load(root(), &problem);
  EXPECT_EQ(problem, "");
  fs::remove_all(root());  // read once: what is served no longer needs the disk
  struct Case {
    const char* target;
    const char* file;  // nullptr: refused
  } cases[] = {
      {"/", "index.html"},
      {"/index.html?x=1", "index.html"},
      {"/xterm/xterm.js", "xterm/xterm.js"},
      {"/xterm//./xterm.js", "xterm/xterm.js"},
      {"/%78term/xterm.js", "xterm/xterm.js"},
      {"/link-in", "index.html"},
      {"/xterm/", nullptr},  // a folder
      {"/../outside.txt", nullptr},
      {"/xterm/../../outside.txt", nullptr},
      {"/%2e%2e/outside.txt", nullptr},
      {"/..%2foutside.txt", nullptr},
      {"/xterm%2fxterm.js", nullptr},
      {"/%", nullptr},
      {"/%zz", nullptr},
      {"/index.html%00.png", nullptr},
      {"/.secret", nullptr},
      {"/link-out", nullptr},
      {"index.html", nullptr},
      {"/missing.html", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const web::PageFile* file = page.find(c.target);
    if (c.file) {
      ASSERT_NE(file, nullptr);
      EXPECT_EQ(*file->bytes, std::string(c.file) == "index.html" ? "page" : "js");
    } else {
      // The message is evaluated only when the check fails, which means file is not null, so a
      // null pointer is not followed here.
      EXPECT_EQ(file, nullptr) << *file->bytes;
    }
  }
  EXPECT_EQ(page.find("/")->etag, page.find("/link-in")->etag);  // the same bytes, the same tag
  EXPECT_NE(page.find("/")->etag, page.find("/xterm/xterm.js")->etag);
  EXPECT_EQ(page.find("/xterm/xterm.js")->type, "text/javascript; charset=utf-8");

  // A folder that is not there gives an empty set and a reason in problem, not an exception.
  web::PageFiles missing = web::PageFiles::load(base_ / "nowhere", &problem);
  EXPECT_EQ(missing.count(), 0u);
  EXPECT_NE(problem.find("cannot be read"), std::string::npos) << problem;
}

TEST(Origins, OnlyThePlacesTheServerWasToldItServesNeverTheRequestsHost) {
  web::ServedPlaces places;
  places.listen_address = "127.0.0.1";
  places.port = 8080;
  // Capitals and a path on purpose: a browser sends an origin in small letters and without a path,
  // so both must be gone from the list.
  places.public_urls = {"https://Tutor.School.example/class/"};
  places.allowed_origins = {"http://10.0.0.5:3000"};
  std::vector<std::string> served = web::served_origins(places);
  struct Case {
    const char* origin;
    bool allowed;
  } cases[] = {
      {"http://127.0.0.1:8080", true},
      {"http://localhost:8080", true},  // loopback: no other site can rebind "localhost"
      {"https://tutor.school.example", true},
      {"http://10.0.0.5:3000", true},
      {"http://evil.example:8080", false},  // what a browser sends after a DNS rebinding
      {"http://127.0.0.1:8081", false},
      {"http://127.0.0.1:8080.evil.example", false},
      {"https://tutor.school.example:8443", false},
      {"http://tutor.school.example", false},
      {"", false},
      {"null", false},
  };
  for (const Case& c : cases) EXPECT_EQ(web::origin_allowed(c.origin, served), c.allowed) << c.origin;

  // Listening everywhere: the machine's own addresses, no zone, v4 only for 0.0.0.0.
  places = {};
  // The places were emptied first, so the public URL and the extra origin above do not show up in
  // the lists expected below.
  places.listen_address = "0.0.0.0";
  places.port = 80;
  places.local_addresses = {"127.0.0.1", "192.0.2.7", "::1", "fe80::1%2"};
  // Port 80 is left out because browsers leave out the default port of http. The lists are
  // compared in order, with localhost right after 127.0.0.1.
  EXPECT_EQ(web::served_origins(places),
            (std::vector<std::string>{"http://127.0.0.1", "http://localhost", "http://192.0.2.7"}));
  // The local addresses stay as set above. Listening on :: takes in IPv4 too, so ::1 joins the
  // list, in brackets, while fe80::1%2 is still dropped for its zone.
  places.listen_address = "::";
  places.port = 9000;
  EXPECT_EQ(web::served_origins(places),
            (std::vector<std::string>{"http://127.0.0.1:9000", "http://localhost:9000", "http://192.0.2.7:9000",
                                      "http://[::1]:9000"}));
}

TEST(Origins, OfAPublicUrl) {
  struct Case {
    const char* url;
    const char* origin;  // nullptr: refused
  } cases[] = {
      {"https://tutor.school.example/", "https://tutor.school.example"},
      {"HTTPS://Tutor.School.Example:443/class?x", "https://tutor.school.example"},
      {"http://tutor.school.example:8080", "http://tutor.school.example:8080"},
      {"http://[2001:db8::1]:81/", "http://[2001:db8::1]:81"},
      {"http://192.0.2.1:80", "http://192.0.2.1"},
      {"ftp://tutor.school.example", nullptr},
      {"tutor.school.example", nullptr},
      {"https://", nullptr},
      {"https://user:pw@tutor.school.example", nullptr},
      {"https://tutor.school.example:99999", nullptr},
      {"https://tutor.school.example:0", nullptr},
      {"https://tut or.example", nullptr},
      {"http://[2001:db8::1", nullptr},
  };
  for (const Case& c : cases) {
    // New for each row, so a reason left by an earlier refusal cannot pass for this one's.
    std::string error;
    auto origin = web::origin_of_url(c.url, &error);
    if (c.origin) {
      // A wrongly refused URL puts its reason into the compared text, so the failure shows why.
      EXPECT_EQ(origin.value_or("refused: " + error), c.origin) << c.url;
    } else {
      EXPECT_FALSE(origin) << c.url << " gave " << *origin;
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ClientAddresses, ThePeerUnlessATrustedProxySaysWho) {
  std::vector<std::string> proxies = {"127.0.0.1", "10.0.0.2"};
  struct Case {
    const char* peer;
    const char* forwarded_for;
    const char* client;
  } cases[] = {
      {"192.0.2.9", "203.0.113.5", "192.0.2.9"},  // not a proxy: its header is its own word
      {"127.0.0.1", "203.0.113.5", "203.0.113.5"},
      {"127.0.0.1", "198.51.100.1, 203.0.113.5", "203.0.113.5"},  // the left part is the client's own word
      {"127.0.0.1", "203.0.113.5, 10.0.0.2", "203.0.113.5"},      // through two of our proxies
      {"127.0.0.1", "", "127.0.0.1"},
      {"127.0.0.1", "junk", "127.0.0.1"},
      {"::ffff:127.0.0.1", "2001:db8::7", "2001:db8::7"},
      {"::ffff:192.0.2.9", "", "192.0.2.9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(web::client_address(c.peer, c.forwarded_for, proxies), c.client) << c.peer << " " << c.forwarded_for;
  }
  EXPECT_EQ(web::address_group("192.0.2.9"), "192.0.2.9");
  // One IPv6 client commonly has a whole /64 to pick addresses from, so both addresses here fall
  // into one group; an IPv4 address is a group by itself.
  EXPECT_EQ(web::address_group("2001:db8:1:2:aaaa::1"), "2001:db8:1:2::/64");
  EXPECT_EQ(web::address_group("2001:db8:1:2:bbbb::9"), "2001:db8:1:2::/64");
}

TEST(ClassCodes, MatchOnlyWhenEqual) {
  EXPECT_TRUE(web::codes_match("algebra7", "algebra7"));
  EXPECT_FALSE(web::codes_match("algebra", "algebra7"));
  EXPECT_FALSE(web::codes_match("algebra77", "algebra7"));
  EXPECT_FALSE(web::codes_match("Algebra7", "algebra7"));
  EXPECT_FALSE(web::codes_match("", "algebra7"));
  EXPECT_TRUE(web::codes_match("blue sky", "blue sky"));
}

TEST(ClassCodes, ThatThePageCouldNeverSendAreRefusedAtTheStart) {
  struct Case {
    // One code is split before its last e because a hex escape takes in all hex digits that follow
    // it, and e is one.
    const char* code;
    bool fine;
  } cases[] = {
      {"", true}, {"algebra7", true}, {"blue sky", true}, {"Gr\xc3\xbc\xc3\x9f" "e", true},
      {" lead", false}, {"trail ", false}, {"\ttab", false}, {"new\nline", false}, {"\xc2\xa0nbsp", false},
      {"latin1 \xfc", false}, {"cut \xc3", false},
  };
  // A fine code yields no problem, hence the negation. The empty code is fine; blanks at either
  // end, a line break and broken UTF-8 are not.
  for (const Case& c : cases) EXPECT_EQ(!web::class_code_problem(c.code), c.fine) << c.code;
  std::string error;
  // The same rule must also stop the command line, with its reason passed on.
  EXPECT_FALSE(web::parse_serve_options({"--class-code", "blue sky "}, &error));
  EXPECT_NE(error.find("blank"), std::string::npos) << error;
  EXPECT_TRUE(web::parse_serve_options({"--class-code", "blue sky"}, &error));
}

TEST(ServeOptions, ReadTheCommandLineAndRefuseMistakes) {
  std::string error;
  // The brackets keep the colons of an IPv6 address apart from the one before the port; the parsed
  // address comes without them.
  auto options = web::parse_serve_options({"--listen", "[::1]:9000", "--max-sessions", "3", "--idle-minutes", "2"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->address, "::1");
  EXPECT_EQ(options->port, 9000);
  EXPECT_EQ(options->max_sessions, 3);
  EXPECT_EQ(options->idle_limit, std::chrono::minutes(2));

  options = web::parse_serve_options({}, &error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->address, "127.0.0.1");  // loopback unless told otherwise
  EXPECT_EQ(options->port, 8080);
  EXPECT_EQ(options->max_sessions, 200);

  struct Bad {
    std::vector<std::string> args;
    // Only a part of the message, enough to tell which rule refused. "8080" and "host:99999" fail
    // as ADDR:PORT, while "localhost:8080" has that form and fails later, for being a name.
    const char* says;
  } bad[] = {{{"--listen", "8080"}, "ADDR:PORT"},
             {{"--listen", "host:99999"}, "ADDR:PORT"},
             {{"--max-sessions", "0"}, "whole number"},
             {{"--max-sessions", "-5"}, "whole number"},
             {{"--idle-minutes"}, "needs a value"},
             {{"--listen", "localhost:8080"}, "not an IP address"},
             {{"--public-url", "tutor.example"}, "http:// or https://"},
             {{"--trusted-proxy", "proxy.example"}, "IP address"},
             {{"--metrics-listen", "9100"}, "ADDR:PORT"},
             {{"--max-connections", "0"}, "whole number"},
             {{"--frobnicate"}, "unknown argument"}};
  for (const Bad& b : bad) {
    EXPECT_FALSE(web::parse_serve_options(b.args, &error));
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
}

}  // namespace
