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
#include <unistd.h>

#include <algorithm>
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
  fs::remove_all(data);
  return 0;
}
