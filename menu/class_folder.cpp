/*
 * Opens, prepares and maintains the folder that holds one subfolder per student. ClassFolder::open
 * reads the settings and the optional class list and keeps the "students" folder open; the
 * lookups, open_student and the teacher's rename and remove all work through that open folder.
 * Names are matched whatever their case, but ownership decides who may use a folder. Renaming and
 * removing first settle the exact spelling, then take the student's lock, then rename the entry.
 * Failures come back as an empty result with the reason in *error.
 */
#include "menu/class_folder.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "menu/names.h"
#include "menu/student_files.h"
#include "menu/text_file.h"
#include "shell/arith.h"
#include "shell/records.h"

namespace {

using fs_path = std::filesystem::path;

constexpr mode_t kStudentsMode = 03770;  // group-owned, setgid (the group passes on), sticky
constexpr mode_t kClassDirMode = 02750;  // the teacher's; the group may look in

// "Ann, ANN" for a message.
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + printable(n);
  return out;
}

// A missing personal data folder, made for the user alone (the levels above as mkdir -p makes them).
bool make_personal_folder(const std::string& data, std::string* error) {
  std::error_code ec;
  std::filesystem::path path(data);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // A folder that appeared in the meantime (EEXIST) is accepted; the caller opens it afterwards
  // and finds out there whether it can be used.
  if (ec || (::mkdir(data.c_str(), 0700) != 0 && errno != EEXIST)) {
    *error = data + ": " + (ec ? ec.message() : std::strerror(errno));
    return false;
  }
  return true;
}

// The nine permission bits as ls shows them, with setgid and sticky laid over the execute places.
// 03770 gives "rwxrws--T": the capital T because others have no execute bit.
std::string mode_text(mode_t m) {
  std::string s = "rwxrwxrwx";
  for (int i = 0; i < 9; ++i)
    if (!(m & (0400 >> i))) s[i] = '-';
  if (m & S_ISGID) s[5] = (m & 0010) ? 's' : 'S';
  if (m & S_ISVTX) s[8] = (m & 0001) ? 't' : 'T';
  return s;
}

// Student folders that one account holds for several students, or that are the account's
// preparing the class: what a tutor used by one account leaves. Each student is refused a
// folder of another account, so the teacher is told how to hand them over.
std::string shared_folders_note(const platform::Folder& top, const std::string& dir, const std::string& group) {
  // The note is only advice, so errors here are dropped and the result is an empty string.
  std::string ignored;
  std::optional<platform::Folder> students = top.open_folder("students", &ignored);
  std::optional<std::vector<std::string>> names = students ? students->names(&ignored) : std::nullopt;
  if (!names) return "";
  std::map<uid_t, std::vector<std::string>> by_owner;
  for (const std::string& n : *names)
    if (std::optional<struct stat> st = students->entry(n); n[0] != '.' && st && S_ISDIR(st->st_mode))
      by_owner[st->st_uid].push_back(n);
  std::string out;
  for (auto& [owner, folders] : by_owner) {
    // One folder owned by another account is the normal case and is passed over. Two or more of
    // one owner are reported, and so is even a single one of the account running this.
    if (folders.size() < 2 && owner != ::geteuid()) continue;
    sort_names(folders);
    std::vector<std::string> first(folders.begin(), folders.begin() + static_cast<long>(std::min<size_t>(folders.size(), 12)));
    out += "\nNote: the account \"" + printable(account_name(owner)) + "\" owns " + std::to_string(folders.size()) +
           " students' folders here: " + listed(first) + (folders.size() > first.size() ? ", ..." : "") + ".\n";
  }
  if (out.empty()) return "";
  const std::string path = printable(dir) + "/students/NAME";
  return out + "Each student is refused a folder that another account owns: give each folder to its\n"
               "student's account (as root), or move aside one nobody uses (tutor remove NAME --data " +
         printable(dir) + "):\n"
               "  chown -R LOGIN:" + group + " " + path + "\n"
               "  chmod -R u+rwX,g+rX,g-w,o-rwx " + path + " && chmod g+s " + path + "\n";
}

}  // namespace

// The name is copied out at once, because getpwuid returns storage that a later call may
// overwrite. An account without an entry is shown by its number.
std::string account_name(uid_t uid) {
  struct passwd* pw = ::getpwuid(uid);
  return pw ? pw->pw_name : std::to_string(uid);
}

// The settings and the class list are read before "students" is opened, since whether a missing
// "students" may be made depends on there being a settings file. With create false nothing on disk
// is changed.
std::optional<ClassFolder> ClassFolder::open(const std::string& data, bool create, std::string* error) {
  std::optional<platform::Folder> top = platform::Folder::open(data, error);
  struct stat seen {};
  // Only a path that does not exist is made. A folder that is there but cannot be opened keeps its
  // first error.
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
    std::vector<std::string> lines = text_file_lines(settings.text);
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      // The first line must be the header exactly; after it, blank lines, # lines and "names
      // typed", the default, change nothing. Any other line except "names login" stops the
      // opening, so that a misspelt setting is not quietly taken for the default.
      if (i == 0 ? l == kClassHeader : l.empty() || l[0] == '#' || l == "names typed") continue;
      if (i > 0 && l == "names login") {
        login = true;
        continue;
      }
      *error = format("%s: line %d is not understood (\"%s\"): the teacher corrects it, or runs tutor init again",
                      top->shown(kClassFile).c_str(), static_cast<int>(i + 1), printable(l.substr(0, 40)).c_str());
      return std::nullopt;
    }
  }

  std::optional<std::vector<std::string>> list;
  std::vector<std::string> list_problems;
  platform::FileRead names = top->read(kClassList, 1 << 20);
  if (names.status == platform::FileRead::Status::refused) {
    *error = names.error;
    return std::nullopt;
  }
  if (names.ok()) {
    // The list exists from here on even if no name follows. An empty list therefore admits nobody,
    // while no list file at all admits every well-formed name.
    list.emplace();
    std::vector<std::string> lines = text_file_lines(names.text);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty() || lines[i][0] == '#') continue;
      // A bad line does not stop the class from opening: it is kept as a problem to report, and
      // the other names stay valid.
      if (auto why = name_problem(lines[i]))
        list_problems.push_back(format("%s: line %d is no student's name (%s): correct it, or start it with # to "
                                       "leave it out",
                                       top->shown(kClassList).c_str(), static_cast<int>(i + 1), why->c_str()));
      else
        list->push_back(lines[i]);
    }
  }

  bool missing = false;
  std::optional<platform::Folder> students = top->open_folder("students", error, &missing);
  // Only a folder without a settings file, that is a personal one, gets its "students" made here,
  // for the user alone. A prepared class needs the group and mode that init_class_folder gives, so
  // there the error points to tutor init.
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
  c.class_list_problems_ = std::move(list_problems);
  return c;
}

// Names that start with a dot are left out, which hides the folders remove_student has set aside
// and the passing name rename_student uses.
std::optional<std::vector<std::string>> ClassFolder::entries(std::string* error) const {
  std::optional<std::vector<std::string>> all = students_.names(error);
  if (!all) return all;
  std::vector<std::string> out;
  for (const std::string& n : *all)
    if (n[0] != '.') out.push_back(n);
  sort_names(out);
  return out;
}

// Links are listed along with folders, so a link occupies its name like a student's folder does.
// Plain files and names that break the rules are left out.
std::optional<std::vector<std::string>> ClassFolder::student_names(std::string* error) const {
  std::optional<std::vector<std::string>> all = entries(error);
  if (!all) return all;
  std::vector<std::string> out;
  for (const std::string& n : *all) {
    std::optional<struct stat> st = students_.entry(n);
    if (st && (S_ISDIR(st->st_mode) || S_ISLNK(st->st_mode)) && !name_problem(n)) out.push_back(n);
  }
  return out;
}

// The exact spelling comes first if it exists, and the callers rely on that when they take the
// first match. A folder that cannot be listed gives no matches.
std::vector<std::string> ClassFolder::case_matches(const std::string& name) const {
  const std::string folded = folded_case(name);
  std::vector<std::string> exact, others;
  std::string ignored;
  if (auto names = student_names(&ignored))
    for (const std::string& n : *names)
      if (folded_case(n) == folded) (n == name ? exact : others).push_back(n);
  // The other spellings are sorted, so the same folders give the same choice whatever order the
  // directory lists them in.
  std::sort(others.begin(), others.end());
  exact.insert(exact.end(), others.begin(), others.end());
  return exact;
}

// The class list's own spelling of a name; of two lines that differ only in case, the earlier
// wins. Empty means either no list or not on it, so callers that must tell these apart check for
// the list themselves.
std::optional<std::string> ClassFolder::listed_spelling(const std::string& name) const {
  if (class_list_) {
    const std::string folded = folded_case(name);
    for (const std::string& n : *class_list_)
      if (folded_case(n) == folded) return n;
  }
  return std::nullopt;
}

// The rules for names come first, so a malformed name gets that reason even when the class has a
// list.
std::optional<std::string> ClassFolder::refusal(const std::string& name) const {
  if (auto why = name_problem(name)) return why;
  if (class_list_ && !listed_spelling(name)) return "\"" + name + "\" is not on the class list";
  return std::nullopt;
}

namespace {

// The folder a typed name means: an existing one whatever the case, the caller's own first.
std::optional<std::string> typed_folder_name(const ClassFolder& c, const std::string& typed, std::string* error) {
  std::vector<std::string> matches = c.case_matches(typed);
  // With no folder yet, the list decides the spelling of the new one: "ann" becomes "Ann" if the
  // list says "Ann". Without a list the name stays as typed.
  if (matches.empty()) return c.listed_spelling(typed).value_or(typed);
  std::vector<std::string> mine;
  for (const std::string& m : matches)
    if (std::optional<struct stat> st = c.students().entry(m); st && st->st_uid == ::geteuid()) mine.push_back(m);
  if (mine.empty()) return matches[0];  // refused below: taken by another account
  // The matches keep their order, so the exact spelling, if the caller owns it, is mine[0]. If
  // "Ann" and "ANN" are both the caller's, typing "Ann" works, while "ann" is ambiguous and is
  // refused.
  if (mine.size() == 1 || mine[0] == typed) return mine[0];
  *error = "That name cannot be used: you have several folders of that name (" + listed(mine) +
           "); type your name exactly as one of them is spelt, or ask your teacher";
  return std::nullopt;
}

// A login name cannot be retyped, so that message sends the student to the teacher. For a typed
// name the hint about the teacher's spelling is added only when the name is well formed and there
// is a list, as then the list is what refused it.
std::string refusal_for(const ClassFolder& c, const std::string& name, NameFrom from, const std::string& why) {
  if (from == NameFrom::login)
    return "your login name \"" + printable(name) + "\" cannot be a student's name here: " + why + "; ask your teacher";
  std::string out = "That name cannot be used: " + why;
  if (c.class_list() && !name_problem(name))
    out += c.class_list_problems().empty() ? "; type your name as your teacher wrote it"
                                           : "; type your name as your teacher wrote it, or ask your teacher";
  return out;
}

}  // namespace

// Checks the name, settles its spelling, opens or makes the folder, then checks the owner and the
// files in it before anything is written there. A login name skips the search for other spellings
// and is used exactly as given.
std::optional<StudentFolder> open_student(const ClassFolder& c, const std::string& given, NameFrom from,
                                          std::string* error) {
  if (auto why = c.refusal(given)) {
    *error = refusal_for(c, given, from, *why);
    return std::nullopt;
  }
  std::string name = given;
  if (from == NameFrom::typed) {
    std::optional<std::string> found = typed_folder_name(c, given, error);
    if (!found) return std::nullopt;
    name = *found;
  }
  bool missing = false;
  std::optional<platform::Folder> folder = c.students().open_folder(name, error, &missing);
  if (!folder && missing) {
    // The group may read what the students' folder lets it; nobody else may change anything.
    const mode_t mode = 0700 | (c.students().info().st_mode & 0050);
    if (!c.students().make_folder(name, mode, error)) return std::nullopt;
    // The folder is opened again after it is made, so the owner check below looks at what is
    // really there, even if another process was quicker to make it.
    folder = c.students().open_folder(name, error);
  }
  if (!folder) {
    *error = "Cannot use your folder: " + *error;
    return std::nullopt;
  }
  const uid_t owner = folder->info().st_uid;
  // This is what keeps students apart when names are typed: whoever made the folder first owns the
  // name, and another account is turned away before it reads or writes anything inside.
  if (owner != ::geteuid()) {
    *error = from == NameFrom::login
                 ? "your folder " + folder->path() + " belongs to the account \"" + account_name(owner) +
                       "\", not to yours (\"" + account_name(::geteuid()) + "\"); ask your teacher"
                 : "That name cannot be used: the name \"" + name +
                       "\" is taken by another account; type your own name, or ask your teacher";
    return std::nullopt;
  }
  // The names the tutor works with are checked before disk.id is read or replaced, so that a link
  // or a folder in the place of one of them stops the student here with a clear message.
  for (const char* file : {"disk.id", "rec", "record", kStateFile, kLockFile}) {
    if (auto why = folder->not_plain(file)) {
      *error = "Cannot use your folder: " + folder->shown(file) + " " + *why + "; ask your teacher to remove it";
      return std::nullopt;
    }
  }
  platform::FileRead disk = folder->read("disk.id", 255, true);
  std::string text = disk.text;
  size_t at = text.find_first_not_of(" \t\r\n+");
  // The number must be exactly 1 after any blanks and plus signs: "1", "+1" and " 1 x" pass, while
  // "12", an empty file or a missing one do not and are replaced by "1".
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

// Compares what the name leads to now with the folder that is held open. It is false once the
// folder was renamed, set aside or replaced by another of the same name, although the open
// descriptor still works.
bool still_in_place(const ClassFolder& c, const StudentFolder& student) {
  std::optional<struct stat> now = c.students().entry(student.name);
  struct stat held = student.folder.info();
  return now && now->st_ino == held.st_ino && now->st_dev == held.st_dev;
}

// Can be run again on a prepared folder: existing folders are kept, their group and modes set
// anew, and the settings file is written afresh. The result is the text to show the teacher.
std::optional<std::string> init_class_folder(const std::string& dir, const std::string& group, bool login_names,
                                             std::string* error) {
  // Reads errno, so it must be called before another system call can change it.
  auto fail = [&](const std::string& what) {
    *error = what + ": " + std::strerror(errno);
    return std::nullopt;
  };
  // For fchown, -1 means leave the group as it is. Without a group argument that holds for the top
  // folder, and its present group is then used for "students" too.
  gid_t gid = static_cast<gid_t>(-1);
  if (!group.empty()) {
    struct group* g = ::getgrnam(group.c_str());
    if (g) {
      gid = g->gr_gid;
    } else if (group.find_first_not_of("0123456789") == std::string::npos && group.size() < 10) {
      // At most nine digits get here, so the value is no more than 999999999 and fits both the
      // conversion and a 32-bit id.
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
  // The changes below go through this descriptor, so they all land on the same folder even if the
  // path is renamed meanwhile.
  int top = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (top < 0) return fail(dir);
  struct stat st {};
  // The group is set before the mode, so the setgid bit never passes on the old group once it is
  // in place.
  if (::fstat(top, &st) != 0 || (gid != static_cast<gid_t>(-1) && ::fchown(top, static_cast<uid_t>(-1), gid) != 0) ||
      ::fchmod(top, kClassDirMode) != 0) {
    // Closing the descriptor may change errno, so the cause is put aside and restored for the
    // message.
    int e = errno;
    ::close(top);
    errno = e;
    return fail(dir);
  }
  if (gid == static_cast<gid_t>(-1)) gid = st.st_gid;
  // Made for the owner alone at first, so that nobody else gets in before the group and final mode
  // are set below. An existing folder is fine, which is what allows a second run.
  if (::mkdirat(top, "students", 0700) != 0 && errno != EEXIST) {
    ::close(top);
    return fail(dir + "/students");
  }
  // O_NOFOLLOW makes a link named "students" fail here, instead of changing the group and mode of
  // whatever it points to.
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
  // The settings file is written only after both folders have their modes, so a failed run does
  // not leave a new class file behind. The class list is not touched.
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
  out << shared_folders_note(*folder, dir, gname);
  // The students must be able to pass through every folder above it.
  std::error_code abs_ec;
  // For /srv/school/class this looks at /srv/school, /srv and /. A folder passes if others may
  // enter it, or if the class group owns it and may enter. The break at the root is needed because
  // the root's parent is the root itself, and the loop would not end.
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

// An exact name wins over other spellings, so with "ann" and "Ann" both present the teacher can
// still reach each one. A spelling that fits no entry exactly is accepted only if it leads to a
// single student.
std::optional<std::string> existing_student(const ClassFolder& c, const std::string& name, std::string* error) {
  if (name.empty()) {
    *error = "the student's name is empty";
    return std::nullopt;
  }
  // Any entry of that exact name (a folder whose name breaks the rules too, so that it can be
  // renamed or moved aside), but nothing hidden or elsewhere.
  if (name[0] != '.' && name.find('/') == std::string::npos && c.students().entry(name)) return name;
  std::vector<std::string> matches = c.case_matches(name);
  if (matches.size() == 1) return matches[0];
  if (matches.empty())
    *error = "there is no student \"" + printable(name) + "\" in " + printable(c.data());
  else
    *error = "there are several students \"" + printable(name) + "\" whatever the case (" + listed(matches) +
             "): give the name exactly as it is spelt";
  return std::nullopt;
}

// The caller must keep the returned lock until its rename is done, as the lock is what keeps a
// session from starting in the folder. Null means do not go on.
std::unique_ptr<StudentLock> lock_student(const ClassFolder& c, const std::string& folder_name, std::string* error) {
  std::optional<platform::Folder> folder = c.students().open_folder(folder_name, error);
  if (!folder) {
    // Not the student's folder (a link, a file): nothing of a student can be at work in it.
    std::optional<struct stat> st = c.students().entry(folder_name);
    if (st && !S_ISDIR(st->st_mode)) return StudentLock::unneeded();
    *error = "cannot make sure that nobody is using it (" + *error + "); run it as root";
    return nullptr;
  }
  std::unique_ptr<StudentLock> lock = StudentLock::for_teacher(*folder);
  // Asked before held(), because a student at work only calls for waiting, while any other failure
  // needs an account with more rights.
  if (lock->status() == StudentLock::Status::in_use) {
    *error = "\"" + printable(folder_name) + "\" is using the tutor right now; try again when that turn is over";
    return nullptr;
  }
  if (!lock->held()) {
    *error = "cannot make sure that \"" + printable(folder_name) + "\" is not using the tutor (" + lock->error() +
             "); run it as root, or as the account that prepared the class";
    return nullptr;
  }
  return lock;
}

// Says why a student cannot get the new name, or nothing if it is free. rename_student calls it
// with the spelling found on disk, which lets a student's own folder be told from others.
std::optional<std::string> rename_problem(const ClassFolder& c, const std::string& from, const std::string& to) {
  if (auto why = name_problem(to)) return why;
  if (c.class_list() && !c.listed_spelling(to))
    return "\"" + to + "\" is not on the class list (" + c.data() + "/" + kClassList + "): add the name there first";
  // The folder being renamed may match itself, which is what allows "ann" to become "Ann".
  for (const std::string& m : c.case_matches(to))
    if (m != from) return "there is a student \"" + m + "\" already";
  // case_matches sees students only, so this also catches a plain file or another entry that
  // already has the exact name.
  if (c.students().entry(to) && to != from) return "there is a student \"" + to + "\" already";
  return std::nullopt;
}

// Nothing is deleted: the folder is renamed within "students", and its new name is returned so
// that the teacher can be told where it went.
std::optional<std::string> remove_student(const ClassFolder& c, const std::string& name, std::time_t now,
                                          std::string* error) {
  std::optional<std::string> spelt = existing_student(c, name, error);
  if (!spelt) return std::nullopt;
  std::unique_ptr<StudentLock> lock = lock_student(c, *spelt, error);
  if (!lock) return std::nullopt;
  // The leading dot takes the folder out of the listings, and the time stamp tells apart removals
  // of the same name at different times.
  const std::string aside = std::string(".removed-") + file_time_stamp(now) + "-" + *spelt;
  if (auto e = c.students().rename_entry(*spelt, aside)) {
    *error = *e;
    return std::nullopt;
  }
  return aside;
}

// The new name is judged before the lock is asked for, so an unusable name is reported even while
// the student is at work. Asking for the spelling the folder already has succeeds without a lock
// or any change.
bool rename_student(const ClassFolder& c, const std::string& from, const std::string& to, std::string* error) {
  std::optional<std::string> spelt = existing_student(c, from, error);
  if (!spelt) return false;
  if (auto why = rename_problem(c, *spelt, to)) {
    *error = *why;
    return false;
  }
  if (*spelt == to) return true;
  std::unique_ptr<StudentLock> lock = lock_student(c, *spelt, error);
  if (!lock) return false;
  if (folded_case(*spelt) == folded_case(to)) {
    // Only the case changes: by way of a name of its own, as no other folder may be replaced.
    const std::string between = ".renaming-" + std::to_string(::getpid());
    if (auto e = c.students().rename_entry(*spelt, between)) return *error = *e, false;
    if (auto e = c.students().rename_entry(between, to)) {
      // If the second step fails, the old name is put back so that the folder does not stay hidden
      // under the passing one; the error reported is that of the second step.
      c.students().rename_entry(between, *spelt);
      return *error = *e, false;
    }
    return true;
  }
  if (auto e = c.students().rename_entry(*spelt, to)) return *error = *e, false;
  return true;
}
