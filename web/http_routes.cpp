/*
 * Works out an answer as plain data first and turns it into a Beast response second, so the choice
 * of answer needs no socket. route() tests in a fixed order: the method, /health for both
 * listeners, then the metrics listener's single path, and last /info and the files of the page.
 * response_for() adds the headers and decides whether the body goes along. Bodies are shared
 * strings, and the response holds a view of them, not a copy.
 */
#include "web/http_routes.h"

#include "web/http_rules.h"

namespace web {

namespace {

std::shared_ptr<const std::string> text(std::string body) { return std::make_shared<const std::string>(std::move(body)); }

HttpAnswer plain(http::status status, std::string body) {
  HttpAnswer answer;
  answer.status = status;
  answer.body = text(std::move(body));
  return answer;
}

}  // namespace

bool etag_matches(std::string_view if_none_match, std::string_view etag) {
  // The header is split at every comma, so the server's own tags must hold none. For the tag "b"
  // and the header W/"a", "b", the first pass compares "a" and goes on, the second finds "b". An
  // empty header matches nothing.
  while (!if_none_match.empty()) {
    size_t comma = if_none_match.find(',');
    std::string_view tag = if_none_match.substr(0, comma);
    if_none_match = comma == std::string_view::npos ? std::string_view() : if_none_match.substr(comma + 1);
    while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
    while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
    if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);  // If-None-Match compares weakly
    if (tag == "*" || tag == etag) return true;
  }
  return false;
}

HttpAnswer route(http::verb method, std::string_view target, std::string_view if_none_match,
                 const RouteContext& context) {
  // Tested before any path, so a POST to /health or to an unknown name is a 405, not a 404.
  if (method != http::verb::get && method != http::verb::head) {
    return plain(http::status::method_not_allowed, "Only GET and HEAD are served here.\n");
  }
  std::string_view path = target.substr(0, target.find('?'));
  if (path == "/health") {
    return context.stopping ? plain(http::status::service_unavailable, "stopping\n") : plain(http::status::ok, "ok\n");
  }
  // Every request of the metrics listener ends inside this block; the code below relies on that
  // when it uses context.page without a test.
  if (!context.page) {  // the metrics listener
    if (path != "/metrics" || !context.metrics) return plain(http::status::not_found, "Not found.\n");
    HttpAnswer answer = plain(http::status::ok, context.metrics->text());
    answer.type = "text/plain; version=0.0.4; charset=utf-8";
    return answer;
  }
  if (path == "/info") {
    HttpAnswer answer = plain(http::status::ok, std::string("{\"classCode\":") + (context.class_code ? "true" : "false") + "}");
    answer.type = "application/json";
    return answer;
  }
  // The test below sees the decoded name: /teacher/ gives "teacher/" and is caught by the prefix,
  // while /teachers.css gives "teachers.css" and is looked up like any other file.
  std::optional<std::string> name = page_file_name(target);
  // However spelt (%74eacher, //teacher), the teacher's files pass its own rules or none.
  if (name && (*name == "teacher" || name->rfind("teacher/", 0) == 0) && !context.teacher_files)
    return plain(http::status::not_found, "Not found.\n");
  const PageFile* file = context.page->find(target);
  if (!file) return plain(http::status::not_found, "Not found.\n");
  HttpAnswer answer;
  answer.etag = file->etag;
  answer.cache = "no-cache";  // the names carry no version: ask each time, a 304 costs nothing
  // The 304 still carries the tag and the cache rule set above, but neither type nor body.
  if (etag_matches(if_none_match, file->etag)) {
    answer.status = http::status::not_modified;
    return answer;
  }
  answer.type = file->type;
  answer.body = file->bytes;
  return answer;
}

HttpResponse response_for(const HttpAnswer& answer, http::verb method, unsigned version, bool keep_alive) {
  HttpResponse response(answer.status, version);
  response.set(http::field::server, "algebra-tutor");
  if (answer.status != http::status::not_modified) {
    response.set(http::field::content_type, boost::beast::string_view(answer.type.data(), answer.type.size()));
  }
  response.set(http::field::cache_control, boost::beast::string_view(answer.cache.data(), answer.cache.size()));
  if (!answer.etag.empty()) response.set(http::field::etag, answer.etag);
  if (answer.status == http::status::method_not_allowed) {
    response.set(http::field::allow, boost::beast::string_view(answer.allow.data(), answer.allow.size()));
  }
  response.set("X-Content-Type-Options", "nosniff");
  if (answer.teacher) {
    // No WebAssembly and no inline style there; its data never goes into another site's links.
    response.set("Content-Security-Policy",
                 "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; connect-src 'self'; "
                 "frame-ancestors 'none'; form-action 'self'; base-uri 'none'");
    response.set("Referrer-Policy", "no-referrer");
  } else {
    response.set("Content-Security-Policy",
                 // The image add-on decodes sixel in WebAssembly, which needs wasm-unsafe-eval
                 // (compiling wasm only, not eval of scripts).
                 "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
                 "img-src 'self' data: blob:; frame-ancestors 'none'");
  }
  // These come last and replace a header of the same name set above. Two entries of one name in
  // the list would leave only the second.
  for (const auto& [name, value] : answer.headers) response.set(name, value);
  response.keep_alive(keep_alive);
  // Taken before the method is looked at: for a file of 5120 bytes, HEAD gets a Content-Length of
  // 5120 and no body. An answer without a body gets 0.
  size_t length = answer.body ? answer.body->size() : 0;
  if (answer.status == http::status::not_modified) return response;  // no length: there is no body
  if (method != http::verb::head && answer.body) {
    response.body() = http::span_body<const char>::value_type(answer.body->data(), answer.body->size());
  }
  response.content_length(length);  // for HEAD, what GET would send
  return response;
}

}  // namespace web
