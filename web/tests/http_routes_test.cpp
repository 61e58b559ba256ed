// The answers to HTTP requests and their headers, without the network.
#include "web/http_routes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace http = boost::beast::http;
using http::status;
using http::verb;

// Follows a request through two steps: web::route picks an answer from the method, target and
// If-None-Match, and web::response_for turns that answer into a message with headers. The fixture
// writes a small page folder, loads it into page_ and has context_ point at it; get() then routes
// with that shared context. A test that changes context_ changes what every later get() in it
// sees. The metrics test leaves the fixture's context alone and builds its own.
class Routes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder. Tests of
    // one process share the name, so TearDown must remove it.
    dir_ = fs::temp_directory_path() / ("routes-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    // The stream is a temporary: the file is written and closed when the statement ends, so load()
    // below finds it complete.
    std::ofstream(dir_ / "index.html") << "<html>page</html>";
    std::ofstream(dir_ / "favicon.ico") << "icon";
    std::string problem;
    page_ = web::PageFiles::load(dir_, &problem);
    context_.page = &page_;
  }
  void TearDown() override { fs::remove_all(dir_); }
  web::HttpAnswer get(std::string_view target, verb method = verb::get, std::string_view if_none_match = "") {
    return web::route(method, target, if_none_match, context_);
  }
  fs::path dir_;
  web::PageFiles page_;
  web::RouteContext context_;
};

TEST_F(Routes, AnswerEachRequest) {
  // Taken from the loaded page, not written out, so the rows hold however tags are computed. One
  // row hides it in a list behind a W/ mark, and it must still match.
  std::string etag = page_.find("/")->etag;
  struct Case {
    verb method;
    const char* target;
    std::string if_none_match;
    status expected;
    const char* body;  // nullptr: none
  } cases[] = {
      {verb::get, "/", "", status::ok, "<html>page</html>"},
      {verb::get, "/index.html?v=2", "", status::ok, "<html>page</html>"},
      {verb::get, "/favicon.ico", "", status::ok, "icon"},
      {verb::get, "/", etag, status::not_modified, nullptr},
      {verb::get, "/", "\"other\", W/" + etag, status::not_modified, nullptr},
      {verb::get, "/", "*", status::not_modified, nullptr},
      {verb::get, "/", "\"other\"", status::ok, "<html>page</html>"},
      {verb::get, "/info", "", status::ok, "{\"classCode\":false}"},
      {verb::get, "/health", "", status::ok, "ok\n"},
      {verb::get, "/metrics", "", status::not_found, "Not found.\n"},  // never on the page's address
      {verb::get, "/missing", "", status::not_found, "Not found.\n"},
      {verb::post, "/", "", status::method_not_allowed, "Only GET and HEAD are served here.\n"},
      {verb::delete_, "/info", "", status::method_not_allowed, "Only GET and HEAD are served here.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " " + c.if_none_match);
    web::HttpAnswer answer = get(c.target, c.method, c.if_none_match);
    EXPECT_EQ(answer.status, c.expected);
    // No body means a null pointer here, not an empty string: a 304 carries none.
    if (c.body) {
      ASSERT_TRUE(answer.body);
      EXPECT_EQ(*answer.body, c.body);
    } else {
      EXPECT_FALSE(answer.body);
    }
  }
  EXPECT_EQ(get("/favicon.ico").type, "image/x-icon");
  // Must come after the table, whose /health row expects 200 from the same context.
  context_.stopping = true;
  EXPECT_EQ(get("/health").status, status::service_unavailable);
}

TEST_F(Routes, HeadersCarryTheRealLengthTagsAndAllow) {
  web::HttpAnswer page = get("/");
  // A HEAD answer states the length a GET would have, 17 bytes here, yet sends no body.
  auto head = web::response_for(page, verb::head, 11, true);
  EXPECT_EQ(head[http::field::content_length], std::to_string(std::string("<html>page</html>").size()));
  EXPECT_EQ(head.body().size(), 0u);
  auto full = web::response_for(page, verb::get, 11, true);
  EXPECT_EQ(full[http::field::content_length], head[http::field::content_length]);
  EXPECT_EQ(std::string(full.body().data(), full.body().size()), "<html>page</html>");
  EXPECT_EQ(full[http::field::etag], page.etag);
  EXPECT_EQ(full[http::field::cache_control], "no-cache");
  EXPECT_EQ(full[http::field::content_type], "text/html; charset=utf-8");
  EXPECT_NE(full["Content-Security-Policy"].find("default-src 'self'"), std::string::npos);

  // The refusal keeps its 405 through both steps, and HTTP wants an Allow header with it.
  auto refused = web::response_for(get("/", verb::put), verb::put, 11, false);
  EXPECT_EQ(refused[http::field::allow], "GET, HEAD");
  // The page may be kept and checked again by its tag; /info may not be stored at all.
  EXPECT_EQ(web::response_for(get("/info"), verb::get, 11, true)[http::field::cache_control], "no-store");
}

TEST_F(Routes, TheMetricsListenerServesMetricsAndHealthOnly) {
  web::ServerMetrics metrics;
  metrics.sessions_started.Increment();
  web::RouteContext context;
  // Only metrics is set, so the same route() now finds /metrics and no page, the reverse of the
  // table above.
  context.metrics = &metrics;
  web::HttpAnswer answer = web::route(verb::get, "/metrics", "", context);
  EXPECT_EQ(answer.status, status::ok);
  EXPECT_EQ(answer.type, "text/plain; version=0.0.4; charset=utf-8");
  EXPECT_NE(answer.body->find("tutor_sessions_started_total 1"), std::string::npos) << *answer.body;
  EXPECT_EQ(web::route(verb::get, "/health", "", context).status, status::ok);
  EXPECT_EQ(web::route(verb::get, "/", "", context).status, status::not_found);
  EXPECT_EQ(web::route(verb::get, "/info", "", context).status, status::not_found);
}

}  // namespace
