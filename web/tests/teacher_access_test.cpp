// The teacher's page's rules without the network: which address is what, who may ask, and the
// sign-in tokens and their expiry, on a clock of our own.
#include "web/teacher_access.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "web/http_routes.h"

namespace {

namespace http = boost::beast::http;
using http::status;
using http::verb;
using Action = web::TeacherVerdict::Action;
using Clock = web::TeacherTokens::Clock;
using namespace std::chrono_literals;

const std::vector<std::string> kOrigins = {"http://127.0.0.1:8080", "https://tutor.school.example"};

// Judges a table of requests against one token store, then looks at the extra fields a verdict
// carries. Judging only decides: the sign-out row leaves its token valid, so the later rows and
// checks can use the same cookie.
TEST(TeacherAccess, EachRequestIsJudgedByTheRules) {
  web::TeacherTokens tokens;
  // The clock's zero point. Times are passed in, never read from the system, so expiry does not
  // depend on when the test runs.
  const Clock::time_point t0{};
  const std::string token = tokens.issue(t0);
  // An unrelated cookie stands in front, so the accepted rows also show that the token is found
  // past other pairs.
  const std::string cookie = "theme=dark; tutor-teacher=" + token;
  struct Case {
    const char* what;
    bool code_set;
    verb method;
    const char* target;
    const char* origin;
    // The browser's Sec-Fetch-Site value. Empty stands for a request without one, which is not by
    // itself a reason to refuse.
    const char* fetch_site;
    // A std::string, not a pointer like its neighbours, because rows build it at run time and a
    // pointer into such a temporary would dangle.
    std::string cookie;
    Action action;
    // Compared only when the action is kRefuse, which also covers the redirect from /teacher. In
    // the other rows it is a filler.
    status code;  // for a refusal
  };
  // The statuses also fix which rule wins. With no code set, even a good cookie gets 404, and a
  // GET to sign-in without a token gets 405, not 401.
  const Case cases[] = {
      {"not the teacher's address", true, verb::get, "/teachers", "", "", "", Action::kNotTeacher, status::ok},
      {"no code: no page", false, verb::get, "/teacher/", "", "", "", Action::kRefuse, status::not_found},
      {"no code: no file", false, verb::get, "/teacher/teacher.js", "", "", "", Action::kRefuse, status::not_found},
      {"no code: no data, even signed in", false, verb::get, "/teacher/api/class", "", "", cookie, Action::kRefuse,
       status::not_found},
      {"no code: no sign-in", false, verb::post, "/teacher/api/sign-in", "http://127.0.0.1:8080", "", "",
       Action::kRefuse, status::not_found},
      {"the page: no sign-in needed", true, verb::get, "/teacher/", "", "", "", Action::kPageFile, status::ok},
      {"its script", true, verb::head, "/teacher/teacher.js", "", "", "", Action::kPageFile, status::ok},
      {"the bare address goes to the page", true, verb::get, "/teacher", "", "", "", Action::kRefuse,
       status::moved_permanently},
      {"a page file is only read", true, verb::post, "/teacher/", "http://127.0.0.1:8080", "", "", Action::kRefuse,
       status::method_not_allowed},
      {"no token: no data", true, verb::get, "/teacher/api/class", "", "same-origin", "", Action::kRefuse,
       status::unauthorized},
      {"a made-up token", true, verb::get, "/teacher/api/now", "", "", "tutor-teacher=" + std::string(64, 'a'),
       Action::kRefuse, status::unauthorized},
      {"the token", true, verb::get, "/teacher/api/class", "", "same-origin", cookie, Action::kData, status::ok},
      {"the token, a download typed in", true, verb::get, "/teacher/api/report.csv", "", "none", cookie, Action::kData,
       status::ok},
      {"another site's request", true, verb::get, "/teacher/api/class", "", "cross-site", cookie, Action::kRefuse,
       status::forbidden},
      {"another origin", true, verb::get, "/teacher/api/now", "http://evil.example:8080", "", cookie, Action::kRefuse,
       status::forbidden},
      {"data is only read", true, verb::post, "/teacher/api/class", "http://127.0.0.1:8080", "", cookie,
       Action::kRefuse, status::method_not_allowed},
      {"an unknown data address", true, verb::get, "/teacher/api/secrets", "", "", cookie, Action::kRefuse,
       status::not_found},
      {"sign-in from the page", true, verb::post, "/teacher/api/sign-in", "https://tutor.school.example", "", "",
       Action::kSignIn, status::ok},
      {"sign-in from another origin (rebinding)", true, verb::post, "/teacher/api/sign-in", "http://evil.example:8080",
       "", "", Action::kRefuse, status::forbidden},
      {"sign-in without an origin", true, verb::post, "/teacher/api/sign-in", "", "", "", Action::kRefuse,
       status::forbidden},
      {"sign-in is a POST", true, verb::get, "/teacher/api/sign-in?code=x", "", "", "", Action::kRefuse,
       status::method_not_allowed},
      {"sign-out needs the token", true, verb::post, "/teacher/api/sign-out", "http://127.0.0.1:8080", "", "",
       Action::kRefuse, status::unauthorized},
      {"sign-out", true, verb::post, "/teacher/api/sign-out", "http://127.0.0.1:8080", "", cookie, Action::kSignOut,
       status::ok},
      {"a student without a name", true, verb::get, "/teacher/api/student", "", "", cookie, Action::kRefuse,
       status::bad_request},
      {"a student's name with a control character", true, verb::get, "/teacher/api/student?name=A%0an", "", "", cookie,
       Action::kRefuse, status::bad_request},
      {"a broken escape", true, verb::get, "/teacher/api/student?name=A%4", "", "", cookie, Action::kRefuse,
       status::bad_request},
  };
  for (const Case& c : cases) {
    web::TeacherRequest r{c.method, c.target, c.origin, c.fetch_site, c.cookie};
    // One minute is well inside a token's eight hours, so no 401 in the table comes from expiry.
    web::TeacherVerdict v = web::judge_teacher_request(r, c.code_set, kOrigins, tokens, t0 + 1min);
    EXPECT_EQ(v.action, c.action) << c.what;
    if (c.action == Action::kRefuse) {
      EXPECT_EQ(v.status, c.code) << c.what;
    }
  }
  // What a request names: the file, the data, the student decoded, the methods a 405 allows.
  auto judge = [&](verb method, const char* target) {
    // Code set, good cookie, no origin or fetch site: what is left to decide the verdict is the
    // method and the target.
    return web::judge_teacher_request({method, target, "", "", cookie}, true, kOrigins, tokens, t0);
  };
  EXPECT_EQ(judge(verb::get, "/teacher/").file, "/teacher/index.html");
  // The slash matters: a browser would resolve a relative link on /teacher against the root, and a
  // cookie with Path=/teacher/ is not sent to /teacher.
  EXPECT_EQ(judge(verb::get, "/teacher").location, "/teacher/");
  EXPECT_EQ(judge(verb::get, "/teacher/api/answers.csv").data, web::TeacherAsk::kAnswersCsv);
  // The name comes second, so it must be found by its key and not its position. %C3%AB is the two
  // UTF-8 bytes of one letter, U+00EB.
  web::TeacherVerdict student = judge(verb::get, "/teacher/api/student?x=1&name=Zo%C3%AB");
  EXPECT_EQ(student.data, web::TeacherAsk::kStudent);
  EXPECT_EQ(student.student, "Zo\u00eb");
  EXPECT_EQ(judge(verb::get, "/teacher/api/sign-in").allow, "POST");
  EXPECT_EQ(judge(verb::put, "/teacher/api/now").allow, "GET, HEAD");
}

TEST(TeacherAccess, ATokenExpiresAndASignOutEndsIt) {
  web::TeacherTokens tokens;
  const Clock::time_point t0{};
  const std::string token = tokens.issue(t0);
  EXPECT_EQ(token.size(), 64u);
  // Issuing a second token does not push out the first, which is still accepted below.
  EXPECT_NE(tokens.issue(t0), token);  // random each time
  // Sends the token through a whole request, so cookie parsing, lookup and expiry are tested
  // together.
  auto asks = [&](const std::string& t, Clock::time_point now) {
    const std::string cookie = "tutor-teacher=" + t;
    web::TeacherRequest r{verb::get, "/teacher/api/class", "", "", cookie};
    return web::judge_teacher_request(r, true, kOrigins, tokens, now).action;
  };
  EXPECT_EQ(asks(token, t0 + 7h + 59min), Action::kData);
  // The limit itself is already too late: 7 h 59 min passes, 8 h exactly does not.
  EXPECT_EQ(asks(token, t0 + 8h), Action::kRefuse);  // a school day, then sign in again
  // Back at t0, so expiry cannot be the reason: 63 of the 64 characters are not enough.
  EXPECT_EQ(asks(token.substr(0, 63), t0), Action::kRefuse);
  tokens.revoke(token);
  EXPECT_EQ(asks(token, t0), Action::kRefuse);
  // Never more than a bounded number kept: the oldest go.
  for (size_t i = 0; i < 2 * web::TeacherTokens::kMostTokens; ++i) tokens.issue(t0);
  // All were issued at t0 and none has expired, so it is the cap that holds the count down.
  EXPECT_EQ(tokens.count(), web::TeacherTokens::kMostTokens);
}

TEST(TeacherAccess, CookiesCodesAndTheTeachersLimiter) {
  // Max-Age is 8 x 3600 = 28800 seconds, the same eight hours the token lasts on the server.
  // Change the two together.
  EXPECT_EQ(web::sign_in_cookie("abc", "http://127.0.0.1:8080"),
            "tutor-teacher=abc; Path=/teacher/; Max-Age=28800; HttpOnly; SameSite=Strict");
  // The origin's scheme decides: https adds Secure, which the plain http address above goes
  // without.
  EXPECT_EQ(web::sign_in_cookie("abc", "https://tutor.school.example"),
            "tutor-teacher=abc; Path=/teacher/; Max-Age=28800; HttpOnly; SameSite=Strict; Secure");
  EXPECT_EQ(web::cookie_value("a=1; tutor-teacher=xyz; b=2", "tutor-teacher"), "xyz");
  // The whole name must match. A plain substring search would find the wanted name at the end of
  // this one and return xyz.
  EXPECT_EQ(web::cookie_value("my-tutor-teacher=xyz", "tutor-teacher"), std::nullopt);
  EXPECT_EQ(web::sign_in_code(R"({"code":"blackboard 42"})"), "blackboard 42");
  // An empty body, a form body, a number for the code, an array and cut-off JSON each give no code
  // instead of an exception.
  for (const char* bad : {"", "code=x", R"({"code":42})", R"(["x"])", "{"}) EXPECT_EQ(web::sign_in_code(bad), std::nullopt) << bad;
  EXPECT_EQ(web::teacher_code_problem("", "x"), std::nullopt);
  EXPECT_EQ(web::teacher_code_problem("blackboard 42", "students"), std::nullopt);
  EXPECT_EQ(web::teacher_code_problem("students", "students"),
            "the teacher code is the class code, which every student knows");
  EXPECT_EQ(web::teacher_code_problem(" x", ""), "the teacher code begins or ends with a blank, which the page leaves out");
  // Five wrong codes are free; the sixth try waits.
  web::AttemptLimiter limiter(web::teacher_attempt_rules());
  // Never moved on, so no wait can run out between the tries.
  Clock::time_point t{};
  for (int i = 0; i < 5; ++i) {
    // Asked before the failure is recorded: the try with i = 4 still sees four failures and waits
    // 0 s. The fifth failure brings the 1 s below.
    EXPECT_EQ(limiter.wait_for("192.0.2.1", t), 0s) << i;
    limiter.failed("192.0.2.1", t);
  }
  EXPECT_EQ(limiter.wait_for("192.0.2.1", t), 1s);
}

TEST(TeacherAccess, TheTeachersFilesOnlyThroughItsRules) {
  // However the address is spelt, the page's general route never serves the teacher's files.
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("teacher-files-" + std::to_string(::getpid()));
  fs::create_directories(dir / "teacher");
  // The unnamed stream closes at the end of the statement, so the text is on disk before the load.
  std::ofstream(dir / "teacher" / "teacher.js") << "// the teacher's";
  std::string problem;
  web::PageFiles page = web::PageFiles::load(dir, &problem);
  // The folder can go before any request because the loaded page keeps the contents: the last
  // check still gets its file.
  fs::remove_all(dir);
  web::RouteContext context;
  context.page = &page;
  // Plain, with %74 for the letter t, with a doubled slash and with a dot segment: four spellings
  // of one file.
  for (const char* target : {"/teacher/teacher.js", "/%74eacher/teacher.js", "//teacher/teacher.js", "/./teacher/teacher.js"}) {
    EXPECT_EQ(web::route(verb::get, target, "", context).status, status::not_found) << target;
  }
  // Only this flag changes, so the 200 below proves the file was loaded and the 404 for the same
  // address came from the rule, not from a missing file.
  context.teacher_files = true;  // through the teacher's rules: a code is set
  EXPECT_EQ(web::route(verb::get, "/teacher/teacher.js", "", context).status, status::ok);
}

}  // namespace
