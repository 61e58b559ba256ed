#include "menu/class_folder.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "menu/names.h"
#include "menu/student_files.h"
#include "shell/arith.h"
#include "shell/records.h"

namespace {

using fs_path = std::filesystem::path;

constexpr mode_t kStudentsMode = 03770;  // group-owned, setgid (the group passes on), sticky
constexpr mode_t kClassDirMode = 02750;  // the teacher's; the group may look in

std::string trimmed(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  size_t start = line.find_first_not_of(" \t");
  return start == std::string::npos ? "" : line.substr(start);
}

std::vector<std::string> file_lines(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(trimmed(line));
  return lines;
}

// A missing personal data folder, made for the user alone (the levels above as mkdir -p makes them).
bool make_personal_folder(const std::string& data, std::string* error) {
  std::error_code ec;
  std::filesystem::path path(data);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec || (::mkdir(data.c_str(), 0700) != 0 && errno != EEXIST)) {
    *error = data + ": " + (ec ? ec.message() : std::strerror(errno));
    return false;
  }
  return true;
}

std::string mode_text(mode_t m) {
  std::string s = "rwxrwxrwx";
  for (int i = 0; i < 9; ++i)
    if (!(m & (0400 >> i))) s[i] = '-';
  if (m & S_ISGID) s[5] = (m & 0010) ? 's' : 'S';
  if (m & S_ISVTX) s[8] = (m & 0001) ? 't' : 'T';
  return s;
}

}  // namespace

std::optional<ClassFolder> ClassFolder::open(const std::string& data, bool create, std::string* error) {
  std::optional<platform::Folder> top = platform::Folder::open(data, error);
  struct stat seen {};
  if (!top && create && ::stat(data.c_str(), &seen) != 0 && errno == ENOENT) {
    if (!make_personal_folder(data, error)) return std::nullopt;
    top = platform::Folder::open(data, error);
  }
  if (!top) return std::nullopt;

  bool login = false;
  platform::FileRead settings = top->read(kClassFile, 64 << 10);
  if (settings.status == platform::FileRead::Status::refused) {
    *error = settings.error;
    return std::nullopt;
  }
  if (settings.ok()) {
    std::vector<std::string> lines = file_lines(settings.text);
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (i == 0 ? l == kClassHeader : l.empty() || l[0] == '#' || l == "names typed") continue;
      if (i > 0 && l == "names login") {
        login = true;
        continue;
      }
      *error = format("%s: line %d is not understood (\"%s\"); tutor init writes this file",
                      top->shown(kClassFile).c_str(), static_cast<int>(i + 1), l.substr(0, 40).c_str());
      return std::nullopt;
    }
  }

  std::optional<std::vector<std::string>> list;
  platform::FileRead names = top->read(kClassList, 1 << 20);
  if (names.status == platform::FileRead::Status::refused) {
    *error = names.error;
    return std::nullopt;
  }
  if (names.ok()) {
    list.emplace();
    std::vector<std::string> lines = file_lines(names.text);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty() || lines[i][0] == '#') continue;
      if (auto why = name_problem(lines[i])) {
        *error = format("%s: line %d: %s", top->shown(kClassList).c_str(), static_cast<int>(i + 1), why->c_str());
        return std::nullopt;
      }
      list->push_back(lines[i]);
    }
  }

  bool missing = false;
  std::optional<platform::Folder> students = top->open_folder("students", error, &missing);
  if (!students && missing && create && !settings.ok()) {
    if (!top->make_folder("students", 0700, error)) return std::nullopt;
    students = top->open_folder("students", error);
  } else if (!students && missing && settings.ok()) {
    *error += " (run tutor init again to make it)";
  }
  if (!students) return std::nullopt;
  ClassFolder c(data, std::move(*students));
  c.login_names_ = login;
  c.class_list_ = std::move(list);
  return c;
}

std::optional<std::vector<std::string>> ClassFolder::student_names(std::string* error) const {
  std::optional<std::vector<std::string>> all = students_.names(error);
  if (!all) return all;
  std::vector<std::string> out;
  for (const std::string& n : *all) {
    std::optional<struct stat> st = students_.entry(n);
    if (st && (S_ISDIR(st->st_mode) || S_ISLNK(st->st_mode)) && !name_problem(n)) out.push_back(n);
  }
  sort_names(out);
  return out;
}

std::string ClassFolder::spelling(const std::string& name) const {
  const std::string folded = folded_case(name);
  std::string ignored;
  if (auto names = student_names(&ignored))
    for (const std::string& n : *names)
      if (folded_case(n) == folded) return n;
  if (class_list_)
    for (const std::string& n : *class_list_)
      if (folded_case(n) == folded) return n;
  return name;
}

std::optional<std::string> ClassFolder::refusal(const std::string& name) const {
  if (auto why = name_problem(name)) return why;
  if (class_list_) {
    const std::string folded = folded_case(name);
    for (const std::string& n : *class_list_)
      if (folded_case(n) == folded) return std::nullopt;
    return "\"" + name + "\" is not on the class list; type your name as your teacher wrote it";
  }
  return std::nullopt;
}

std::optional<StudentFolder> open_student(const ClassFolder& c, const std::string& typed, std::string* error) {
  if (auto why = c.refusal(typed)) {
    *error = "That name cannot be used: " + *why;
    return std::nullopt;
  }
  const std::string name = c.spelling(typed);
  bool missing = false;
  std::optional<platform::Folder> folder = c.students().open_folder(name, error, &missing);
  if (!folder && missing) {
    // The group may read what the students' folder lets it; nobody else may change anything.
    const mode_t mode = 0700 | (c.students().info().st_mode & 0050);
    if (!c.students().make_folder(name, mode, error)) return std::nullopt;
    folder = c.students().open_folder(name, error);
  }
  if (!folder) {
    *error = "Cannot use your folder: " + *error;
    return std::nullopt;
  }
  if (folder->info().st_uid != ::geteuid()) {
    *error = "That name cannot be used: the name \"" + name +
             "\" is taken by another account; type your own name, or ask your teacher";
    return std::nullopt;
  }
  for (const char* file : {"disk.id", "rec", "record", kStateFile}) {
    if (auto why = folder->not_plain(file)) {
      *error = "Cannot use your folder: " + folder->shown(file) + " " + *why + "; ask your teacher to remove it";
      return std::nullopt;
    }
  }
  platform::FileRead disk = folder->read("disk.id", 255, true);
  std::string text = disk.text;
  size_t at = text.find_first_not_of(" \t\r\n+");
  bool one = disk.ok() && at != std::string::npos && text[at] == '1' &&
             (at + 1 == text.size() || !std::isdigit(static_cast<unsigned char>(text[at + 1])));
  if (!one) {
    if (auto e = folder->replace("disk.id", "1\n")) {
      *error = "Cannot use your folder: " + *e;
      return std::nullopt;
    }
  }
  return StudentFolder{name, std::move(*folder)};
}

std::optional<std::string> init_class_folder(const std::string& dir, const std::string& group, bool login_names,
                                             std::string* error) {
  auto fail = [&](const std::string& what) {
    *error = what + ": " + std::strerror(errno);
    return std::nullopt;
  };
  gid_t gid = static_cast<gid_t>(-1);
  if (!group.empty()) {
    struct group* g = ::getgrnam(group.c_str());
    if (g) {
      gid = g->gr_gid;
    } else if (group.find_first_not_of("0123456789") == std::string::npos && group.size() < 10) {
      gid = static_cast<gid_t>(std::stoul(group));  // a group id with no name here (a directory service's)
    } else {
      *error = "there is no group \"" + group + "\" (make it first, e.g. groupadd " + group + ")";
      return std::nullopt;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    *error = dir + ": " + ec.message();
    return std::nullopt;
  }
  int top = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (top < 0) return fail(dir);
  struct stat st {};
  if (::fstat(top, &st) != 0 || (gid != static_cast<gid_t>(-1) && ::fchown(top, static_cast<uid_t>(-1), gid) != 0) ||
      ::fchmod(top, kClassDirMode) != 0) {
    int e = errno;
    ::close(top);
    errno = e;
    return fail(dir);
  }
  if (gid == static_cast<gid_t>(-1)) gid = st.st_gid;
  if (::mkdirat(top, "students", 0700) != 0 && errno != EEXIST) {
    ::close(top);
    return fail(dir + "/students");
  }
  int students = ::openat(top, "students", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  bool ok = students >= 0 && ::fchown(students, static_cast<uid_t>(-1), gid) == 0 && ::fchmod(students, kStudentsMode) == 0;
  int e = errno;
  if (students >= 0) ::close(students);
  ::close(top);
  errno = e;
  if (!ok) return fail(dir + "/students");

  std::string folder_error;
  std::optional<platform::Folder> folder = platform::Folder::open(dir, &folder_error);
  if (!folder) {
    *error = folder_error;
    return std::nullopt;
  }
  const std::string settings = std::string(kClassHeader) + "\n" + (login_names ? "names login\n" : "names typed\n");
  if (auto e2 = folder->replace(kClassFile, settings)) {
    *error = *e2;
    return std::nullopt;
  }
  struct group* g = ::getgrgid(gid);
  const std::string gname = g ? g->gr_name : std::to_string(gid);
  std::ostringstream out;
  out << "Prepared the class folder " << dir << " for the group \"" << gname << "\":\n"
      << "  " << mode_text(kClassDirMode) << "  " << dir << "  (yours; the group may look in)\n"
      << "  " << mode_text(kStudentsMode) << "  " << dir << "/students  (each student makes a folder here that the\n"
      << "               group may read and nobody else may change, remove or rename)\n"
      << "  " << mode_text(0640) << "  " << dir << "/" << kClassFile << "  ("
      << (login_names ? "students are named by their login names" : "students type their names") << ")\n"
      << "\nNext:\n"
      << "  1. Put every student, and yourself, in the group:  usermod -a -G " << gname << " LOGIN\n"
      << "     (someone logged in meanwhile must log in again to be in it).\n"
      << "  2. Point the students' tutor at the folder, e.g. in /etc/profile.d/algebra-tutor.sh:\n"
      << "       export ALGEBRA_TUTOR_DATA=" << dir << "\n"
      << "  3. If you like, list the class in " << dir << "/" << kClassList
      << ", one name a line:\n     then only those names are accepted, and the report lists everyone on it.\n"
      << "  4. See how the class is doing:  tutor report --data " << dir << "\n";
  // The students must be able to pass through every folder above it.
  std::error_code abs_ec;
  for (fs_path p = std::filesystem::absolute(dir, abs_ec).parent_path(); !abs_ec && !p.empty();
       p = p.parent_path()) {
    struct stat above {};
    if (::stat(p.c_str(), &above) == 0 && !(above.st_mode & 0001) && !((above.st_mode & 0010) && above.st_gid == gid))
      out << "\nNote: " << p.string() << " (" << mode_text(above.st_mode) << ") does not let the students pass: they\n"
          << "cannot reach the class folder until it does (e.g. chmod o+x " << p.string() << ").\n";
    if (p == p.root_path()) break;
  }
  return out.str();
}

std::optional<std::string> existing_student(const ClassFolder& c, const std::string& name, std::string* error) {
  if (auto why = name_problem(name)) {
    *error = *why;
    return std::nullopt;
  }
  const std::string spelt = c.spelling(name);
  std::optional<struct stat> st = c.students().entry(spelt);
  if (!st || !S_ISDIR(st->st_mode)) {
    *error = "there is no student \"" + name + "\" in " + c.data();
    return std::nullopt;
  }
  return spelt;
}

std::optional<std::string> remove_student(const ClassFolder& c, const std::string& name, std::time_t now,
                                          std::string* error) {
  std::optional<std::string> spelt = existing_student(c, name, error);
  if (!spelt) return std::nullopt;
  char stamp[32];
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string aside = std::string(".removed-") + stamp + "-" + *spelt;
  if (auto e = c.students().rename_entry(*spelt, aside)) {
    *error = *e;
    return std::nullopt;
  }
  return aside;
}

bool rename_student(const ClassFolder& c, const std::string& from, const std::string& to, std::string* error) {
  std::optional<std::string> spelt = existing_student(c, from, error);
  if (!spelt) return false;
  if (auto why = c.refusal(to)) {
    *error = *why;
    return false;
  }
  const std::string taken = c.spelling(to);
  if (folded_case(taken) != folded_case(*spelt) && c.students().entry(taken)) {
    *error = "there is a student \"" + taken + "\" already";
    return false;
  }
  if (*spelt == to) return true;
  if (folded_case(*spelt) == folded_case(to)) {
    // Only the case changes: by way of a name of its own, as no other folder may be replaced.
    const std::string between = ".renaming-" + std::to_string(::getpid());
    if (auto e = c.students().rename_entry(*spelt, between)) return *error = *e, false;
    if (auto e = c.students().rename_entry(between, to)) {
      c.students().rename_entry(between, *spelt);
      return *error = *e, false;
    }
    return true;
  }
  if (auto e = c.students().rename_entry(*spelt, to)) return *error = *e, false;
  return true;
}
