// A class folder against what classmates and file systems do to it: a lock nobody else can hold,
// renames where the file system cannot refuse to replace, folders that differ only in case,
// folders whose names are no students' names, and the teacher's commands while a student is at
// work. Tests that need several accounts run their children under other uids (the suite runs
// as root in CI) and skip themselves otherwise.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "menu/browser_class.h"
#include "menu/catalogue.h"
#include "menu/class_folder.h"
#include "menu/names.h"
#include "menu/report.h"
#include "menu/student_files.h"
#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Accounts of numbers no other test uses at the same time: the class's group, the teacher, two
// students.
struct Accounts {
  int group, teacher, ann, bob;
};
Accounts accounts() {
  const int base = 400000 + (::getpid() % 50000) * 8;
  return {base, base + 1, base + 2, base + 3};
}

// Becomes the account in a child (its one group the class's), or exits 125.
void become(int uid, int gid) {
  gid_t g = static_cast<gid_t>(gid);
  if (::setgroups(1, &g) != 0 || ::setgid(g) != 0 || ::setuid(static_cast<uid_t>(uid)) != 0) _exit(125);
}

// `body` as another account in a child; its result (0..124) as the exit status.
int run_as(int uid, int gid, const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    become(uid, gid);
    _exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A child as another account that does `take` and then holds whatever it took until released.
class HeldAs {
 public:
  HeldAs(int uid, int gid, const std::function<bool()>& take) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]), ::close(release[1]);
      if (uid >= 0) become(uid, gid);
      char ok = take() ? '1' : '0';
      (void)!::write(ready[1], &ok, 1);
      char byte;
      (void)!::read(release[0], &byte, 1);  // until the test closes its end
      _exit(0);
    }
    ::close(ready[1]), ::close(release[0]);
    char ok = '0';
    took_ = ::read(ready[0], &ok, 1) == 1 && ok == '1';
    ::close(ready[0]);
    release_ = release[1];
  }
  ~HeldAs() { release(); }
  bool took() const { return took_; }
  void release() {
    if (release_ < 0) return;
    ::close(release_);
    release_ = -1;
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool took_ = false;
};

class ClassFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/class-faults-XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    data_ = root_ / "class";
  }
  void TearDown() override {
    platform::set_rename_call(nullptr);
    fs::remove_all(root_);
  }
  ClassFolder open() {
    std::string error;
    std::optional<ClassFolder> c = ClassFolder::open(data_.string(), false, &error);
    EXPECT_TRUE(c) << error;
    return std::move(*c);
  }
  // A folder of the test's own account with a state file.
  void student(const std::string& name, const std::string& state_lines = "") {
    fs::create_directories(data_ / "students" / name);
    write(data_ / "students" / name / kStateFile, std::string(kStateHeader) + "\n" + state_lines);
  }
  static bool root() { return ::geteuid() == 0; }
  // The class prepared by the teacher's account, as `tutor init` does.
  void prepare_for_accounts(const Accounts& a) {
    ASSERT_EQ(::chown(root_.c_str(), static_cast<uid_t>(a.teacher), static_cast<gid_t>(a.group)), 0);
    ASSERT_EQ(run_as(a.teacher, a.group,
                     [&] {
                       std::string error;
                       return init_class_folder(data_.string(), std::to_string(a.group), false, &error) ? 0 : 1;
                     }),
              0);
  }
  fs::path root_, data_;
};

// Ann's menu, run as Ann: her folder opened and her lock taken.
bool take_students_lock(const std::string& data, const std::string& name) {
  std::string error;
  std::optional<ClassFolder> c = ClassFolder::open(data, false, &error);
  std::optional<StudentFolder> s = c ? open_student(*c, name, NameFrom::typed, &error) : std::nullopt;
  if (!s) return false;
  static std::unique_ptr<StudentLock> lock;  // held until the child ends
  lock = StudentLock::for_student(s->folder, c->teacher());
  return lock->held();
}

TEST_F(ClassFaults, AClassmateCannotHoldAStudentsLockButTheTeacherCanTakeIt) {
  if (!root()) GTEST_SKIP() << "needs root to act as several accounts";
  const Accounts a = accounts();
  prepare_for_accounts(a);
  const fs::path ann = data_ / "students" / "Ann";
  // Ann's first menu makes her folder and her lock file; a second of hers is refused meanwhile.
  {
    HeldAs first(a.ann, a.group, [&] { return take_students_lock(data_.string(), "Ann"); });
    ASSERT_TRUE(first.took());
    EXPECT_EQ(run_as(a.ann, a.group, [&] { return take_students_lock(data_.string(), "Ann") ? 0 : 1; }), 1);
  }
  struct stat lock_file {};
  ASSERT_EQ(::lstat((ann / kLockFile).c_str(), &lock_file), 0);
  EXPECT_EQ(lock_file.st_uid, static_cast<uid_t>(a.ann));

  // Bob, in the group: no descriptor of the lock file at all, and a lock on the folder itself
  // (what a classmate could hold for ever before) keeps Ann out no more.
  EXPECT_EQ(run_as(a.bob, a.group,
                   [&] {
                     int rw = ::open((ann / kLockFile).c_str(), O_RDWR | O_NOFOLLOW);
                     int ro = ::open((ann / kLockFile).c_str(), O_RDONLY | O_NOFOLLOW);
                     return rw < 0 && errno == EACCES && ro < 0 ? 0 : 1;
                   }),
            0);
  {
    HeldAs bob(a.bob, a.group, [&] {
      int fd = ::open(ann.c_str(), O_RDONLY | O_DIRECTORY);
      return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
    });
    ASSERT_TRUE(bob.took());
    EXPECT_EQ(run_as(a.ann, a.group, [&] { return take_students_lock(data_.string(), "Ann") ? 0 : 1; }), 0);
  }

  // The teacher may take it: refused while Ann is at work, granted once her turn is over.
  auto teacher_removes = [&] {
    return run_as(a.teacher, a.group, [&] {
      std::string error;
      std::optional<ClassFolder> c = ClassFolder::open(data_.string(), false, &error);
      if (!c) return 2;
      if (remove_student(*c, "Ann", 1797900000, &error)) return 0;
      return error == "\"Ann\" is using the tutor right now; try again when that turn is over" ? 1 : 3;
    });
  };
  {
    HeldAs at_work(a.ann, a.group, [&] { return take_students_lock(data_.string(), "Ann"); });
    ASSERT_TRUE(at_work.took());
    EXPECT_EQ(teacher_removes(), 1);
    EXPECT_TRUE(fs::is_directory(ann));
  }
  EXPECT_EQ(teacher_removes(), 0);
  EXPECT_FALSE(fs::exists(ann));
}

TEST_F(ClassFaults, TheTeacherNeverMovesAFolderWhileItsStudentIsAtWork) {
  student("Ann", "topic topic53 in-progress 2 5 2 12 2 100\n");
  ClassFolder c = open();
  std::string error;
  std::optional<StudentFolder> ann = open_student(c, "Ann", NameFrom::typed, &error);
  ASSERT_TRUE(ann) << error;
  std::unique_ptr<StudentLock> at_work = StudentLock::for_student(ann->folder, c.teacher());
  ASSERT_TRUE(at_work->held());
  EXPECT_FALSE(StudentLock::for_student(ann->folder, c.teacher())->held());  // a second menu of hers

  const std::string busy = "\"Ann\" is using the tutor right now; try again when that turn is over";
  EXPECT_FALSE(remove_student(c, "Ann", 1797900000, &error));
  EXPECT_EQ(error, busy);
  EXPECT_FALSE(rename_student(c, "Ann", "Anna", &error));
  EXPECT_EQ(error, busy);
  EXPECT_FALSE(rename_student(c, "Ann", "ANN", &error));  // the case alone
  EXPECT_EQ(error, busy);
  EXPECT_TRUE(still_in_place(c, *ann));

  at_work.reset();
  ASSERT_TRUE(rename_student(c, "Ann", "Anna", &error)) << error;
  EXPECT_FALSE(still_in_place(c, *ann));  // a menu that opened the folder before sees it moved
}

TEST_F(ClassFaults, RenamesWorkWhereTheFileSystemCannotRefuseToReplace) {
  static int refused;
  refused = 0;
  platform::set_rename_call([](int, const char*, int, const char*, unsigned) {
    ++refused;
    errno = EINVAL;  // as NFS answers RENAME_NOREPLACE
    return -1;
  });
  student("Ann", "topic topic53 in-progress 2 5 2 12 2 100\n");
  student("Bob");
  const fs::path ann = data_ / "students" / "Ann";
  write(ann / kStateFile, "algebra-tutor-state 9\n");
  ClassFolder c = open();
  std::string error;
  std::optional<platform::Folder> folder = platform::Folder::open(ann.string(), &error);

  // A file: kept aside, never over another.
  std::optional<std::string> kept = keep_state_aside(*folder, 1797900000, &error);
  ASSERT_TRUE(kept) << error;
  EXPECT_FALSE(fs::exists(ann / kStateFile));
  write(ann / kStateFile, "algebra-tutor-state 9\n");
  std::optional<std::string> again = keep_state_aside(*folder, 1797900000, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, *kept + "-2");  // the first copy is not replaced
  write(ann / "a", "a");
  write(ann / "b", "b");
  EXPECT_EQ(folder->rename_entry("a", "b"), ann.string() + "/b: File exists");
  std::ifstream b(ann / "b");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), "b");

  // Folders: renamed, the case alone, never over another, and moved aside.
  EXPECT_EQ(c.students().rename_entry("Ann", "Bob"), c.students().shown("Bob") + ": File exists");
  EXPECT_TRUE(fs::exists(data_ / "students" / "Bob" / kStateFile));
  ASSERT_TRUE(rename_student(c, "Ann", "ANN", &error)) << error;
  ASSERT_TRUE(rename_student(c, "ANN", "Anna", &error)) << error;
  EXPECT_TRUE(fs::exists(data_ / "students" / "Anna" / *kept));
  std::optional<std::string> aside = remove_student(c, "Anna", 1797900000, &error);
  ASSERT_TRUE(aside) << error;
  EXPECT_TRUE(fs::is_directory(data_ / "students" / *aside));
  EXPECT_GE(refused, 7);  // every one went the long way
}

TEST_F(ClassFaults, AFolderDifferingOnlyInCaseCannotTakeAStudentOver) {
  if (!root()) GTEST_SKIP() << "needs root to make a classmate's folder";
  const Accounts a = accounts();
  student("Ann", "topic topic53 in-progress 2 5 2 12 2 100\n");
  student("ANN", "topic topic53 finished 3 1 4 99 9 100\n");  // the classmate's forgery
  ASSERT_EQ(::chown((data_ / "students" / "ANN").c_str(), static_cast<uid_t>(a.bob), static_cast<gid_t>(a.group)), 0);
  ClassFolder c = open();
  std::string error;

  // The menu: whatever the case Ann types, her own folder.
  for (const char* typed : {"Ann", "ann", "ANN", "aNn"}) {
    SCOPED_TRACE(typed);
    std::optional<StudentFolder> s = open_student(c, typed, NameFrom::typed, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->name, "Ann");
  }
  // The teacher's commands: the exact spelling, else a refusal that lists the variants.
  EXPECT_EQ(existing_student(c, "Ann", &error), "Ann");
  EXPECT_EQ(existing_student(c, "ANN", &error), "ANN");
  const std::string several = "there are several students \"ann\" whatever the case (ANN, Ann): give the name "
                              "exactly as it is spelt";
  EXPECT_FALSE(existing_student(c, "ann", &error));
  EXPECT_EQ(error, several);
  EXPECT_FALSE(remove_student(c, "ann", 1797900000, &error));
  EXPECT_EQ(error, several);
  EXPECT_FALSE(rename_student(c, "ann", "Anna", &error));
  EXPECT_EQ(error, several);
  EXPECT_EQ(read_student(c, *existing_student(c, "Ann", &error)).state.of("topic53").problems, 12);

  // Two folders of one's own that differ in case: the exact one, else a refusal naming them.
  student("aNN");
  ClassFolder mine = open();
  EXPECT_EQ(open_student(mine, "aNN", NameFrom::typed, &error)->name, "aNN");
  EXPECT_FALSE(open_student(mine, "ann", NameFrom::typed, &error));
  EXPECT_EQ(error, "That name cannot be used: you have several folders of that name (Ann, aNN); type your name "
                   "exactly as one of them is spelt, or ask your teacher");

  // Login names are taken as they are; a folder of that name another account holds is named
  // with its owner, and nobody is told to type anything.
  std::optional<StudentFolder> login = open_student(c, "ANN", NameFrom::login, &error);
  EXPECT_FALSE(login);
  EXPECT_NE(error.find("/students/ANN belongs to the account \"" + std::to_string(a.bob) + "\", not to yours"),
            std::string::npos)
      << error;
  EXPECT_EQ(error.find("type"), std::string::npos) << error;
  ASSERT_TRUE(open_student(c, "ann", NameFrom::login, &error)) << error;
  EXPECT_TRUE(fs::is_directory(data_ / "students" / "ann"));  // its own, not Ann's
}

TEST_F(ClassFaults, FoldersThatAreNoStudentsAreShownAsUnreadableNeverHidden) {
  struct Case {
    std::string folder;
    std::string problem;  // printable, on standard error
  };
  const Case cases[] = {
      {"Ann Lee", "/students/Ann Lee: no student's name (the student's name must be one word"},
      {"Christopher", "/students/Christopher: no student's name (the student's name \"Christopher\" is longer"},
      {"\u0141ukasz", "/students/\u0141ukasz: no student's name (the student's name \"\u0141ukasz\" holds"},
      {"Zo\xeb", "/students/Zo\\xEB: the folder's name is not UTF-8"},
      {"\x9b" "31mX", "/students/\\x9B31mX: the folder's name is not UTF-8"},
      {"\xc2\x9b" "31mY", "/students/\\u009B31mY: no student's name"},
      {"esc\x1b[2J", "/students/esc\\x1B[2J: no student's name"},
  };
  student("Cleo");
  fs::create_directories(data_ / "students" / ".removed-20260101-000000-Bob");  // moved aside: not shown
  for (const Case& c : cases) fs::create_directories(data_ / "students" / c.folder);
  ClassReport report = read_class(open());
  ASSERT_EQ(report.students.size(), std::size(cases) + 1);
  ASSERT_EQ(report.problems.size(), std::size(cases));
  std::string problems;
  for (const std::string& p : report.problems) problems += printable(p) + "\n";
  for (const Case& c : cases) EXPECT_NE(problems.find(c.problem), std::string::npos) << c.problem << "\n" << problems;
  EXPECT_EQ(problems.find(".removed"), std::string::npos);

  const std::string grid = class_grid(report.students, true);
  auto row = [&](const std::string& name) {
    size_t at = grid.find("\n" + name + " ");
    return at == std::string::npos ? std::string() : grid.substr(at + 1, grid.find('\n', at + 1) - at - 1);
  };
  for (const char* shown : {"Zo\\xEB", "Ann Lee", "\\x9B31mX"}) {
    const std::string cells = row(shown);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), '?'), static_cast<long>(course_topics().size()))
        << shown << "\n" << grid;
  }
  EXPECT_NE(row("Cleo").find("\u00b7"), std::string::npos) << grid;
  for (const std::string& out : {grid, class_table(report.students, true), class_csv(report.students), problems}) {
    EXPECT_TRUE(platform::valid_utf8(out));
    for (char32_t cp : platform::code_points(out))
      EXPECT_TRUE(cp == '\n' || cp == '\r' || (cp >= 0x20 && cp != 0x7F && (cp < 0x80 || cp >= 0xA0))) << static_cast<long>(cp);
  }
}

// Every line of the default view within 80 columns, whatever the students have done.
TEST_F(ClassFaults, TheClassGridFitsEightyColumns) {
  auto every_topic = [](const char* line) {
    std::string lines;
    for (const char* t : {"41", "44", "51", "52", "53", "54", "61", "62", "63"})
      lines += std::string("topic topic") + t + " " + line + "\n";
    return lines;
  };
  struct Case {
    const char* what;
    std::string lines;
    const char* cell;  // in the grid
  };
  const Case cases[] = {
      {"on the way", every_topic("in-progress 2 5 2 12 2 100"), "L2 s5"},
      {"every topic practised again", every_topic("in-progress 1 12 4 40 5 100"), "L1s12*"},
      {"interrupted after mastering", every_topic("interrupted 2 1 4 40 5 100"), "L2int*"},
      {"set numbers as high as they go", every_topic("in-progress 3 32767 4 40 5 100"), "3s32k*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data_);
    student("Christophe", c.lines);
    student("Ann", "topic topic53 in-progress 2 5 2 12 2 100\n");
    fs::create_directories(data_ / "students" / "An unreadable folder of a long name");
    const std::string grid = class_grid(read_class(open()).students, true);
    std::istringstream in(grid);
    for (std::string line; std::getline(in, line);)
      EXPECT_LE(platform::code_points(line).size(), 80u) << line << "\n" << grid;
    EXPECT_NE(grid.find(c.cell), std::string::npos) << grid;
    EXPECT_NE(grid.find("L1 s2*: mastered before, practised again"), std::string::npos);
  }
}

TEST_F(ClassFaults, TheTeachersCommandsSpeakToTheTeacher) {
  student("Ann");
  write(data_ / kClassList, "Ann\nAnn Lee\nBob\n");
  ClassFolder c = open();  // one bad line stops nobody
  ASSERT_EQ(c.class_list_problems().size(), 1u);
  EXPECT_NE(c.class_list_problems()[0].find("/class-list: line 2 is no student's name (the student's name must be "
                                            "one word without blanks or control characters): correct it, or start "
                                            "it with # to leave it out"),
            std::string::npos)
      << c.class_list_problems()[0];
  EXPECT_EQ(read_class(c).problems, c.class_list_problems());
  std::string error;
  EXPECT_TRUE(open_student(c, "Bob", NameFrom::typed, &error)) << error;
  EXPECT_FALSE(open_student(c, "Cleo", NameFrom::typed, &error));
  EXPECT_EQ(error, "That name cannot be used: \"Cleo\" is not on the class list; type your name as your teacher "
                   "wrote it, or ask your teacher");

  struct Rename {
    const char* to;
    std::string problem;
  };
  const Rename renames[] = {
      {"Cleo", "\"Cleo\" is not on the class list (" + data_.string() + "/class-list): add the name there first"},
      {"bob", "there is a student \"Bob\" already"},
      {"Ann Lee", "the student's name must be one word without blanks or control characters"},
  };
  for (const Rename& r : renames) {
    SCOPED_TRACE(r.to);
    EXPECT_EQ(rename_problem(c, "Ann", r.to), r.problem);
  }
  EXPECT_EQ(rename_problem(c, "Ann", "ANN"), std::nullopt);
}

TEST_F(ClassFaults, InitNamesTheFoldersOneAccountHoldsAndSaysWhatToDo) {
  student("Ann");
  student("Bob");
  std::string error;
  std::optional<std::string> said = init_class_folder(data_.string(), "", false, &error);
  ASSERT_TRUE(said) << error;
  EXPECT_NE(said->find("\" owns 2 students' folders here: Ann, Bob.\n"), std::string::npos) << *said;
  EXPECT_NE(said->find("  chown -R LOGIN:"), std::string::npos) << *said;
  EXPECT_NE(said->find(data_.string() + "/students/NAME"), std::string::npos) << *said;
}

TEST_F(ClassFaults, ABrowserClassIsAFolderOfTheServersOwnAccount) {
  std::string error;
  ASSERT_TRUE(init_class_folder(data_.string(), "", false, &error)) << error;
  EXPECT_TRUE(browser_class_usable(data_.string()));
  ASSERT_TRUE(init_class_folder(data_.string(), "", true, &error)) << error;
  EXPECT_FALSE(browser_class_usable(data_.string()));
}

}  // namespace
