/*
 * Answers the teacher's data requests on a thread of its own, so that reading the class does not
 * hold up the server's thread. A request becomes a job in a queue behind one mutex; the worker
 * takes the jobs in order, builds a reply and posts it back, so the callback runs on the main
 * io_context. The class data is opened and read by the worker alone and needs no lock. To tell who
 * is working now, the files that a menu holds open are compared with the students' lock files.
 */
#include "web/teacher_worker.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio/post.hpp>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "menu/catalogue.h"
#include "menu/class_folder.h"
#include "menu/student_files.h"
#include "shell/answer_line.h"
#include "web/page_files.h"

namespace web {

namespace http = boost::beast::http;
using nlohmann::json;

namespace {

// A name that is not valid UTF-8 would make dump throw; with replace, the bad bytes become U+FFFD
// instead.
std::string dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

TeacherReply json_reply(http::status status, std::string body) {
  TeacherReply reply;
  reply.status = status;
  // The tag must be taken before the body is moved away.
  reply.etag = entity_tag(body);
  reply.body = std::make_shared<const std::string>(std::move(body));
  return reply;
}

TeacherReply error_reply(http::status status, const std::string& why) {
  return json_reply(status, dumped({{"error", why}}));
}

TeacherReply csv_reply(std::string body, std::string filename) {
  TeacherReply reply = json_reply(http::status::ok, std::move(body));
  reply.type = "text/csv; charset=utf-8";
  reply.filename = std::move(filename);
  return reply;
}

json topic_fields(const std::string& program) {
  const TopicEntry* t = find_topic(program);
  if (!t) return {{"program", nullptr}, {"topic", nullptr}, {"title", nullptr}};
  // Text, not a number: chapter 3, section 10 is "3.10", which as a number would become 3.1.
  char number[16];
  std::snprintf(number, sizeof number, "%d.%d", t->chapter, t->section);
  return {{"program", t->program}, {"topic", number}, {"title", t->title}};
}

}  // namespace

struct TeacherWorker::Data {
  std::string dir;
  std::optional<TeacherData> kept;
  std::string problem;  // why the class folder cannot be read

  TeacherData* open() {
    // Only a success is kept. After a failure the next request tries again, so a folder that
    // becomes readable later needs no restart.
    if (kept) return &*kept;
    std::string error;
    std::optional<std::string> data = data_folder(dir, &error);
    std::optional<ClassFolder> c = data ? ClassFolder::open(*data, false, &error) : std::nullopt;
    if (!c) {
      problem = "The class folder cannot be read: " + error;
      return nullptr;
    }
    kept.emplace(std::move(*c));
    return &*kept;
  }
};

std::vector<std::pair<dev_t, ino_t>> open_files_of(pid_t pid) {
  std::vector<std::pair<dev_t, ino_t>> out;
  std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  DIR* d = ::opendir(folder.c_str());
  // A process that has ended, or whose files may not be read, gives an empty list; its session is
  // then listed without a name.
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;
    struct stat st {};
    // Through the link, to the open file itself; never blocks, whatever it is.
    if (::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) out.emplace_back(st.st_dev, st.st_ino);
  }
  ::closedir(d);
  return out;
}

std::string working_now_json(const std::vector<LiveSession>& sessions,
                             const std::vector<std::vector<std::pair<dev_t, ino_t>>>& open_files,
                             const std::vector<TeacherData::AtWork>& at_work, std::time_t now) {
  // A student at work is matched to one session at most; those left over are listed as working at
  // a terminal. Device and inode are compared together, as an inode number is unique only within
  // its file system.
  std::vector<bool> matched(at_work.size(), false);
  json working = json::array();
  auto entry = [](const TeacherData::AtWork* w, const char* where, json seconds) {
    json e = w && !w->program.empty() ? topic_fields(w->program) : topic_fields("");
    e["name"] = w ? json(w->name) : json(nullptr);
    e["where"] = where;
    e["level"] = w && !w->program.empty() ? json(w->level) : json(nullptr);
    e["set"] = w && !w->program.empty() ? json(w->set_number) : json(nullptr);
    e["seconds"] = std::move(seconds);
    return e;
  };
  for (size_t s = 0; s < sessions.size(); ++s) {
    const TeacherData::AtWork* student = nullptr;
    for (size_t k = 0; k < at_work.size() && !student; ++k)
      for (const auto& file : s < open_files.size() ? open_files[s] : std::vector<std::pair<dev_t, ino_t>>{})
        if (!matched[k] && file.first == at_work[k].lock_dev && file.second == at_work[k].lock_ino) {
          matched[k] = true;
          student = &at_work[k];
          break;
        }
    working.push_back(entry(student, "browser", sessions[s].seconds));
  }
  for (size_t k = 0; k < at_work.size(); ++k) {
    if (matched[k]) continue;
    const TeacherData::AtWork& w = at_work[k];
    // With now = 1000 and topic_since = 940 this gives 60; a start that lies in the future, as
    // after a clock change, gives 0. Null stands for no program or no known start.
    working.push_back(entry(&w, "terminal", w.program.empty() || w.topic_since == 0 ? json(nullptr)
                                                                                    : json(std::max<long>(0, now - w.topic_since))));
  }
  return dumped({{"now", iso_local_time(now)}, {"working", std::move(working)}});
}

TeacherWorker::TeacherWorker(boost::asio::io_context& main, std::string data_dir)
    : main_(main), data_(std::make_unique<Data>()) {
  data_->dir = std::move(data_dir);
  // Warmed at the start: the first teacher's request finds the class read already.
  jobs_.push_back([this] {
    if (TeacherData* d = data_->open()) d->class_json();
  });
  // Signals are the server's thread's business (its signal sets): the worker takes none.
  sigset_t all, before;
  // A new thread inherits the signal mask of the one that starts it, so signals are blocked before
  // the start and the old mask is restored after; blocking them inside run would leave a gap.
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  thread_ = std::thread([this] { run(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

TeacherWorker::~TeacherWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Waiting jobs are dropped and their done is never called; a job already running is finished
    // before join returns.
    jobs_.clear();
  }
  wake_.notify_one();
  thread_.join();
}

void TeacherWorker::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run outside the lock, so ask can queue more while a slow job works.
    job();
  }
}

bool TeacherWorker::ask(TeacherAsk what, std::string student, std::vector<LiveSession> sessions,
                        std::function<void(TeacherReply)> done) {
  auto job = [this, what, student = std::move(student), sessions = std::move(sessions), done = std::move(done)]() mutable {
    TeacherReply reply;
    try {
      reply = answer(what, student, sessions);
    } catch (const std::exception& e) {
      reply = error_reply(http::status::internal_server_error, std::string("The class's data could not be made: ") + e.what());
    }
    // The handler holds only done and the reply, nothing of the worker's, so it can still run
    // after the worker is gone.
    boost::asio::post(main_, [done = std::move(done), reply = std::move(reply)]() mutable { done(std::move(reply)); });
  };
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // On false, done is never called and the caller is left to answer the request. The job being
    // worked on has left the queue and does not count.
    if (jobs_.size() >= kMostWaiting) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

TeacherReply TeacherWorker::answer(TeacherAsk what, const std::string& student, const std::vector<LiveSession>& sessions) {
    TeacherReply reply;
    TeacherData* d = data_->open();
    if (!d) {
      reply = error_reply(http::status::service_unavailable, data_->problem);
    } else {
      switch (what) {
        case TeacherAsk::kClass: reply = json_reply(http::status::ok, d->class_json()); break;
        case TeacherAsk::kStudent: {
          std::string error;
          std::optional<std::string> name = existing_student(d->folder(), student, &error);
          // student_json gets the name that the lookup in the folder returned, not the text of the
          // request.
          reply = name ? json_reply(http::status::ok, d->student_json(*name)) : error_reply(http::status::not_found, error);
          break;
        }
        case TeacherAsk::kNow: {
          std::vector<std::vector<std::pair<dev_t, ino_t>>> files;
          // The order matters: working_now_json pairs files[i] with sessions[i] by position.
          for (const LiveSession& s : sessions) files.push_back(open_files_of(s.menu));
          reply = json_reply(http::status::ok, working_now_json(sessions, files, d->at_work(), std::time(nullptr)));
          break;
        }
        case TeacherAsk::kReportCsv: reply = csv_reply(d->report_csv(), "class-report.csv"); break;
        case TeacherAsk::kMistakesCsv: reply = csv_reply(d->mistakes_csv(), "class-mistakes.csv"); break;
        case TeacherAsk::kAnswersCsv: reply = csv_reply(d->answers_csv(), "class-answers.csv"); break;
      }
    }
    return reply;
}

}  // namespace web
