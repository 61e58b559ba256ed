// A class folder as hostile students may leave it: each kind of thing under a student's file
// names against the menu's opening of the folder and the report's reading of it, with the
// message each gives, and nothing outside the folder read or written. Then names (one student
// whatever the case, the class list), removing and renaming, and the state file's tolerance.
#include "menu/class_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "menu/names.h"
#include "menu/report.h"
#include "menu/student_files.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own root with two siblings: the class folder "data" and "outside", which
// stands for the rest of the machine. A link planted in a student's folder can point into
// "outside", and expect_outside_untouched then shows whether anything followed it and wrote there.
class ClassFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/class-folder-XXXXXX";
    root_ = ::mkdtemp(pattern);
    data_ = root_ / "data";
    outside_ = root_ / "outside";
    fs::create_directories(data_ / "students");
    fs::create_directories(outside_);
    write(outside_ / "teacher.txt", "the teacher's file");
  }
  void TearDown() override {
    // A test may leave a folder without permissions, which remove_all could not empty unless run
    // as root. The iterator goes down into a folder only when it advances, so the permissions
    // added here come in time. Links are left out because fs::permissions follows them and would
    // change the target.
    for (auto& e : fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied))
      if (e.is_directory() && !e.is_symlink()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(root_ / "data" / "students", fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  // Binary, so that line ends and the byte-order mark reach the file as given. The stream is a
  // temporary: it is closed, and the text written out, before the next statement runs.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  ClassFolder open() {
    std::string error;
    std::optional<ClassFolder> c = ClassFolder::open(data_.string(), false, &error);
    EXPECT_TRUE(c) << error;
    return std::move(*c);
  }
  fs::path ann() { return data_ / "students" / "Ann"; }
  // Everything outside the class folder as it was.
  void expect_outside_untouched() {
    EXPECT_EQ(read(outside_ / "teacher.txt"), "the teacher's file");
    // The count catches a file newly made through a link, such as "rec" pointing to the missing
    // "new"; the text above catches one overwritten.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(outside_)) ++entries;
    EXPECT_EQ(entries, 1);
  }
  fs::path root_, data_, outside_;
};

// One kind of thing planted in Ann's folder, with what the menu and the report must each say of
// it. `make` is given her folder just made and empty, and may replace the folder itself.
struct Hostile {
  const char* what;
  std::function<void(const fs::path& ann, const fs::path& outside)> make;
  const char* menu_says;    // in open_student's or the state's error; "" when the menu goes on
  const char* report_says;  // in the report's problem; "" when it reads the student
};

TEST_F(ClassFolderTest, HostileFolderContentsAreRefusedByNameAndNothingOutsideIsTouched) {
  // A sound state, written wherever a case plants no "tutor-state" of its own. The report can then
  // read the student, and the planted entry is the only thing wrong.
  const std::string state = std::string(kStateHeader) + "\ntopic topic53 in-progress 2 5 2 12 2 100\n";
  const Hostile cases[] = {
      {"disk.id linked to a file elsewhere",
       [](auto& a, auto& o) { fs::create_symlink(o / "teacher.txt", a / "disk.id"); },
       "/Ann/disk.id is a symbolic link, not a plain file; ask your teacher to remove it", ""},
      {"tutor-lock linked to a file elsewhere",
       [](auto& a, auto& o) { fs::create_symlink(o / "teacher.txt", a / kLockFile); },
       "/Ann/tutor-lock is a symbolic link, not a plain file; ask your teacher to remove it", ""},
      {"rec linked to a missing file", [](auto& a, auto& o) { fs::create_symlink(o / "new", a / "rec"); },
       "/Ann/rec is a symbolic link, not a plain file", ""},
      {"tutor-state linked to /dev/zero", [](auto& a, auto&) { fs::create_symlink("/dev/zero", a / kStateFile); },
       "/Ann/tutor-state is a symbolic link, not a plain file", "/Ann/tutor-state: is a symbolic link, not a plain file"},
      {"record a named pipe", [](auto& a, auto&) { ASSERT_EQ(::mkfifo((a / "record").c_str(), 0644), 0); },
       "/Ann/record is a named pipe, not a plain file", ""},
      {"tutor-state a named pipe", [](auto& a, auto&) { ASSERT_EQ(::mkfifo((a / kStateFile).c_str(), 0644), 0); },
       "/Ann/tutor-state is a named pipe", "/Ann/tutor-state: is a named pipe, not a plain file"},
      {"disk.id a device",
       [](auto& a, auto&) {
         if (::mknod((a / "disk.id").c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) GTEST_SKIP() << "mknod needs root";
       },
       "/Ann/disk.id is a device, not a plain file", ""},
      {"tutor-state a folder", [](auto& a, auto&) { fs::create_directory(a / kStateFile); },
       "/Ann/tutor-state is a folder", "/Ann/tutor-state: is a folder, not a plain file"},
      {"a huge tutor-state",
       [](auto& a, auto&) {
         // The header is valid and the file is then merely lengthened, so its size alone can be
         // the reason for the refusal: 64u << 20 bytes are 64 MiB, sixteen times the 4096 KiB
         // allowed.
         std::ofstream(a / kStateFile) << kStateHeader << "\n";
         fs::resize_file(a / kStateFile, 64u << 20);
       },
       "/Ann/tutor-state: is too large to be read (64 MiB; at most 4096 KiB)",
       "/Ann/tutor-state: is too large to be read"},
      {"the student's folder a link to a folder elsewhere",
       [](auto& a, auto& o) {
         // The real folder has to go first: create_symlink fails where the name is taken.
         fs::remove_all(a);
         fs::create_symlink(o, a);
       },
       "/students/Ann: is a symbolic link, not a folder", "/students/Ann: is a symbolic link, not a folder"},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    // If Ann's folder is a link, remove_all deletes the link itself and leaves its target alone.
    fs::remove_all(ann());
    fs::create_directories(ann());
    c.make(ann(), outside_);
    if (::testing::Test::IsSkipped()) continue;
    // The two plain files are added only where the case made none. symlink_status looks at the
    // entry itself, so a link to a missing file counts as present and is not written through.
    // Where Ann's folder is a link nothing is added, since it would land in "outside" and fail the
    // check at the end.
    if (!fs::is_symlink(ann()) && !fs::exists(fs::symlink_status(ann() / "disk.id"))) write(ann() / "disk.id", "1\n");
    if (!fs::is_symlink(ann()) && !fs::exists(fs::symlink_status(ann() / kStateFile))) write(ann() / kStateFile, state);
    ClassFolder cf = open();
    std::string error;
    std::optional<StudentFolder> s = open_student(cf, "Ann", NameFrom::typed, &error);
    // The menu can refuse at either of two steps: opening the folder, or reading the state once
    // the folder is open. Whichever refuses leaves its message in `error`.
    if (s) {
      StateRead r = read_state(s->folder);
      error = r.refused ? r.error : "";
    }
    EXPECT_NE(error.find(c.menu_says), std::string::npos) << error;
    // Looking for an empty text succeeds in any string, so this separately demands that the menu
    // refused.
    EXPECT_FALSE(error.empty());
    ClassReport report = read_class(cf);
    // A student who cannot be read still has a row; the grid shows question marks instead of
    // leaving the name out.
    ASSERT_EQ(report.students.size(), 1u);
    if (*c.report_says) {
      ASSERT_EQ(report.problems.size(), 1u);
      EXPECT_NE(report.problems[0].find(c.report_says), std::string::npos) << report.problems[0];
      EXPECT_NE(class_grid(report.students, true).find("Ann      ?    ?    ?"), std::string::npos)
          << class_grid(report.students, true);
    } else {
      EXPECT_TRUE(report.problems.empty());
    }
    expect_outside_untouched();
  }
}

TEST_F(ClassFolderTest, AnUnreadableFolderIsNamedNotShownAsNotStarted) {
  fs::create_directories(ann());
  fs::permissions(ann(), fs::perms::none);
  // mkdtemp makes the root for its owner alone. Without these permissions the child would be
  // stopped on the way, and the refusal would not be about Ann's folder.
  for (const fs::path& p : {root_, data_, data_ / "students"})
    fs::permissions(p, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  // Root reads every folder: the report runs in a child that has given up root, as a teacher
  // outside the student's group would.
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    // The group goes first: once the uid is no longer root's, the process may not change its
    // group. Status 3 makes a failure here show up in the parent's check of the exit status.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
    std::string error;
    std::optional<ClassFolder> c = ClassFolder::open(data_.string(), false, &error);
    ClassReport report = c ? read_class(*c) : ClassReport{};
    // What the child finds travels as text, because an expectation that failed in the child would
    // not count in the parent's test.
    std::string out = c ? class_grid(report.students, true) : error;
    for (const std::string& p : report.problems) out += "problem: " + p + "\n";
    (void)!::write(pipe_fds[1], out.data(), out.size());
    // Leaves without the exit handlers and destructors copied from the parent, so the child does
    // not run TearDown on the shared folder.
    _exit(0);
  }
  ::close(pipe_fds[1]);
  std::string said;
  char buffer[4096];
  // read returns 0 only when no process holds the write end, so the parent must have closed its
  // own copy by now. Reading comes before waitpid because a child with more text than the pipe
  // holds would otherwise wait for ever.
  for (long n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(said.find("problem: cannot read " + ann().string() + ": Permission denied\n"), std::string::npos) << said;
  EXPECT_NE(said.find("Ann      ?    ?"), std::string::npos) << said;
  // The first dot in the whole text must be the one that opens the legend's entry, so no cell
  // before it holds one.
  EXPECT_EQ(said.find("\u00b7"), said.find("\u00b7: not started")) << said;  // the legend alone shows "not started"
}

TEST_F(ClassFolderTest, AStateFileFromAnotherEditorLosesNothing) {
  struct Case {
    const char* what;
    std::string text;
    std::string damage;
  };
  const std::string lines = "topic topic53 in-progress 2 5 2 12 2 100\nsession 100 topic53 1 1 1 in-progress 2 5 2 12 2 100\n";
  auto crlf = [](std::string s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  const Case cases[] = {
      {"as written", std::string(kStateHeader) + "\n" + lines, ""},
      {"CRLF line ends", crlf(std::string(kStateHeader) + "\n" + lines), ""},
      {"a byte-order mark", "\xEF\xBB\xBF" + std::string(kStateHeader) + "\n" + lines, ""},
      {"trailing blanks and empty lines", std::string(kStateHeader) + "  \n\n" + lines + "   \n", ""},
      {"an unknown version line", "algebra-tutor-state 2\n" + lines, "line 1 is not \"algebra-tutor-state 1\""},
      {"a damaged line", std::string(kStateHeader) + "\n" + lines + "topic topic54 in-progr\n",
       "line 4 is not understood"},
  };
  fs::create_directories(ann());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& e : fs::directory_iterator(ann())) fs::remove(e.path());
    write(ann() / kStateFile, c.text);
    std::string error;
    std::optional<platform::Folder> f = platform::Folder::open(ann().string(), &error);
    StateRead r = read_state(*f);
    EXPECT_EQ(r.damage, c.damage);
    // "in-progress 2 5" in the topic line must give level 2, set 5 to go on with.
    EXPECT_EQ(next_arguments(r.state.of("topic53")), (NextArguments{2, 5}));
    EXPECT_EQ(r.state.history.size(), 1u);
    if (!c.damage.empty()) {
      std::optional<std::string> kept = keep_state_aside(*f, 1797900000, &error);
      ASSERT_TRUE(kept) << error;
      // The time given lies well inside one year, so the year in the name is the same in every
      // time zone, while the day and hour may not be.
      EXPECT_EQ(kept->rfind("tutor-state.kept-2026", 0), 0u) << *kept;
      EXPECT_EQ(read(ann() / *kept), c.text);  // kept whole, byte for byte
      EXPECT_FALSE(fs::exists(ann() / kStateFile));
    }
  }
}

TEST_F(ClassFolderTest, OneStudentWhateverTheCaseAndOnlyTheListedOnes) {
  fs::create_directories(data_ / "students" / "Zo\u00e9");
  ClassFolder c = open();
  std::string error;
  // The names differ only in the case of an accented letter, so folding ASCII letters alone would
  // make a second folder.
  std::optional<StudentFolder> s = open_student(c, "ZO\u00c9", NameFrom::typed, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->name, "Zo\u00e9");  // the existing folder's spelling wins
  EXPECT_FALSE(fs::exists(data_ / "students" / "ZO\u00c9"));
  // The folder was made empty above, so this file was put there by open_student.
  EXPECT_EQ(read(data_ / "students" / "Zo\u00e9" / "disk.id"), "1\n");

  write(data_ / kClassList, "# class 7b\nAnn\r\n\u00c9mile\nZo\u00e9\n");
  // Opened again because the list was written after `c` was opened. Its comment line and the CR
  // after "Ann" must not become part of any name.
  ClassFolder listed = open();
  EXPECT_FALSE(open_student(listed, "Bob", NameFrom::typed, &error));
  EXPECT_EQ(error, "That name cannot be used: \"Bob\" is not on the class list; type your name as your teacher wrote it");
  s = open_student(listed, "\u00e9mile", NameFrom::typed, &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->name, "\u00c9mile");  // the list's spelling for a new folder
  // The report lists everyone on the list, sorted as people sort names.
  ClassReport report = read_class(listed);
  // Ann is counted though she has no folder: being on the list is enough.
  ASSERT_EQ(report.students.size(), 3u);
  EXPECT_EQ(report.students[0].name, "Ann");
  EXPECT_EQ(report.students[1].name, "\u00c9mile");
  EXPECT_EQ(report.students[2].name, "Zo\u00e9");

}

TEST_F(ClassFolderTest, RemovingMovesAsideAndRenamingKeepsTheProgress) {
  fs::create_directories(ann());
  write(ann() / kStateFile, std::string(kStateHeader) + "\ntopic topic53 in-progress 2 5 2 12 2 100\n");
  fs::create_directories(data_ / "students" / "Bob");
  ClassFolder c = open();
  std::string error;
  // Both names are matched whatever their case, so "bob" collides with the folder "Bob", and the
  // message gives the existing spelling.
  EXPECT_FALSE(rename_student(c, "ann", "bob", &error));
  EXPECT_EQ(error, "there is a student \"Bob\" already");
  EXPECT_FALSE(rename_student(c, "ann", "Ann Lee", &error));
  // The new name matches an existing student, but that is the very one being renamed, so it must
  // not count as taken.
  ASSERT_TRUE(rename_student(c, "ann", "ANN", &error)) << error;  // the case alone
  ASSERT_TRUE(rename_student(c, "ANN", "Anna", &error)) << error;
  EXPECT_NE(read(data_ / "students" / "Anna" / kStateFile).find("topic53 in-progress 2 5"), std::string::npos);

  std::optional<std::string> aside = remove_student(c, "anna", 1797900000, &error);
  ASSERT_TRUE(aside) << error;
  // ".removed-" has 9 characters and the time after it 15, in the form 20260101-000000. The time
  // is copied from the result itself, so this checks the shape and the "-Anna" at the end, which
  // is the folder's spelling and not the "anna" asked for.
  EXPECT_EQ(*aside, ".removed-" + std::string(aside->substr(9, 15)) + "-Anna");
  EXPECT_TRUE(fs::exists(data_ / "students" / *aside / kStateFile));  // moved, not deleted
  EXPECT_FALSE(remove_student(c, "anna", 1797900000, &error));
  EXPECT_EQ(error, "there is no student \"anna\" in " + data_.string());
  ClassReport report = read_class(c);
  ASSERT_EQ(report.students.size(), 1u);  // a removed folder is no student
  EXPECT_EQ(report.students[0].name, "Bob");
}

TEST(Names, SortedAsPeopleSortThem) {
  std::vector<std::string> names = {"Zo\u00eb", "\u00c9mile", "bob", "Ann", "emma", "\u00e9lodie"};
  sort_names(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Ann", "bob", "\u00e9lodie", "\u00c9mile", "emma", "Zo\u00eb"}));
  EXPECT_EQ(folded_case("ZO\u00cb"), folded_case("zo\u00eb"));
  // Folding evens out case but keeps accents, so these two are different students.
  EXPECT_NE(folded_case("Zoe"), folded_case("Zo\u00eb"));
}

}  // namespace
