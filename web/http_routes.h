// What each HTTP request is answered, and the headers every answer carries, without the
// network: the page's files from memory (ETag, 304), /info, /health, /metrics on the metrics
// listener, 404 and 405.
#pragma once

#include <boost/beast/http.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/metrics.h"
#include "web/page_files.h"

namespace web {

namespace http = boost::beast::http;

struct RouteContext {
  const PageFiles* page = nullptr;  // null on the metrics listener
  bool class_code = false;          // a code is asked
  bool stopping = false;
  const ServerMetrics* metrics = nullptr;  // the metrics listener only
  // The teacher's page's files, served only through its own rules (a teacher code set).
  bool teacher_files = false;
};

struct HttpAnswer {
  http::status status = http::status::ok;
  std::string_view type = "text/plain; charset=utf-8";
  std::shared_ptr<const std::string> body;
  std::string etag;                       // for a page file
  std::string_view cache = "no-store";    // Cache-Control
  std::string_view allow = "GET, HEAD";   // for 405
  bool teacher = false;                   // the teacher's page: its stricter policy
  std::vector<std::pair<std::string, std::string>> headers;  // more: Set-Cookie, Location, ...
};

HttpAnswer route(http::verb method, std::string_view target, std::string_view if_none_match,
                 const RouteContext& context);

using HttpResponse = http::response<http::span_body<const char>>;
// The response for `answer`: the headers of every answer, and for HEAD the length of what GET
// would send, without the body. The body stays in `answer`, which must outlive the response.
HttpResponse response_for(const HttpAnswer& answer, http::verb method, unsigned version, bool keep_alive);

// Whether an If-None-Match header names `etag` ("*", a list, weak tags).
bool etag_matches(std::string_view if_none_match, std::string_view etag);

}  // namespace web
