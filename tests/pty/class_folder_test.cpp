// A class on a shared server, as separate accounts use it: the teacher prepares the folder with
// `tutor init`, three students with different umasks use the menu at the same time, a name
// another account holds is refused, and the teacher's report reads everyone. Then the menu in an
// 80 x 24 terminal, and the menu, the report and a program against a hostile student folder.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "menu/catalogue.h"
#include "tests/pty/pty_terminal.h"
#include "tests/pty/run_to_end.h"

#if defined(TUTOR_PATH) && defined(TOPIC53_PATH)

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;

class ClassFolderTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/class-accounts-XXXXXX";
    root_ = ::mkdtemp(pattern);
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    data_ = root_ / "class";
    std::vector<InstalledTopic> topics = installed_topics({fs::path(TUTOR_PATH).parent_path().string()});
    for (size_t i = 0; i < topics.size(); ++i)
      if (std::string(topics[i].topic.program) == "topic53") topic53_index_ = static_cast<int>(i);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::unique_ptr<pty::PtyTerminal> menu(int uid, int gid, int mask, int rows = 25) {
    pty::Options options;
    options.argv = {TUTOR_PATH, "--data", data_.string()};
    options.env.push_back("ALGEBRA_TUTOR_CLOCK=1234567");
    options.uid = uid;
    options.gid = gid;
    options.umask = mask;
    options.rows = rows;
    return std::make_unique<pty::PtyTerminal>(options);
  }
  static void type_name(pty::PtyTerminal& term, const std::string& name) {
    ASSERT_TRUE(term.wait_for_text("Please type your name and press [Enter].")) << term.screen_text();
    term.send(name);
    ASSERT_TRUE(term.wait_for_text("Your name: " + name)) << term.screen_text();
    term.press(keys::kEnter);
  }
  static mode_t mode(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
  }
  static uid_t owner(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_uid;
  }
  fs::path root_, data_;
  int topic53_index_ = -1;
};

TEST_F(ClassFolderTerminal, ATeacherAndThreeStudentsOfTheirOwnAccountsShareOneFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as several accounts";
  ASSERT_GE(topic53_index_, 0);
  // Accounts of numbers no other test uses at the same time: the group and the four users.
  const int base = 300000 + (::getpid() % 50000) * 8;
  const int group = base, teacher = base + 1, students[3] = {base + 2, base + 3, base + 4};
  const char* names[3] = {"Ann", "Bob", "Cleo"};
  const int masks[3] = {022, 077, 077};
  ASSERT_EQ(::chown(root_.c_str(), static_cast<uid_t>(teacher), static_cast<gid_t>(group)), 0);

  Ran init = run_to_end({TUTOR_PATH, "init", data_.string(), "--group", std::to_string(group)},
                        {.uid = teacher, .gid = group, .umask = 077});
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_NE(init.out.find("Prepared the class folder " + data_.string()), std::string::npos) << init.out;
  EXPECT_NE(init.out.find("export ALGEBRA_TUTOR_DATA=" + data_.string()), std::string::npos) << init.out;
  EXPECT_EQ(mode(data_ / "students"), 03770u);
  EXPECT_EQ(init.out.find("Note:"), std::string::npos) << init.out;  // every folder above lets students pass

  // Three students at once, each in a terminal of their own.
  std::unique_ptr<pty::PtyTerminal> terms[3];
  for (int k = 0; k < 3; ++k) terms[k] = menu(students[k], group, masks[k]);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    type_name(*terms[k], names[k]);
    ASSERT_TRUE(terms[k]->wait_for_text(std::string("Hello, ") + names[k] + "! Choose a topic."))
        << terms[k]->screen_text();
    terms[k]->wait_idle();
    for (int i = 0; i < topic53_index_; ++i) terms[k]->press(keys::kDown);
    terms[k]->press(keys::kEnter);
  }
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    ASSERT_TRUE(terms[k]->wait_for_text("Problem Set #1")) << terms[k]->screen_text();
    terms[k]->wait_idle();
    terms[k]->press(keys::kEsc);
    terms[k]->press(keys::kEsc);
    ASSERT_TRUE(terms[k]->wait_for_text("Saved: topic 5.3 goes on at level 1, problem set 1."))
        << terms[k]->screen_text();
  }
  for (int k = 0; k < 3; ++k) {
    const fs::path folder = data_ / "students" / names[k];
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(owner(folder), static_cast<uid_t>(students[k]));
    EXPECT_EQ(mode(folder), 02750u);  // the group (the teacher) reads, nobody else changes anything
    for (const char* file : {"disk.id", "rec", "record", "tutor-state"}) EXPECT_EQ(mode(folder / file), 0640u) << file;
  }

  // Bob's account cannot take Ann's name, in any case.
  terms[1]->wait_idle();
  terms[1]->press(keys::kEsc);
  terms[1]->press(keys::kEsc);
  type_name(*terms[1], "ann");
  ASSERT_TRUE(terms[1]->wait_for_text("the name \"Ann\" is taken by another")) << terms[1]->screen_text();
  EXPECT_TRUE(terms[1]->contains("account; type your own name, or ask your teacher."));  // whole in its box
  for (auto& term : terms) {
    term->wait_idle();
    for (int i = 0; i < 4; ++i) term->press(keys::kEsc);
    EXPECT_EQ(term->wait_exit(), 0);
  }

  Ran report =
      run_to_end({TUTOR_PATH, "report", "--data", data_.string()}, {.uid = teacher, .gid = group, .umask = 022});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.err, "");
  for (const char* n : names) EXPECT_NE(report.out.find(std::string("\n") + n + " "), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("L1 s1"), std::string::npos) << report.out;

  // A student outside the group sees nothing: the report says so and fails.
  Ran stranger =
      run_to_end({TUTOR_PATH, "report", "--data", data_.string()}, {.uid = base + 5, .gid = base + 6, .umask = 022});
  EXPECT_EQ(stranger.status, 1);
  EXPECT_NE(stranger.err.find("Permission denied"), std::string::npos) << stranger.err;
}

// A classmate holding a lock on Ann's folder (flock needs only the read the group has) keeps her
// out no more; the teacher's remove and rename wait until her turn is over, and rename checks
// the new name before it asks.
TEST_F(ClassFolderTerminal, NoClassmateLocksAStudentOutAndTheTeacherWaitsForTheTurnToEnd) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as several accounts";
  const int base = 360000 + (::getpid() % 50000) * 8;
  const int group = base, teacher = base + 1, ann = base + 2, bob = base + 3;
  ASSERT_EQ(::chown(root_.c_str(), static_cast<uid_t>(teacher), static_cast<gid_t>(group)), 0);
  ASSERT_EQ(run_to_end({TUTOR_PATH, "init", data_.string(), "--group", std::to_string(group)},
                       {.uid = teacher, .gid = group, .umask = 022})
                .status,
            0);
  const fs::path folder = data_ / "students" / "Ann";
  {
    auto first = menu(ann, group, 077);
    type_name(*first, "Ann");
    ASSERT_TRUE(first->wait_for_text("Hello, Ann! Choose a topic.")) << first->screen_text();
    first->wait_idle();
    for (int i = 0; i < 4; ++i) first->press(keys::kEsc);
    ASSERT_EQ(first->wait_exit(), 0);
  }
  // Bob holds a lock on the folder for as long as he likes, as the reviewer's flock(1) did.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t holder = ::fork();
  if (holder == 0) {
    gid_t g = static_cast<gid_t>(group);
    if (::setgroups(1, &g) != 0 || ::setgid(g) != 0 || ::setuid(static_cast<uid_t>(bob)) != 0) _exit(125);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int rw = ::open((folder / "tutor-lock").c_str(), O_RDWR | O_NOFOLLOW);  // and the lock file itself
    char said = fd >= 0 && ::flock(fd, LOCK_EX) == 0 && rw < 0 ? 'y' : 'n';
    (void)!::write(ready[1], &said, 1);
    ::pause();
    _exit(0);
  }
  ASSERT_GT(holder, 0);
  struct Stopped {  // Bob's process ends with the test, whatever happens
    pid_t pid;
    void stop() {
      if (pid > 0) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
      pid = -1;
    }
    ~Stopped() { stop(); }
  } bob_holds{holder};
  ::close(ready[1]);
  char said = 0;
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(said, 'y');  // Bob holds the folder's lock and cannot open the lock file

  auto term = menu(ann, group, 077);
  type_name(*term, "Ann");
  ASSERT_TRUE(term->wait_for_text("Hello, Ann! Choose a topic.")) << term->screen_text();
  term->wait_idle();

  const RunSettings as_teacher{.input = "y\n", .uid = teacher, .gid = group, .umask = 022};
  Ran removed = run_to_end({TUTOR_PATH, "remove", "Ann", "--data", data_.string()}, as_teacher);
  EXPECT_EQ(removed.status, 1);
  EXPECT_EQ(removed.err, "tutor: cannot remove \"Ann\": \"Ann\" is using the tutor right now; try again when that "
                         "turn is over\n");
  Ran renamed = run_to_end({TUTOR_PATH, "rename", "Ann", "Anna", "--yes", "--data", data_.string()}, as_teacher);
  EXPECT_EQ(renamed.status, 1);
  EXPECT_NE(renamed.err.find("is using the tutor right now"), std::string::npos) << renamed.err;
  Ran blank = run_to_end({TUTOR_PATH, "rename", "Ann", "Ann Lee", "--data", data_.string()}, as_teacher);
  EXPECT_EQ(blank.err, "tutor: cannot rename \"Ann\": the student's name must be one word without blanks or "
                       "control characters\n");  // before any question
  EXPECT_TRUE(fs::is_directory(folder));

  for (int i = 0; i < 4; ++i) term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  bob_holds.stop();
  removed = run_to_end({TUTOR_PATH, "remove", "Ann", "--data", data_.string()}, as_teacher);
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_NE(removed.out.find("Removed \"Ann\": the folder is now"), std::string::npos) << removed.out;
  EXPECT_FALSE(fs::exists(folder));
}

// A character the screen cannot show, pasted with the rest of a name: refused, and Enter does
// not make the rest another student.
TEST_F(ClassFolderTerminal, APastedNameWithAnUnshowableCharacterIsNotTakenForAnother) {
  auto term = menu(-1, -1, -1);
  ASSERT_TRUE(term->wait_for_text("Please type your name and press [Enter].")) << term->screen_text();
  term->send("\u0141ukasz");
  ASSERT_TRUE(term->wait_for_text("Your name: ukasz")) << term->screen_text();
  EXPECT_TRUE(term->contains("(U+0141) cannot be shown here")) << term->screen_text();
  term->wait_idle();
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Your name is not as you typed it: the character U+0141")) << term->screen_text();
  EXPECT_FALSE(fs::exists(data_ / "students" / "ukasz"));
  term->press(keys::kBackspace);
  term->send("z");
  term->wait_idle();
  term->press(keys::kEnter);  // corrected (here: the same letters): now it is the student's choice
  ASSERT_TRUE(term->wait_for_text("Hello, ukasz! Choose a topic.")) << term->screen_text();
  term->wait_idle();
  for (int i = 0; i < 4; ++i) term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
}

// serve's options after the tutor's, and a class of login names refused for the browser.
TEST_F(ClassFolderTerminal, ServeTakesTheTutorsOptionsAndRefusesAClassOfLoginNames) {
  Ran refused = run_to_end({TUTOR_PATH, "--data", data_.string(), "serve", "--no-such-option"});
  if (refused.err.find("built without") != std::string::npos) GTEST_SKIP() << "built without tutor serve";
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err.rfind("tutor serve: ", 0), 0u) << refused.err;  // serve's own parser said it
  ASSERT_EQ(run_to_end({TUTOR_PATH, "init", data_.string(), "--names", "login"}).status, 0);
  Ran login = run_to_end({TUTOR_PATH, "--data", data_.string(), "serve", "--listen", "127.0.0.1:0"});
  EXPECT_EQ(login.status, 1);
  EXPECT_NE(login.err.find(data_.string() + " is a class of login names (tutor init --names login), but in the "
                                            "browser every"),
            std::string::npos)
      << login.err;
  EXPECT_EQ(login.out, "");  // it never listened
}

TEST_F(ClassFolderTerminal, AClassOfLoginNamesAsksNoName) {
  Ran init = run_to_end({TUTOR_PATH, "init", data_.string(), "--names", "login"});
  ASSERT_EQ(init.status, 0) << init.err;
  EXPECT_NE(init.out.find("students are named by their login names"), std::string::npos) << init.out;
  struct passwd* me = ::getpwuid(::geteuid());
  ASSERT_TRUE(me);
  auto term = menu(-1, -1, -1);
  ASSERT_TRUE(term->wait_for_text(std::string("Hello, ") + me->pw_name + "! Choose a topic.")) << term->screen_text();
  term->wait_idle();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);  // the turn over, the tutor ends: nobody types another name
  EXPECT_TRUE(fs::is_directory(data_ / "students" / me->pw_name));
}

TEST_F(ClassFolderTerminal, TheMenuFitsAnEightyByTwentyFourTerminal) {
  // The first topic of the course, the one chosen when the menu opens, finished.
  const TopicEntry& first = course_topics().front();
  fs::create_directories(data_ / "students" / "Zo\u00e9");
  std::ofstream(data_ / "students" / "Zo\u00e9" / "tutor-state")
      << "algebra-tutor-state 1\ntopic " << first.program << " finished 3 1 4 27 3 1797800000\n";
  auto term = menu(-1, -1, -1, 24);
  type_name(*term, "Zo\u00e9");
  ASSERT_TRUE(term->wait_for_text("Hello, Zo\u00e9! Choose a topic.")) << term->screen_text();
  term->wait_idle();
  EXPECT_FALSE(term->contains("Please make this window"));
  EXPECT_EQ(term->text(0, 0, 3), "\u250c\u2500\u2500");
  EXPECT_EQ(term->text(22, 0, 3), "\u2514\u2500\u2500");  // the window's bottom frame
  EXPECT_NE(term->row_text(23).find("to choose, then press [Enter].  F1 help.  [Esc] done."), std::string::npos)
      << term->screen_text();
  // The first topic's detail, finished, in two rows and whole.
  const std::string topic = std::to_string(first.chapter) + "." + std::to_string(first.section);
  EXPECT_NE(term->row_text(16).find("Topic " + topic + ": finished at level 3. Press [Enter] to practise it again from"),
            std::string::npos)
      << term->screen_text();
  EXPECT_EQ(term->text(17, 0, 10), "\u2502 level 1.");
  for (int i = 0; i < 4; ++i) term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
}

TEST_F(ClassFolderTerminal, WhatAProgramSaidIsShownByTheMenuOnceItIsBack) {
  ASSERT_GE(topic53_index_, 0);
  fs::create_directories(root_ / "bin");
  std::ofstream(root_ / "bin" / "topic53")
      << "#!/bin/sh\necho 'topic53: could not save rec: rec: No space left on device (it should hold \"1 2 5 3\")' >&2\n"
         "exit 2\n";
  fs::permissions(root_ / "bin" / "topic53", fs::perms::owner_all);
  pty::Options options;
  options.argv = {TUTOR_PATH, "--data", data_.string()};
  options.env.push_back("ALGEBRA_TUTOR_PROGRAMS=" + (root_ / "bin").string());
  pty::PtyTerminal term(options);
  type_name(term, "Ann");
  ASSERT_TRUE(term.wait_for_text("Hello, Ann! Choose a topic.")) << term.screen_text();
  term.wait_idle();
  for (int i = 0; i < topic53_index_; ++i) term.press(keys::kDown);
  term.press(keys::kEnter);
  ASSERT_TRUE(term.wait_for_text("topic53 stopped without saving (exit status 2).")) << term.screen_text();
  term.wait_idle();
  const std::string screen = term.screen_text();
  EXPECT_NE(screen.find("topic53 said: topic53: could not save rec: rec: No space left"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("on device (it should hold \"1 2 5 3\")"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Could not keep your place"), std::string::npos) << screen;
  for (int i = 0; i < 4; ++i) term.press(keys::kEsc);
  EXPECT_EQ(term.wait_exit(), 0);
}

TEST_F(ClassFolderTerminal, AHostileFolderIsNamedByTheMenuTheReportAndAProgram) {
  const fs::path ann = data_ / "students" / "Ann";
  fs::create_directories(ann);
  const fs::path outside = root_ / "teacher.txt";
  std::ofstream(outside) << "the teacher's file";
  fs::create_symlink(outside, ann / "disk.id");
  ASSERT_EQ(::mkfifo((ann / "tutor-state").c_str(), 0644), 0);

  auto term = menu(-1, -1, -1);
  type_name(*term, "Ann");
  ASSERT_TRUE(term->wait_for_text("/Ann/disk.id is a")) << term->screen_text();
  EXPECT_TRUE(term->contains("symbolic link, not a plain file; ask your teacher to remove")) << term->screen_text();
  EXPECT_TRUE(term->contains("Cannot use your folder:")) << term->screen_text();
  term->wait_idle();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);

  // The report neither hangs on the pipe nor calls Ann "not started".
  Ran report = run_to_end({TUTOR_PATH, "report", "--data", data_.string()});
  EXPECT_EQ(report.status, 1);
  EXPECT_NE(report.err.find("/Ann/tutor-state: is a named pipe, not a plain file"), std::string::npos) << report.err;
  EXPECT_NE(report.out.find("Ann      ?"), std::string::npos) << report.out;

  // A program started there by hand: no disk #1 through a link, so it asks; its log a link too.
  fs::remove(ann / "disk.id");
  std::ofstream(ann / "disk.id") << "1\n";
  fs::create_symlink(outside, ann / "record");
  pty::Options options;
  options.argv = {TOPIC53_PATH, "Ann", "2", "5"};
  options.working_dir = ann.string();
  pty::PtyTerminal program(options);
  ASSERT_TRUE(program.wait_for_text("Problem Set #5")) << program.screen_text();
  program.wait_idle();
  program.press(keys::kEsc);
  program.press(keys::kEsc);
  EXPECT_EQ(program.wait_exit(), 2);
  std::ifstream rec(ann / "rec");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(rec), {}), "2 5 5 3");
  std::ifstream kept(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the teacher's file");
}

}  // namespace

#endif
