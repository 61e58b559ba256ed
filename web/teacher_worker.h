// The teacher's page's data, built on a thread of its own: reading a class folder may take a
// good part of a second (the first time, or with many answers new), and the server's one thread
// must go on relaying the students' keys meanwhile. The worker owns the class's data (kept
// between requests, warmed when the server starts); the server asks and is answered on its own
// thread.
#pragma once

#include <sys/types.h>

#include <boost/asio/io_context.hpp>
#include <boost/beast/http/status.hpp>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "menu/teacher_data.h"
#include "web/teacher_access.h"

namespace web {

// A session of this server as the teacher's page sees it.
struct LiveSession {
  pid_t menu = -1;  // its menu, which holds the student's lock once a name is accepted
  long seconds = 0;  // since it started
};

struct TeacherReply {
  boost::beast::http::status status = boost::beast::http::status::ok;
  std::string type = "application/json";
  std::shared_ptr<const std::string> body;
  std::string etag;      // of the body, so that a page asking again gets a 304 when nothing changed
  std::string filename;  // a download's
};

class TeacherWorker {
 public:
  inline static constexpr size_t kMostWaiting = 32;  // asks beyond are answered "busy"

  // `data_dir` as the menu takes it (empty: its default). The class's data is read once at once.
  TeacherWorker(boost::asio::io_context& main, std::string data_dir);
  ~TeacherWorker();
  TeacherWorker(const TeacherWorker&) = delete;
  TeacherWorker& operator=(const TeacherWorker&) = delete;

  // `done` runs on the server's thread. False, without calling it, when too many asks wait.
  bool ask(TeacherAsk what, std::string student, std::vector<LiveSession> sessions,
           std::function<void(TeacherReply)> done);

 private:
  void run();
  TeacherReply answer(TeacherAsk what, const std::string& student, const std::vector<LiveSession>& sessions);

  boost::asio::io_context& main_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  struct Data;
  std::unique_ptr<Data> data_;  // the worker's alone
  std::thread thread_;
};

// The files a process holds open, as (device, inode); empty when it cannot be looked at.
std::vector<std::pair<dev_t, ino_t>> open_files_of(pid_t pid);

// The JSON of who is working now: this server's sessions, each matched to its student by the
// lock file its menu holds open (`open_files`, one list a session; at the name prompt it holds
// none), then every other student whose lock is held (a terminal, or another server on a
// shared folder). `now`: for how long a terminal's topic has lasted.
std::string working_now_json(const std::vector<LiveSession>& sessions,
                             const std::vector<std::vector<std::pair<dev_t, ino_t>>>& open_files,
                             const std::vector<TeacherData::AtWork>& at_work, std::time_t now);

}  // namespace web
