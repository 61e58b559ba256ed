/*
 * Carries one accepted socket from its first request to its end. read() takes a header,
 * read_body() decides whether a body may follow, answer() chooses between a session, the teacher's
 * page and the plain routes, and reply() writes the response and calls read() again while the
 * connection is kept alive. Each pending operation holds a shared pointer to the connection, so a
 * handler that returns without starting another one lets the object go and the socket close. An
 * upgrade to a session moves the stream and the slot out, after which the connection does nothing
 * more.
 */
#include "web/http_connection.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <optional>

#include "web/http_routes.h"
#include "web/http_rules.h"
#include "web/relay.h"
#include "web/teacher_access.h"

namespace web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = beast::error_code;

namespace {

constexpr auto kRequestLimit = std::chrono::seconds(10);  // for a whole request header, or between requests
constexpr size_t kSignInBodyLimit = 4096;                 // {"code": "..."}: a code is at most 200 bytes

// What a client sent, fit for a log line: printable ASCII, not too long.
std::string loggable(std::string_view text) {
  // Bytes from 0x80 up fail one of the two comparisons whether char is signed or not, so a
  // two-byte UTF-8 letter becomes two question marks. The double quote is replaced as well,
  // because answer() puts this text between quotes in the log line.
  std::string out;
  for (char c : text.substr(0, 100)) out.push_back(c >= 0x20 && c < 0x7f && c != '"' ? c : '?');
  return out;
}

// Takes either a known http::field or a name as text. The view points into the request and must
// not outlive it; a header that was not sent gives an empty view.
template <typename Name>
std::string_view field(const http::request<http::empty_body>& request, Name name) {
  auto value = request[name];
  return {value.data(), value.size()};
}

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(std::shared_ptr<ServerState> server, tcp::socket socket, Listener listener,
                 std::unique_ptr<ConnectionSlot> slot)
      : server_(std::move(server)), listener_(listener), slot_(std::move(slot)), stream_(std::move(socket)) {
    // The address is read once, while the connection is new. "unknown" is no address, so
    // client_address and address_group hand it on unchanged.
    error_code ignored;
    auto peer = stream_.socket().remote_endpoint(ignored);
    peer_ = ignored ? "unknown" : peer.address().to_string();
  }

  void read() {
    // A parser serves a single message, so each request gets a fresh one. buffer_ is kept, since
    // it may already hold the first bytes of the next request.
    parser_.emplace();
    parser_->header_limit(8 * 1024);
    parser_->body_limit(kSignInBodyLimit);  // no request here has a body but the teacher's sign-in
    // Nothing sets the deadline again before the next read(), so the sign-in body is read within
    // these same ten seconds.
    stream_.expires_after(kRequestLimit);
    http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](error_code e, size_t) {
      // A closed connection, a passed deadline and a header over the limit all arrive here, and no
      // answer is sent.
      if (e) return;
      self->read_body();
    });
  }

 private:
  void read_body() {
    const auto& header = parser_->get();
    std::string_view target(header.target().data(), header.target().size());
    // The query is cut off before the comparison, so a sign-in with one is still recognised. On
    // the metrics listener the same request gets no body read.
    if (listener_ == Listener::kPage && header.method() == http::verb::post &&
        target.substr(0, target.find('?')) == "/teacher/api/sign-in") {
      // The parser can change its body type only while no body byte has been parsed, which holds
      // right after the header. The limit set in read() goes along with it.
      body_parser_.emplace(std::move(*parser_));
      http::async_read(stream_, buffer_, *body_parser_, [self = shared_from_this()](error_code e, size_t) {
        if (e) return;
        auto request = self->body_parser_->release();
        // The body is taken out first, then the header part alone becomes the bodiless request
        // that answer() expects for all requests.
        std::string body = std::move(request.body());
        self->answer(http::request<http::empty_body>(std::move(request.base())), std::move(body));
      });
      return;
    }
    // Any other request with a body is no request of the page's: the connection ends.
    if (parser_->is_done()) answer(parser_->release(), "");
  }

  void answer(http::request<http::empty_body> request, std::string body) {
    std::string client =
        client_address(peer_, field(request, "X-Forwarded-For"), server_->options.trusted_proxies);
    // The target must be exactly /session; with a query added, the request goes on to the rules
    // below.
    if (listener_ == Listener::kPage && websocket::is_upgrade(request) && request.target() == "/session") {
      if (server_->stopped) return;
      // Browsers let any site open a WebSocket to any host and only report the origin, so the
      // check has to be made here. A request without an Origin header is refused too.
      if (!origin_allowed(field(request, http::field::origin), server_->origins)) {
        server_->metrics.refused(Refusal::kOrigin).Increment();
        std::string origin = loggable(field(request, http::field::origin));
        server_->log.refused(client, Refusal::kOrigin, "origin=\"" + (origin.empty() ? "none" : origin) + "\"");
        HttpAnswer forbidden;
        forbidden.status = http::status::forbidden;
        forbidden.body = std::make_shared<const std::string>("This page may not open a session here.\n");
        return reply(request, std::move(forbidden));
      }
      // stream_ and slot_ are empty after this call, so nothing may read, write or reply on this
      // object any more.
      start_session(server_, std::move(stream_), std::move(request), std::move(client), std::move(slot_));
      return;
    }
    if (listener_ == Listener::kPage) {
      TeacherRequest asked;
      asked.method = request.method();
      asked.target = {request.target().data(), request.target().size()};
      asked.origin = field(request, http::field::origin);
      asked.fetch_site = field(request, "Sec-Fetch-Site");
      asked.cookie = field(request, http::field::cookie);
      TeacherVerdict verdict = judge_teacher_request(asked, server_->teacher != nullptr, server_->origins,
                                                     server_->teacher_tokens, std::chrono::steady_clock::now());
      if (verdict.action != TeacherVerdict::Action::kNotTeacher) {
        return teacher_answer(request, std::move(verdict), body, client);
      }
    }
    // page stays null on the metrics listener, and route() tells the two listeners apart by that
    // alone.
    RouteContext context;
    context.stopping = server_->stopped;
    if (listener_ == Listener::kPage) {
      context.page = &server_->page;
      context.class_code = !server_->options.class_code.empty();
    } else {
      context.metrics = &server_->metrics;
    }
    reply(request, route(request.method(), {request.target().data(), request.target().size()},
                         field(request, http::field::if_none_match), context));
  }

  // The teacher's page: its files, its sign-in, and its data from the worker.
  void teacher_answer(const http::request<http::empty_body>& request, TeacherVerdict verdict, const std::string& body,
                      const std::string& client) {
    using Action = TeacherVerdict::Action;
    switch (verdict.action) {
      // answer() sends this action to route() itself; the case keeps the switch complete.
      case Action::kNotTeacher: break;
      case Action::kRefuse: {
        HttpAnswer answer = teacher_text(verdict.status, verdict.message);
        answer.allow = verdict.allow;
        if (!verdict.location.empty()) answer.headers.emplace_back("Location", verdict.location);
        return reply(request, std::move(answer));
      }
      case Action::kPageFile: {
        RouteContext context;
        // The file is looked up by the name in the verdict, not by the request's target, and
        // teacher_files lifts the 404 that route() otherwise gives for these names.
        context.page = &server_->page;
        context.teacher_files = true;
        HttpAnswer answer = route(request.method(), verdict.file, field(request, http::field::if_none_match), context);
        answer.teacher = true;
        return reply(request, std::move(answer));
      }
      case Action::kSignIn: return reply(request, sign_in(field(request, http::field::origin), body, client));
      case Action::kSignOut: {
        // The cookie header only asks the browser to act; the token itself is ended here.
        server_->teacher_tokens.revoke(verdict.token);
        HttpAnswer answer = teacher_json(http::status::ok, "{}");
        answer.headers.emplace_back("Set-Cookie", sign_out_cookie(field(request, http::field::origin)));
        return reply(request, std::move(answer));
      }
      case Action::kData: {
        std::vector<LiveSession> sessions;
        // The live sessions are gathered only for the one question that needs them; the others
        // pass an empty list.
        if (verdict.data == TeacherAsk::kNow) sessions = server_->live_sessions();
        // The request belongs to answer() and is gone once that returns, while the worker's reply
        // may come later, so the callback shares a copy.
        auto kept = std::make_shared<http::request<http::empty_body>>(request);
        bool asked = server_->teacher->ask(verdict.data, verdict.student, std::move(sessions),
                                           [self = shared_from_this(), kept](TeacherReply got) {
                                             self->reply(*kept, self->teacher_data(*kept, std::move(got)));
                                           });
        // One request gets one reply: this one goes out only when the question was not taken.
        if (!asked) reply(request, teacher_text(http::status::service_unavailable, "Busy: please ask again.\n"));
        return;
      }
    }
  }

  static HttpAnswer teacher_text(http::status status, std::string text) {
    HttpAnswer answer;
    answer.status = status;
    answer.body = std::make_shared<const std::string>(std::move(text));
    answer.teacher = true;
    return answer;
  }

  static HttpAnswer teacher_json(http::status status, std::string json) {
    HttpAnswer answer = teacher_text(status, std::move(json));
    answer.type = "application/json";
    return answer;
  }

  HttpAnswer teacher_data(const http::request<http::empty_body>& request, TeacherReply got) {
    HttpAnswer answer;
    answer.status = got.status;
    answer.teacher = true;
    answer.type = got.type;
    answer.etag = got.etag;
    // Asked again with the tag of what it has, the page gets a 304 when nothing changed.
    answer.cache = "private, no-cache";
    // Only a 200 may turn into a 304; an error keeps its status and body even if the tag matches.
    if (got.status == http::status::ok && etag_matches(field(request, http::field::if_none_match), got.etag)) {
      answer.status = http::status::not_modified;
      return answer;
    }
    answer.body = std::move(got.body);
    if (!got.filename.empty()) {
      answer.headers.emplace_back("Content-Disposition", "attachment; filename=\"" + got.filename + "\"");
    }
    return answer;
  }

  // The order matters: the wait is checked first, then the body is read, and only a code that was
  // really compared counts as a failure. With the default Rules the fifth wrong code brings a wait
  // of 1 second, the sixth 2 seconds, the seventh 4.
  HttpAnswer sign_in(std::string_view origin, const std::string& body, const std::string& client) {
    // Tries are counted per group, while the log lines name the exact client.
    std::string group = address_group(client);
    auto now = std::chrono::steady_clock::now();
    // While the address must wait, a try is not even looked at.
    if (auto wait = server_->teacher_code_attempts.wait_for(group, now); wait.count() > 0) {
      server_->metrics.refused(Refusal::kTeacherCodeWait).Increment();
      server_->log.refused(client, Refusal::kTeacherCodeWait, "wait=" + std::to_string(wait.count()) + "s");
      HttpAnswer answer = teacher_json(http::status::too_many_requests,
                                       nlohmann::json({{"error", says::wait_for_teacher_code(wait)}}).dump());
      // wait_for rounds up to whole seconds, so a page that waits this long is not turned away for
      // a remaining fraction.
      answer.headers.emplace_back("Retry-After", std::to_string(wait.count()));
      return answer;
    }
    std::optional<std::string> code = sign_in_code(body);
    if (!code) return teacher_json(http::status::bad_request, R"({"error":"The page sent no code."})");
    if (!codes_match(*code, server_->options.teacher_code)) {
      int failures = server_->teacher_code_attempts.failed(group, now);
      server_->metrics.refused(Refusal::kWrongTeacherCode).Increment();
      server_->log.refused(client, Refusal::kWrongTeacherCode, "failures=" + std::to_string(failures));
      return teacher_json(http::status::forbidden, nlohmann::json({{"error", says::kWrongTeacherCode}}).dump());
    }
    server_->teacher_code_attempts.succeeded(group);
    server_->log.event("teacher signed in client=" + client);
    HttpAnswer answer = teacher_json(http::status::ok, "{}");
    answer.headers.emplace_back("Set-Cookie", sign_in_cookie(server_->teacher_tokens.issue(now), origin));
    return answer;
  }

  // The response only points at the bytes of the body, and async_write only refers to the
  // response. Both therefore live on the heap, held by the handler until the write is over.
  void reply(const http::request<http::empty_body>& request, HttpAnswer answer) {
    auto kept = std::make_shared<HttpAnswer>(std::move(answer));
    auto response = std::make_shared<HttpResponse>(
        response_for(*kept, request.method(), request.version(), request.keep_alive() && !server_->stopped));
    http::async_write(stream_, *response, [self = shared_from_this(), response, kept](error_code e, size_t) {
      // The next read starts only after the write has ended, so answers keep the order of the
      // requests and two writes never overlap. Once the server is stopping, keep_alive is false
      // and the connection ends here.
      if (!e && response->keep_alive()) self->read();
    });
  }

  std::shared_ptr<ServerState> server_;
  Listener listener_;
  // Held for as long as the connection lives, or handed on to the session with the stream.
  std::unique_ptr<ConnectionSlot> slot_;
  beast::tcp_stream stream_;
  std::string peer_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
  std::optional<http::request_parser<http::string_body>> body_parser_;
};

}  // namespace

// The object must be owned by a shared pointer before read() calls shared_from_this(). After the
// return, only the pending handler keeps it alive.
void serve_connection(std::shared_ptr<ServerState> server, tcp::socket socket, Listener listener,
                      std::unique_ptr<ConnectionSlot> slot) {
  std::make_shared<HttpConnection>(std::move(server), std::move(socket), listener, std::move(slot))->read();
}

}  // namespace web
