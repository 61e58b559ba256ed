// Who is working now: the students whose lock is held (here by this process, as a menu holds
// it), the topic their menu's state says they are in and the level and set of their latest
// answer, and this server's sessions matched to them by the lock file their menu holds open.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "menu/class_folder.h"
#include "menu/student_files.h"
#include "menu/teacher_data.h"
#include "shell/answer_line.h"
#include "web/teacher_worker.h"

namespace {

namespace fs = std::filesystem;

class WorkingNow : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("working-now-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    const std::time_t soon = std::time(nullptr) + 60;  // after the state was written: this topic's answer
    student("Ann", "topic topic53 in-progress 1 2 1 3 1 0\npending topic53 0\n",
            iso_local_time(soon) + "\t5.3\t2\t4\t1\t1\tx + y = 2; x - y = 0\t2\t1\tplus-for-minus-x\t5\n");
    student("Bob", "", "");
    student("Cy", "pending topic61 0\n", "");
  }
  void TearDown() override { fs::remove_all(data_); }

  void student(const std::string& name, const std::string& state, const std::string& answers) {
    fs::create_directories(data_ / "students" / name);
    std::ofstream(data_ / "students" / name / "disk.id") << "1\n";
    std::ofstream(data_ / "students" / name / "tutor-state") << "algebra-tutor-state 1\n" << state;
    if (!answers.empty()) std::ofstream(data_ / "students" / name / "answers") << answers;
  }

  // The student's lock, held as the student's menu holds it.
  std::unique_ptr<StudentLock> hold(const std::string& name) {
    std::string error;
    std::optional<platform::Folder> folder = classes_->students().open_folder(name, &error);
    std::unique_ptr<StudentLock> lock = StudentLock::for_student(*folder, static_cast<uid_t>(-1));
    EXPECT_TRUE(lock->held()) << name;
    return lock;
  }

  fs::path data_;
  std::optional<ClassFolder> classes_;
};

TEST_F(WorkingNow, HeldLocksAreStudentsAtWorkAndTheServersSessionsAreMatchedToThem) {
  std::string error;
  classes_ = ClassFolder::open(data_.string(), false, &error);
  ASSERT_TRUE(classes_) << error;
  TeacherData data(*classes_);
  EXPECT_TRUE(data.at_work().empty());  // Cy's state says "in a topic", but nobody holds the lock

  auto ann = hold("Ann");
  auto bob = hold("Bob");
  std::vector<TeacherData::AtWork> at_work = data.at_work();
  ASSERT_EQ(at_work.size(), 2u);
  EXPECT_EQ(at_work[0].name, "Ann");
  EXPECT_EQ(at_work[0].program, "topic53");
  EXPECT_EQ(at_work[0].level, 2);  // the latest answer's, not the level the topic began at
  EXPECT_EQ(at_work[0].set_number, 4);
  EXPECT_GT(at_work[0].topic_since, 0);
  EXPECT_EQ(at_work[1].name, "Bob");
  EXPECT_EQ(at_work[1].program, "");  // at the menu

  // This process holds Ann's and Bob's lock files open: as a session's menu, it is matched to
  // the first of them it holds; a session at the name prompt holds none.
  std::vector<web::LiveSession> sessions = {{::getpid(), 75}, {1, 3}};
  std::vector<std::vector<std::pair<dev_t, ino_t>>> files = {web::open_files_of(::getpid()), {}};
  nlohmann::json now = nlohmann::json::parse(web::working_now_json(sessions, files, at_work, std::time(nullptr)));
  ASSERT_EQ(now["working"].size(), 3u) << now.dump();
  const nlohmann::json& first = now["working"][0];
  EXPECT_EQ(first["name"], "Ann");
  EXPECT_EQ(first["where"], "browser");
  EXPECT_EQ(first["topic"], "5.3");
  EXPECT_EQ(first["level"], 2);
  EXPECT_EQ(first["set"], 4);
  EXPECT_EQ(first["seconds"], 75);
  EXPECT_TRUE(now["working"][1]["name"].is_null());  // typing a name
  EXPECT_EQ(now["working"][1]["seconds"], 3);
  const nlohmann::json& bob_now = now["working"][2];
  EXPECT_EQ(bob_now["name"], "Bob");
  EXPECT_EQ(bob_now["where"], "terminal");
  EXPECT_TRUE(bob_now["topic"].is_null());
  EXPECT_TRUE(bob_now["seconds"].is_null());

  ann.reset();  // Ann's menu ends
  at_work = data.at_work();
  ASSERT_EQ(at_work.size(), 1u);
  EXPECT_EQ(at_work[0].name, "Bob");
  // Nothing was made or changed in the students' folders by looking.
  EXPECT_FALSE(fs::exists(data_ / "students" / "Cy" / "tutor-lock"));
}

}  // namespace
