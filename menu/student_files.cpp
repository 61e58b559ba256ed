#include "menu/student_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/student_name.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "algebra-tutor-state 1";

std::string progress_fields(const TopicProgress& p) {
  std::ostringstream out;
  out << status_word(p.status) << ' ' << p.level << ' ' << p.set_number << ' ' << p.best_level << ' ' << p.problems
      << ' ' << p.sessions << ' ' << static_cast<long long>(p.last_session);
  return out.str();
}

bool read_progress(std::istringstream& in, TopicProgress* p) {
  std::string status;
  long long last = 0;
  if (!(in >> status >> p->level >> p->set_number >> p->best_level >> p->problems >> p->sessions >> last)) return false;
  auto s = status_from_word(status);
  if (!s || p->level < 1 || p->level > 3 || p->set_number < 1 || p->set_number > 32767) return false;
  p->status = *s;
  p->last_session = static_cast<std::time_t>(last);
  return true;
}

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string failure(const std::string& what, int error) { return what + ": " + std::strerror(error); }

}  // namespace

std::string data_folder(const std::string& from_command_line) {
  if (!from_command_line.empty()) return from_command_line;
  if (const char* v = std::getenv("ALGEBRA_TUTOR_DATA"); v && *v) return v;
  if (const char* v = std::getenv("XDG_DATA_HOME"); v && *v && v[0] == '/') return std::string(v) + "/algebra-tutor";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/algebra-tutor";
}

std::string students_folder(const std::string& data) { return (fs::path(data) / "students").string(); }

std::optional<std::string> name_problem(const std::string& name) {
  std::string why;
  if (!screen_name(name, &why)) return why;
  // The name is a folder of its own under students/: nothing that climbs out or hides.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return std::string("the student's name must not hold \"/\" or \"\\\"");
  if (name[0] == '.') return std::string("the student's name must not start with \".\"");
  return std::nullopt;
}

TopicProgress StudentState::of(const std::string& program) const {
  auto it = topics.find(program);
  return it == topics.end() ? TopicProgress{} : it->second;
}

StudentState read_state(const std::string& folder) {
  StudentState state;
  std::ifstream in(fs::path(folder) / kStateFile);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return state;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind, program;
    fields >> kind;
    if (kind == "topic") {
      TopicProgress p;
      if (fields >> program && find_topic(program) && read_progress(fields, &p)) state.topics[program] = p;
    } else if (kind == "session") {
      SessionEntry e;
      long long when = 0;
      int saved = 0;
      if (fields >> when >> e.program >> e.start_level >> e.start_set >> saved && find_topic(e.program) &&
          read_progress(fields, &e.after)) {
        e.when = static_cast<std::time_t>(when);
        e.saved = saved != 0;
        state.history.push_back(e);
      }
    } else if (kind == "pending") {
      fields >> state.pending_program >> state.pending_record_size;
      if (!find_topic(state.pending_program)) state.pending_program.clear();
    }
  }
  return state;
}

std::optional<std::string> write_state(const std::string& folder, const StudentState& state) {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const auto& [program, p] : state.topics) out << "topic " << program << ' ' << progress_fields(p) << '\n';
  for (const SessionEntry& e : state.history)
    out << "session " << static_cast<long long>(e.when) << ' ' << e.program << ' ' << e.start_level << ' '
        << e.start_set << ' ' << (e.saved ? 1 : 0) << ' ' << progress_fields(e.after) << '\n';
  if (!state.pending_program.empty()) out << "pending " << state.pending_program << ' ' << state.pending_record_size << '\n';

  const std::string target = (fs::path(folder) / kStateFile).string();
  const std::string temp = target + ".new." + std::to_string(::getpid());
  ::unlink(temp.c_str());  // left by a menu that was killed while saving
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return failure(target, errno);
  bool ok = write_all(fd, out.str()) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    return failure(target, error);
  }
  // The rename itself must survive a power cut too.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

std::optional<std::string> prepare_student_folder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return folder + ": " + ec.message();
  const std::string disk = (fs::path(folder) / "disk.id").string();
  std::optional<std::string> held = read_small_file(disk);
  if (held && std::atoi(held->c_str()) == 1) return std::nullopt;
  std::ofstream out(disk, std::ios::trunc);
  out << "1\n";
  out.close();
  if (!out) return disk + ": cannot be written";
  return std::nullopt;
}

StudentLock::StudentLock(const std::string& folder) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

StudentLock::~StudentLock() {
  if (fd_ >= 0) ::close(fd_);
}

long file_size(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

std::optional<std::string> read_small_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

std::vector<std::string> record_lines_from(const std::string& folder, long from) {
  const std::string path = (fs::path(folder) / "record").string();
  std::ifstream in(path, std::ios::binary);
  if (from > file_size(path)) from = 0;  // replaced meanwhile: its lines are all new to us
  in.seekg(from);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
