// The teacher's data for a large class: a class folder of STUDENTS students with ANSWERS answers
// in all (each student's tutor-state with their sessions, their answers over "answers.1" and
// "answers" as after a rotation), then the JSON of the class built RUNS times, and one
// student's. Prints the median and the slowest run.
//
//   teacher_data_bench [STUDENTS [ANSWERS [RUNS]]]     (500, 200000, 21)
//
// The class is measured read whole (a page's first request) and again, with the data kept
// between requests and 20 students' answers grown before each (the page asked for again during
// a lesson).
//
// Then, where the server is built, the same through the real `tutor serve` with a teacher code:
// the teacher's HTTP requests on a keep-alive connection as the page makes them (the class, who
// is working now, a student, a revalidation answered 304), and a student's key echo through the
// server alone, while a teacher's page polls as it does, and while a client asks for the class
// again and again with answers growing before each time (the rebuilds on the worker thread).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "menu/catalogue.h"
#include "menu/class_folder.h"
#include "menu/teacher_data.h"
#include "shell/answer_line.h"
#include "shell/answers.h"
#include "topics/mistake_tables.h"
#ifdef TEACHER_BENCH_SERVE
#include "bench/key_echo.h"
#include "web/tests/serve_process.h"
#endif

namespace fs = std::filesystem;

namespace {

double cpu_milliseconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One student's files: a few topics under way, a session a set of ten answers, the answers.
void make_student(const fs::path& folder, int index, int answers, std::mt19937& random) {
  fs::create_directories(folder);
  std::ofstream(folder / "disk.id") << "1\n";
  const std::vector<TopicEntry>& topics = course_topics();
  std::ofstream state(folder / "tutor-state");
  state << "algebra-tutor-state 1\n";
  const std::time_t start = 1797000000 + index * 60;
  for (size_t t = 0; t < topics.size(); t += 2)
    state << "topic " << topics[t].program << " in-progress 2 " << 3 + index % 7 << " 2 30 4 " << start + 86400 << "\n";
  for (int s = 0; s < answers / 10; ++s)
    state << "session " << start + s * 600 << " " << topics[s % topics.size()].program
          << " 1 1 1 in-progress 2 3 2 9 1 " << start + s * 600 << "\n";
  state << "record-size 0\n";
  // A quarter of the answers in the older file, as after a rotation.
  std::ofstream older(folder / kAnswersRotated), newer(folder / kAnswersFile);
  older << kAnswersHeader << "\n";
  newer << kAnswersHeader << "\n";
  for (int n = 0; n < answers; ++n) {
    const TopicEntry& topic = topics[(n / 30) % topics.size()];
    const TopicMistakes* table = topic_mistakes(topic.program);
    AnswerLine a;
    a.when = start + n * 20;
    a.chapter = topic.chapter;
    a.section = topic.section;
    a.level = 1 + n % 3;
    a.set_number = 1 + n / 6;
    a.problem = 1 + n % 3;
    a.attempt = 1 + (n % 5 == 4);
    a.problem_text = "-3x + 4y = 18; 2x - y = " + std::to_string(n % 17);
    a.correct = 1 + static_cast<int>(random() % 4);
    a.chosen = random() % 3 == 0 ? 1 + (a.correct % 4) : a.correct;
    if (!a.right()) a.mistake = table->names[random() % table->names.size()].key;
    a.seconds = static_cast<int>(random() % 60);
    (n < answers / 4 ? older : newer) << format_answer_line(a) << "\n";
  }
}

#ifdef TEACHER_BENCH_SERVE
using namespace serve_test;

constexpr char kTeacherCode[] = "bench teacher";

// The teacher's browser: one keep-alive connection, the sign-in cookie.
class Teacher {
 public:
  explicit Teacher(const ServeProcess& server) : server_(server) {
    stream_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
  }
  // The status; `bytes` and `etag` of the answer.
  int ask(http::verb method, const std::string& target, const std::string& body = "",
          const std::string& if_none_match = "", size_t* bytes = nullptr, std::string* etag = nullptr) {
    http::request<http::string_body> request(method, target, 11);
    request.set(http::field::host, server_.host());
    request.set(http::field::origin, server_.origin());
    if (!cookie_.empty()) request.set(http::field::cookie, cookie_);
    if (!if_none_match.empty()) request.set(http::field::if_none_match, if_none_match);
    if (method == http::verb::post) {
      request.set(http::field::content_type, "application/json");
      request.body() = body;
      request.prepare_payload();
    }
    http::write(stream_, request);
    http::response_parser<http::string_body> parser;
    parser.body_limit(64 << 20);
    http::read(stream_, buffer_, parser);
    auto& response = parser.get();
    if (auto set = response[http::field::set_cookie]; !set.empty()) cookie_ = std::string(set.substr(0, set.find(';')));
    if (bytes) *bytes = response.body().size();
    if (etag) *etag = std::string(response[http::field::etag]);
    return response.result_int();
  }

 private:
  const ServeProcess& server_;
  asio::io_context io_;
  beast::tcp_stream stream_{io_};
  beast::flat_buffer buffer_;
  std::string cookie_;
};

std::string median_and_slowest(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  char text[96];
  std::snprintf(text, sizeof text, "median %7.1f ms   slowest %7.1f ms", times[times.size() / 2], times.back());
  return text;
}

// A student's key echo through the server (its menu a stand-in that echoes), `keys` keys.
std::string echo(const ServeProcess& server, int keys) {
  const std::vector<double> times = key_echo_times(server, keys, std::chrono::milliseconds(2));  // a fast typist
  char text[96];
  if (times.empty()) return "no echo";
  std::snprintf(text, sizeof text, "p50 %.2f ms   p99 %.2f ms   max %.2f ms (%zu keys)", percentile(times, 50),
                percentile(times, 99), times.back(), times.size());
  return text;
}

int through_the_server(const fs::path& data, int students, int runs) {
  ScratchFolder folder;
  ServeProcess::Setup setup;
  setup.args = {"--data", data.string(), "--menu", folder.script("menu.sh", "echo ready; exec cat >/dev/null").string()};
  ::setenv("ALGEBRA_TUTOR_TEACHER_CODE", kTeacherCode, 1);
  const auto started = std::chrono::steady_clock::now();
  ServeProcess server(folder.path, setup);
  if (!server.started()) {
    std::fprintf(stderr, "teacher_data_bench: the server did not start:\n%s", server.log().c_str());
    return 1;
  }
  std::printf("\nThrough tutor serve (HTTP on a keep-alive connection, the page's own requests):\n");
  Teacher teacher(server);
  if (teacher.ask(http::verb::post, "/teacher/api/sign-in", std::string("{\"code\":\"") + kTeacherCode + "\"}") != 200) {
    std::fprintf(stderr, "teacher_data_bench: the sign-in was refused\n%s", server.log().c_str());
    return 1;
  }
  size_t bytes = 0;
  // A teacher opens the page some time after the server's start: by then the data is warm.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  auto first = std::chrono::steady_clock::now();
  int status = teacher.ask(http::verb::get, "/teacher/api/class", "", "", &bytes);
  std::printf("%-34s %7.1f ms (%.0f ms after the server's start; status %d, %zu bytes)\n",
              "the class, first request", milliseconds_since(first), milliseconds_since(started), status, bytes);
  auto timed = [&](const char* what, auto before, const std::string& target, bool revalidate) {
    std::vector<double> times;
    std::string etag;
    teacher.ask(http::verb::get, target, "", "", nullptr, &etag);
    int last = 0;
    for (int r = 0; r < runs; ++r) {
      before();
      auto start = std::chrono::steady_clock::now();
      last = teacher.ask(http::verb::get, target, "", revalidate ? etag : "", &bytes);
      times.push_back(milliseconds_since(start));
    }
    std::printf("%-34s %s   status %d, %zu bytes\n", what, median_and_slowest(times).c_str(), last, bytes);
  };
  int next = 0;
  const std::string more = "2026-12-22T09:00:00+01:00\t5.3\t2\t9\t1\t1\tx + y = 2; x - y = 0\t2\t1\tplus-for-minus-x\t5\n";
  auto grow = [&] {
    for (int k = 0; k < 20; ++k, ++next)
      std::ofstream(data / "students" / ("Student" + std::to_string(next % students)) / kAnswersFile, std::ios::app)
          << more;
  };
  auto nothing = [] {};
  timed("the class again, nothing changed", nothing, "/teacher/api/class", false);
  timed("the class again, 20 changed", grow, "/teacher/api/class", false);
  timed("the class, revalidated (304)", nothing, "/teacher/api/class", true);
  timed("who is working now", nothing, "/teacher/api/now", false);
  timed("one student", nothing, "/teacher/api/student?name=Student7", false);

  const int keys = 4000;  // some 15 s a phase: the polling page makes its rounds meanwhile
  std::printf("\nA student's key echo through the server:\n");
  std::printf("%-44s %s\n", "alone", echo(server, keys).c_str());
  for (int phase = 0; phase < 2; ++phase) {
    std::atomic<bool> done = false;
    std::atomic<long> asked = 0;
    std::thread polling([&] {
      Teacher t(server);
      t.ask(http::verb::post, "/teacher/api/sign-in", std::string("{\"code\":\"") + kTeacherCode + "\"}");
      std::string etag;
      for (int tick = 0; !done; ++tick) {
        if (phase == 0) {  // as the page: who is working now each second, the class each five
          t.ask(http::verb::get, "/teacher/api/now");
          if (tick % 5 == 0) t.ask(http::verb::get, "/teacher/api/class", "", etag, nullptr, &etag);
          for (int w = 0; w < 10 && !done; ++w) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } else {  // the class asked for again and again, 20 students' answers grown before each
          grow();
          t.ask(http::verb::get, "/teacher/api/class");
        }
        ++asked;
      }
    });
    std::string figures = echo(server, keys);
    done = true;
    polling.join();
    std::printf("%-44s %s   (%ld teacher's rounds)\n",
                phase == 0 ? "a teacher's page polling (1 s, class 5 s)" : "the class rebuilt in a loop (20 changed)",
                figures.c_str(), asked.load());
  }
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const int students = argc > 1 ? std::atoi(argv[1]) : 500;
  const int answers = argc > 2 ? std::atoi(argv[2]) : 200000;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 21;
  if (students < 1 || answers < students || runs < 1) {
    std::fprintf(stderr, "usage: teacher_data_bench [STUDENTS [ANSWERS [RUNS]]]\n");
    return 2;
  }
  char pattern[] = "/tmp/teacher-data-bench-XXXXXX";
  if (!::mkdtemp(pattern)) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path data = pattern;
  std::mt19937 random(17);
  auto made = std::chrono::steady_clock::now();
  for (int s = 0; s < students; ++s)
    make_student(data / "students" / ("Student" + std::to_string(s)), s, answers / students, random);
  std::printf("class folder: %d students, %d answers (%.0f ms to write)\n", students, answers / students * students,
              milliseconds_since(made));

  std::string error;
  std::optional<ClassFolder> c = ClassFolder::open(data.string(), false, &error);
  if (!c) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Wall time, and the CPU time of this process (what a busy machine does not inflate).
  auto measure = [&](const char* what, auto build) {
    std::vector<double> times, cpu;
    size_t bytes = 0;
    build();  // the files in the page cache, as on a server that serves the page again and again
    for (int r = 0; r < runs; ++r) {
      const double cpu_start = cpu_milliseconds();
      auto start = std::chrono::steady_clock::now();
      bytes = build().size();
      times.push_back(milliseconds_since(start));
      cpu.push_back(cpu_milliseconds() - cpu_start);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-28s median %7.1f ms (CPU %6.1f ms)   slowest %7.1f ms   %zu bytes of JSON\n", what,
                times[times.size() / 2], cpu[cpu.size() / 2], times.back(), bytes);
  };
  measure("the class, read whole", [&] { return class_json(*c); });
  // A page asked for again and again during a lesson: before each time, 20 students have given
  // an answer more.
  TeacherData kept(*c);
  int next = 0;
  const std::string more = "2026-12-22T09:00:00+01:00\t5.3\t2\t9\t1\t1\tx + y = 2; x - y = 0\t2\t1\tplus-for-minus-x\t5\n";
  measure("the class, again (20 new)", [&] {
    for (int k = 0; k < 20; ++k, ++next)
      std::ofstream(data / "students" / ("Student" + std::to_string(next % students)) / kAnswersFile, std::ios::app)
          << more;
    return kept.class_json();
  });
  measure("one student, read whole", [&] { return student_json(*c, "Student7"); });
#ifdef TEACHER_BENCH_SERVE
  int status = through_the_server(data, students, runs);
#else
  int status = 0;
#endif
  fs::remove_all(data);
  return status;
}
