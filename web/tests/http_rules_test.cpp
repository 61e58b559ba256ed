// What a browser may ask of the server, without the network: files, origins, codes, options.
#include "web/http_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "web/serve_options.h"

namespace {

namespace fs = std::filesystem;

class StaticFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("static-" + std::to_string(getpid()));
    fs::remove_all(base_);
    fs::create_directories(root() / "xterm");
    std::ofstream(root() / "index.html") << "page";
    std::ofstream(root() / "xterm" / "xterm.js") << "js";
    std::ofstream(root() / ".secret") << "hidden";
    std::ofstream(base_ / "outside.txt") << "outside";
    fs::create_symlink(base_ / "outside.txt", root() / "link-out");
    fs::create_symlink(root() / "index.html", root() / "link-in");
  }
  void TearDown() override { fs::remove_all(base_); }
  fs::path root() const { return base_ / "page"; }
  fs::path base_;
};

TEST_F(StaticFiles, ServeOnlyRegularFilesInsideTheFolder) {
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
    auto file = web::static_file(root(), c.target);
    if (c.file) {
      ASSERT_TRUE(file.has_value());
      EXPECT_EQ(*file, fs::canonical(root() / c.file));
    } else {
      EXPECT_FALSE(file.has_value()) << *file;
    }
  }
}

TEST(Origins, OnlyTheServersOwnPageOrOnesTheTeacherAllowed) {
  std::vector<std::string> allowed = {"https://tutor.school.example"};
  EXPECT_TRUE(web::origin_allowed("http://127.0.0.1:8080", "127.0.0.1:8080", {}));
  EXPECT_TRUE(web::origin_allowed("https://tutor.school.example", "127.0.0.1:8080", allowed));
  EXPECT_FALSE(web::origin_allowed("http://evil.example", "127.0.0.1:8080", allowed));
  EXPECT_FALSE(web::origin_allowed("http://127.0.0.1:8080.evil.example", "127.0.0.1:8080", {}));
  EXPECT_FALSE(web::origin_allowed("", "127.0.0.1:8080", {}));
  EXPECT_FALSE(web::origin_allowed("null", "127.0.0.1:8080", {}));
}

TEST(ClassCodes, MatchOnlyWhenEqual) {
  EXPECT_TRUE(web::codes_match("algebra7", "algebra7"));
  EXPECT_FALSE(web::codes_match("algebra", "algebra7"));
  EXPECT_FALSE(web::codes_match("algebra77", "algebra7"));
  EXPECT_FALSE(web::codes_match("Algebra7", "algebra7"));
  EXPECT_FALSE(web::codes_match("", "algebra7"));
}

TEST(ServeOptions, ReadTheCommandLineAndRefuseMistakes) {
  std::string error;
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
    const char* says;
  } bad[] = {{{"--listen", "8080"}, "ADDR:PORT"},
             {{"--listen", "host:99999"}, "ADDR:PORT"},
             {{"--max-sessions", "0"}, "whole number"},
             {{"--max-sessions", "-5"}, "whole number"},
             {{"--idle-minutes"}, "needs a value"},
             {{"--frobnicate"}, "unknown argument"}};
  for (const Bad& b : bad) {
    EXPECT_FALSE(web::parse_serve_options(b.args, &error));
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
}

}  // namespace
