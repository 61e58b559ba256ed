// The rules of the teacher's page, without the network: which address is what, who may ask for
// the class's data (a signed-in browser, a page of the server's own origins), and the sign-in
// tokens. No teacher code set: nothing of it exists, every address of it is "not found".
#pragma once

#include <boost/beast/http/verb.hpp>
#include <boost/beast/http/status.hpp>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/attempt_limiter.h"

namespace web {

// The random tokens of signed-in browsers, each good for a school day from its sign-in. Time is
// passed in, so that expiry is tested without waiting.
class TeacherTokens {
 public:
  using Clock = std::chrono::steady_clock;
  inline static constexpr std::chrono::hours kLifetime{8};
  inline static constexpr size_t kMostTokens = 64;  // the oldest goes first

  std::string issue(Clock::time_point now);
  bool valid(std::string_view token, Clock::time_point now);
  void revoke(std::string_view token);
  size_t count() const { return tokens_.size(); }

 private:
  struct Token {
    std::string value;
    Clock::time_point issued;
  };
  std::vector<Token> tokens_;
};

// The teacher's own limiter: five wrong codes from an address are free, the sixth try waits a
// second, and each further one twice as long (see AttemptLimiter).
AttemptLimiter::Rules teacher_attempt_rules();

inline constexpr char kTeacherCookie[] = "tutor-teacher";
inline constexpr char kTeacherPrefix[] = "/teacher";

// What the page's script asks for behind the sign-in.
enum class TeacherAsk { kClass, kStudent, kNow, kReportCsv, kMistakesCsv, kAnswersCsv };

struct TeacherRequest {
  boost::beast::http::verb method = boost::beast::http::verb::get;
  std::string_view target;
  std::string_view origin;      // the Origin header, empty when none
  std::string_view fetch_site;  // Sec-Fetch-Site, empty when none
  std::string_view cookie;      // the Cookie header
};

struct TeacherVerdict {
  enum class Action {
    kNotTeacher,  // not an address of the teacher's page
    kRefuse,      // `status`, `message` (and `allow` for 405, `location` for a redirect)
    kPageFile,    // the static file `file` of the page folder
    kSignIn,      // read the code from the body
    kSignOut,
    kData,        // `data` (for kStudent, `student`)
  };
  Action action = Action::kNotTeacher;
  boost::beast::http::status status = boost::beast::http::status::ok;
  std::string message;
  std::string_view allow;
  std::string location;
  std::string file;  // a target for PageFiles::find
  TeacherAsk data = TeacherAsk::kClass;
  std::string student;
  std::string token;  // the request's valid token (sign-out)
};

// `code_set`: a teacher code is set. `origins`: the pages the server serves (served_origins).
TeacherVerdict judge_teacher_request(const TeacherRequest& request, bool code_set,
                                     const std::vector<std::string>& origins, TeacherTokens& tokens,
                                     TeacherTokens::Clock::time_point now);

// The value of the cookie `name` in a Cookie header, or nothing.
std::optional<std::string_view> cookie_value(std::string_view header, std::string_view name);

// The Set-Cookie header of a sign-in: HttpOnly, SameSite=Strict, for the teacher's page alone,
// Secure when the page came over https (its origin says so: a --public-url behind a proxy).
std::string sign_in_cookie(const std::string& token, std::string_view origin);
std::string sign_out_cookie(std::string_view origin);

// The code of a sign-in body, {"code": "..."}; nothing when the body is no such JSON.
std::optional<std::string> sign_in_code(std::string_view body);

// Why a teacher code could never be typed into the page, or nothing when it is fine (as for the
// class code), and that it differs from the class code.
std::optional<std::string> teacher_code_problem(std::string_view code, std::string_view class_code);

namespace says {
inline constexpr char kWrongTeacherCode[] = "That is not the teacher code.";
inline constexpr char kSignInFirst[] = "Please sign in with the teacher code.";
std::string wait_for_teacher_code(std::chrono::seconds wait);
}  // namespace says

}  // namespace web
