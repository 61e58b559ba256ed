// A program run from the menu for a student, with stand-in programs (small shell scripts) that
// do what a real one may: save, save nothing, die by a signal. The argument list, the folder it
// runs in and the state file afterwards are what the menu is responsible for.
#include "menu/topic_run.h"
#include "menu/names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class TopicRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("menu-run-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    folder_ = (root_ / "students" / "Zo\u00e9").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  // A stand-in for topic53 that logs its arguments and working folder, then runs `body`.
  InstalledTopic program(const std::string& body) {
    fs::path path = root_ / "bin" / "topic53";
    std::ofstream(path) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << (root_ / "args").string() << "\"\npwd > \""
                        << (root_ / "cwd").string() << "\"\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return {*find_topic("topic53"), path.string()};
  }
  std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The student's folder, made when missing, as the menu opens it.
  platform::Folder folder() {
    fs::create_directories(folder_);
    std::string error;
    return *platform::Folder::open(folder_, &error);
  }
  fs::path root_;
  std::string folder_;
};

platform::Folder open_folder(const fs::path& dir) {
  std::string error;
  return *platform::Folder::open(dir.string(), &error);
}

TEST_F(TopicRun, AQuitSavesThePlaceAndTheNextStartResumesThere) {
  StudentState state;
  InstalledTopic quit = program("printf '2 5 5 3' > rec; echo 'topic 5.3, 12 problems, level 2' >> record");
  PlayOutcome first = play_topic(quit, "Zo\u00e9", folder(), state);
  ASSERT_FALSE(first.error) << *first.error;
  EXPECT_TRUE(first.verdict.saved);
  EXPECT_EQ(read(root_ / "args"), "Zo\u00e9|1|1|");  // the name as one argument, however it is spelt
  EXPECT_EQ(fs::canonical(read(root_ / "cwd").substr(0, read(root_ / "cwd").size() - 1)), fs::canonical(folder_));

  // What the menu knows survives it: a new menu reads the same place.
  StudentState again = read_state(folder()).state;
  EXPECT_EQ(again.of("topic53"), state.of("topic53"));
  EXPECT_TRUE(again.pending_program.empty());
  ASSERT_EQ(again.history.size(), 1u);
  EXPECT_EQ(next_arguments(again.of("topic53")), (NextArguments{2, 5}));

  play_topic(program("exit 0"), "Zo\u00e9", folder(), again);
  EXPECT_EQ(read(root_ / "args"), "Zo\u00e9|2|5|");
}

TEST_F(TopicRun, AProgramKilledBeforeWritingLeavesThePlaceAsItWas) {
  StudentState state;
  play_topic(program("printf '3 9 5 3' > rec; echo 'topic 5.3, 24 problems, level 3' >> record"), "Zo\u00e9", folder(),
             state);
  // A rec from the run before must not pass for this run's result.
  PlayOutcome killed = play_topic(program("kill -9 $$"), "Zo\u00e9", folder(), state);
  EXPECT_FALSE(killed.verdict.saved);
  EXPECT_NE(killed.verdict.message.find("stopped without saving (stopped by signal 9"), std::string::npos)
      << killed.verdict.message;
  EXPECT_NE(killed.verdict.message.find("level 3, problem set 9"), std::string::npos);
  EXPECT_EQ(next_arguments(read_state(folder()).state.of("topic53")), (NextArguments{3, 9}));
  EXPECT_EQ(read_state(folder()).state.history.size(), 2u);
}

TEST_F(TopicRun, ARunTheMenuDidNotSeeEndIsJudgedOnTheNextStart) {
  fs::create_directories(folder_);
  StudentState state;
  state.pending_program = "topic53";
  state.pending_record_size = 0;
  ASSERT_FALSE(write_state(folder(), state));
  std::ofstream(fs::path(folder_) / "rec") << "Zo\u00e9 1 1 0 0";
  std::ofstream(fs::path(folder_) / "record") << "topic 5.3, 30 problems, level 4\n";

  StudentState later = read_state(folder()).state;
  std::optional<std::string> message = settle_earlier_run("Zo\u00e9", folder(), later);
  ASSERT_TRUE(message);
  EXPECT_NE(message->find("finished"), std::string::npos) << *message;
  EXPECT_EQ(read_state(folder()).state.of("topic53").status, TopicStatus::finished);
  EXPECT_FALSE(settle_earlier_run("Zo\u00e9", folder(), later));  // once only
}

TEST_F(TopicRun, AProgramThatCannotStartChangesNothing) {
  StudentState state;
  InstalledTopic missing{*find_topic("topic53"), (root_ / "bin" / "nothing-here").string()};
  PlayOutcome outcome = play_topic(missing, "Ann", folder(), state);
  EXPECT_FALSE(outcome.verdict.saved);
  EXPECT_NE(outcome.verdict.message.find("could not be started"), std::string::npos) << outcome.verdict.message;
}

TEST(StudentNames, NoNameLeadsOutOfTheStudentsFolder) {
  for (const char* bad : {"..", ".", ".hidden", "a/b", "../x", "a\\b", "", "Ann Lee", "Ann\t", "Abcdefghijk"})
    EXPECT_TRUE(name_problem(bad)) << bad;
  for (const char* good : {"Ann", "Zo\u00e9", "\u00c9lodie", "a.b", "O'Neil"}) EXPECT_FALSE(name_problem(good)) << good;
}

TEST(StateFile, ADamagedLineCostsOnlyItsOwnTopic) {
  fs::path dir = fs::temp_directory_path() / ("menu-state-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / kStateFile) << "algebra-tutor-state 1\n"
                                  << "topic topic53 in-progress 2 5 2 12 1 100\n"
                                  << "topic topic54 in-progress 9 x\n"
                                  << "topic topic99 finished 3 1 4 27 1 100\n";
  StateRead read = read_state(open_folder(dir));
  EXPECT_EQ(read.damage, "line 3 is not understood, and 1 more");
  StudentState& s = read.state;
  EXPECT_EQ(next_arguments(s.of("topic53")), (NextArguments{2, 5}));
  EXPECT_EQ(s.of("topic54").status, TopicStatus::not_started);
  EXPECT_EQ(s.topics.size(), 1u);
  fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(StudentLockTest, OneMenuAtATimeForAStudent) {
  fs::path dir = fs::temp_directory_path() / ("menu-lock-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const uid_t nobody_else = static_cast<uid_t>(-1);
  {
    std::unique_ptr<StudentLock> first = StudentLock::for_student(open_folder(dir), nobody_else);
    EXPECT_TRUE(first->held());
    std::unique_ptr<StudentLock> second = StudentLock::for_student(open_folder(dir), nobody_else);
    EXPECT_EQ(second->status(), StudentLock::Status::in_use);
  }
  EXPECT_TRUE(StudentLock::for_student(open_folder(dir), nobody_else)->held());  // given up with the menu that held it
  struct stat st {};
  ASSERT_EQ(::lstat((dir / kLockFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);  // nobody else may open it
  fs::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(TopicRun, ASessionRunOutsideTheMenuIsTakenOverNotLost) {
  StudentState state;
  ASSERT_FALSE(write_state(folder(), state));
  // The program run by hand in the folder, later than the menu's state.
  std::ofstream(fs::path(folder_) / "rec") << "2 5 5 3";
  std::ofstream(fs::path(folder_) / "record") << "topic 5.3, 12 problems, level 2\n";
  fs::last_write_time(fs::path(folder_) / kStateFile,
                      fs::last_write_time(fs::path(folder_) / "rec") - std::chrono::seconds(1));
  StudentState later = read_state(folder()).state;
  std::optional<std::string> message = settle_earlier_run("Zo\u00e9", folder(), later);
  ASSERT_TRUE(message);
  EXPECT_EQ(*message, "A session outside the menu: Saved: topic 5.3 goes on at level 2, problem set 5.");
  EXPECT_EQ(next_arguments(read_state(folder()).state.of("topic53")), (NextArguments{2, 5}));
  EXPECT_EQ(read_state(folder()).state.of("topic53").problems, 12);
  EXPECT_FALSE(settle_earlier_run("Zo\u00e9", folder(), later));  // once only
  // The menu's next run starts where the session outside it left off.
  play_topic(program("exit 0"), "Zo\u00e9", folder(), later);
  EXPECT_EQ(read(root_ / "args"), "Zo\u00e9|2|5|");
}

TEST_F(TopicRun, AProgramsErrorTextIsKeptForTheMenuToShow) {
  StudentState state;
  PlayOutcome outcome = play_topic(
      program("echo 'topic53: could not save rec: rec: Permission denied (it should hold \"2 5 5 3\")' >&2; exit 2"),
      "Zo\u00e9", folder(), state);
  EXPECT_TRUE(outcome.ran);
  EXPECT_EQ(outcome.program_said, "topic53: could not save rec: rec: Permission denied (it should hold \"2 5 5 3\")\n");
  EXPECT_FALSE(outcome.verdict.saved);
}

}  // namespace
