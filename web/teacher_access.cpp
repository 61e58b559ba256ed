/*
 * Judges a request to the teacher's page from its address, method and headers, and returns a
 * verdict for the caller to carry out. The checks run in a fixed order, address, method, origin
 * and then token, so a request that fails an early one never reaches the tokens. A token made by
 * issue travels in the sign-in cookie, and later requests bring it back to be tested by valid.
 * Tokens are kept in memory only, so a restart of the server signs the browsers out.
 */
#include "web/teacher_access.h"

#include <sys/random.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "web/http_rules.h"
#include "web/session_protocol.h"

namespace web {

namespace http = boost::beast::http;

namespace {

std::string random_token() {
  unsigned char bytes[32];
  size_t got = 0;
  // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes on
  // until all 32 are there. Another failure throws, so no token is made from a half-filled buffer.
  while (got < sizeof bytes) {
    ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("no random numbers for a sign-in token");
    }
    got += static_cast<size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query value: %XX decoded, "+" a blank; nothing for a broken escape or a control character.
std::optional<std::string> query_value(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    size_t eq = pair.find('=');
    // Names are compared as sent, without decoding, and the first pair that matches decides. A
    // bare name without "=" is passed over.
    if (pair.substr(0, eq) != name || eq == std::string_view::npos) continue;
    std::string out;
    std::string_view value = pair.substr(eq + 1);
    for (size_t i = 0; i < value.size(); ++i) {
      char c = value[i];
      if (c == '+') {
        c = ' ';
      } else if (c == '%') {
        // "%41" has both digits and becomes 4 * 16 + 1 = 65, "A"; "%4" at the end of the value
        // stops here, before a read past it.
        if (i + 2 >= value.size()) return std::nullopt;
        int high = hex_digit(value[i + 1]), low = hex_digit(value[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        c = static_cast<char>(high * 16 + low);
        i += 2;
      }
      // Tested after decoding, so "%0A" is refused like a raw line break. Without the cast, the
      // bytes of UTF-8 letters would be negative where char is signed, and would be refused too.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
      out.push_back(c);
    }
    return out;
  }
  return std::nullopt;
}

TeacherVerdict refuse(http::status status, std::string message) {
  TeacherVerdict v;
  v.action = TeacherVerdict::Action::kRefuse;
  v.status = status;
  v.message = std::move(message);
  return v;
}

TeacherVerdict not_found() { return refuse(http::status::not_found, "Not found.\n"); }

TeacherVerdict wrong_method(std::string_view allow) {
  TeacherVerdict v = refuse(http::status::method_not_allowed, "Not with this method.\n");
  v.allow = allow;
  return v;
}

bool reads(http::verb method) { return method == http::verb::get || method == http::verb::head; }

}  // namespace

std::string TeacherTokens::issue(Clock::time_point now) {
  std::erase_if(tokens_, [&](const Token& t) { return now - t.issued >= kLifetime; });
  // Expired tokens are gone by now, so a live one is dropped only when 64 are live; the new one
  // then makes 64 again.
  if (tokens_.size() >= kMostTokens) tokens_.erase(tokens_.begin());  // issued first, oldest
  tokens_.push_back({random_token(), now});
  return tokens_.back().value;
}

bool TeacherTokens::valid(std::string_view token, Clock::time_point now) {
  if (token.empty()) return false;
  // An expired token stays in the list until the next issue, so a match alone is not enough and
  // its age is tested here as well.
  bool found = false;
  // Every token compared whole, in time that does not depend on where they differ.
  for (const Token& t : tokens_) found |= codes_match(token, t.value) && now - t.issued < kLifetime;
  return found;
}

void TeacherTokens::revoke(std::string_view token) {
  std::erase_if(tokens_, [&](const Token& t) { return codes_match(token, t.value); });
}

AttemptLimiter::Rules teacher_attempt_rules() {
  AttemptLimiter::Rules rules;
  rules.free_failures = 4;  // the limiter waits after more than this many: the sixth try waits
  return rules;
}

std::optional<std::string_view> cookie_value(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    size_t semi = header.find(';');
    std::string_view pair = header.substr(0, semi);
    header = semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // The whole name must match, so "x-tutor-teacher" does not pass for "tutor-teacher". The
    // result is a view into the header and must not outlive it.
    size_t eq = pair.find('=');
    if (eq != std::string_view::npos && pair.substr(0, eq) == name) return pair.substr(eq + 1);
  }
  return std::nullopt;
}

std::string sign_in_cookie(const std::string& token, std::string_view origin) {
  return std::string(kTeacherCookie) + "=" + token + "; Path=/teacher/; Max-Age=" +
         std::to_string(std::chrono::seconds(TeacherTokens::kLifetime).count()) + "; HttpOnly; SameSite=Strict" +
         (origin.substr(0, 8) == "https://" ? "; Secure" : "");
}

std::string sign_out_cookie(std::string_view origin) {
  // Name and path must be the same as at the sign-in, or the browser would keep the old cookie
  // beside this one.
  return std::string(kTeacherCookie) + "=; Path=/teacher/; Max-Age=0; HttpOnly; SameSite=Strict" +
         (origin.substr(0, 8) == "https://" ? "; Secure" : "");
}

std::optional<std::string> sign_in_code(std::string_view body) {
  // The false makes a parse error a discarded value instead of an exception. The type tests come
  // before get, which would throw on anything but a string.
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("code") || !parsed["code"].is_string())
    return std::nullopt;
  return parsed["code"].get<std::string>();
}

std::optional<std::string> teacher_code_problem(std::string_view code, std::string_view class_code) {
  if (auto problem = class_code_problem(code)) {
    std::string text = *problem;
    // The rules are the class code's, and so are the words: the first "class code", 10 characters,
    // is changed, and a text without it goes out as it is.
    if (size_t at = text.find("class code"); at != std::string::npos) text.replace(at, 10, "teacher code");
    return text;
  }
  if (!code.empty() && code == class_code) return "the teacher code is the class code, which every student knows";
  return std::nullopt;
}

TeacherVerdict judge_teacher_request(const TeacherRequest& request, bool code_set,
                                     const std::vector<std::string>& origins, TeacherTokens& tokens,
                                     TeacherTokens::Clock::time_point now) {
  std::string_view target = request.target;
  std::string_view path = target.substr(0, target.find('?'));
  std::string_view query = path.size() < target.size() ? target.substr(path.size() + 1) : std::string_view();
  // sizeof counts the closing zero, so it is 9, the length of "/teacher/". That keeps "/teachers"
  // out: it gets the default verdict, kNotTeacher.
  if (path != kTeacherPrefix && path.substr(0, sizeof kTeacherPrefix) != std::string(kTeacherPrefix) + "/") return {};
  if (!code_set) return not_found();  // no code, no page: nothing of it is served
  if (path == kTeacherPrefix) {
    TeacherVerdict v = refuse(http::status::moved_permanently, "The teacher's page is at /teacher/.\n");
    v.location = "/teacher/";
    return v;
  }
  std::string_view api = "/teacher/api/";
  if (path.substr(0, api.size()) != api) {
    if (!reads(request.method)) return wrong_method("GET, HEAD");
    TeacherVerdict v;
    v.action = TeacherVerdict::Action::kPageFile;
    // "/teacher/?a=1" becomes "/teacher/index.html", without its query; another address is passed
    // on whole. No token is asked for here, since a browser has none before it has loaded the
    // page.
    v.file = path.back() == '/' ? std::string(path) + "index.html" : std::string(target);
    return v;
  }
  std::string_view name = path.substr(api.size());
  static const std::pair<std::string_view, TeacherAsk> kData[] = {
      {"class", TeacherAsk::kClass},           {"student", TeacherAsk::kStudent},
      {"now", TeacherAsk::kNow},               {"report.csv", TeacherAsk::kReportCsv},
      {"mistakes.csv", TeacherAsk::kMistakesCsv}, {"answers.csv", TeacherAsk::kAnswersCsv}};
  const bool sign_in = name == "sign-in", sign_out = name == "sign-out";
  auto data = std::find_if(std::begin(kData), std::end(kData), [&](const auto& d) { return d.first == name; });
  if (!sign_in && !sign_out && data == std::end(kData)) return not_found();
  if ((sign_in || sign_out) && request.method != http::verb::post) return wrong_method("POST");
  if (!sign_in && !sign_out && !reads(request.method)) return wrong_method("GET, HEAD");
  // Only the page itself may ask: a browser names the page's origin on every POST (and on
  // requests from other sites), and says where a request comes from.
  const bool origin_ok = request.origin.empty() ? request.method != http::verb::post
                                                : origin_allowed(request.origin, origins);
  // "none" is what a browser sends when the user opened the address directly, as from a bookmark.
  const bool site_ok = request.fetch_site.empty() || request.fetch_site == "same-origin" || request.fetch_site == "none";
  if (!origin_ok || !site_ok) return refuse(http::status::forbidden, "This page may not ask the teacher's page.\n");
  TeacherVerdict v;
  // Returned before the token test, since a browser that signs in has no token yet; a sign-out
  // needs a valid one.
  if (sign_in) {
    v.action = TeacherVerdict::Action::kSignIn;
    return v;
  }
  std::optional<std::string_view> token = cookie_value(request.cookie, kTeacherCookie);
  if (!token || !tokens.valid(*token, now)) return refuse(http::status::unauthorized, says::kSignInFirst);
  v.token = std::string(*token);
  if (sign_out) {
    v.action = TeacherVerdict::Action::kSignOut;
    return v;
  }
  v.action = TeacherVerdict::Action::kData;
  v.data = data->second;
  if (v.data == TeacherAsk::kStudent) {
    std::optional<std::string> student = query_value(query, "name");
    // The limit counts bytes after decoding, so a letter outside ASCII uses up more than one.
    if (!student || student->empty() || student->size() > 200) return refuse(http::status::bad_request, "Which student?\n");
    v.student = *student;
  }
  return v;
}

namespace says {
std::string wait_for_teacher_code(std::chrono::seconds wait) {
  // Relies on the exact words "class codes" in wait_for_code: if that sentence is reworded, the
  // replacement here finds nothing.
  std::string text = wait_for_code(wait);
  // The class code's words, for the teacher's code.
  if (size_t at = text.find("class codes"); at != std::string::npos) text.replace(at, 11, "teacher codes");
  return text;
}
}  // namespace says

}  // namespace web
