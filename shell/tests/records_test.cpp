// "rec", "record" and "disk.id" in a scratch directory.
#include "shell/records.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The record functions use bare file names, so each test changes into a scratch folder of its own;
// the process id keeps test programs running at the same time apart.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("records-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Leave the folder before deleting it, or the process would be left in a directory that no
    // longer exists.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static std::string read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path old_, dir_;
};

// The old text is longer than the new one, so an overwrite without truncation would leave a tail
// and fail the comparison. The file count then shows that "rec" stands alone.
TEST_F(RecordsTest, RecIsReplacedWholeAndLeavesNoTemporaryFile) {
  std::ofstream("rec") << "an older, longer line of text";
  EXPECT_FALSE(write_rec("2 5 5 3"));
  EXPECT_EQ(read("rec"), "2 5 5 3");
  int files = 0;
  for (auto& entry : fs::directory_iterator(dir_)) (void)entry, ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(RecordsTest, ALinkInPlaceOfTheNewFileIsNotFollowed) {
  std::ofstream("victim") << "keep";
  // The link takes the temporary name, "rec.new." and the process id, in advance. A save that
  // wrote through it would change "victim".
  fs::create_symlink("victim", "rec.new." + std::to_string(::getpid()));
  EXPECT_FALSE(write_rec("1 1 5 3"));
  EXPECT_EQ(read("victim"), "keep");
  EXPECT_EQ(read("rec"), "1 1 5 3");
  // Renaming the link itself into place would also make "rec" readable, so its type is checked as
  // well.
  EXPECT_FALSE(fs::is_symlink("rec"));
}

TEST_F(RecordsTest, RecordGrowsByOneLineEachTime) {
  EXPECT_FALSE(append_record("topic 5.3, 12 problems, level 2\n"));
  EXPECT_FALSE(append_record("topic 5.3, 0 problems, level 1\n"));
  EXPECT_EQ(read("record"), "topic 5.3, 12 problems, level 2\ntopic 5.3, 0 problems, level 1\n");
}

TEST_F(RecordsTest, FailuresNameTheFileAndTheReasonAndKeepTheOldRec) {
  fs::create_directory("record");  // cannot be opened for appending, even by root
  auto e = append_record("x\n");
  ASSERT_TRUE(e);
  // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
  EXPECT_EQ(e->rfind("record: ", 0), 0u) << *e;
  EXPECT_NE(e->find("is a folder, not a plain file"), std::string::npos) << *e;

  fs::create_directory("rec");  // cannot be renamed over
  // A folder with something in it cannot be replaced by renaming a file over it, and its survival
  // shows that nothing was cleared away to make room.
  fs::create_directory("rec/keep");
  auto r = write_rec("1 1 5 3");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->rfind("rec: ", 0), 0u) << *r;
  EXPECT_TRUE(fs::is_directory("rec/keep"));
  for (auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find("rec.new"), std::string::npos);
}

TEST_F(RecordsTest, DiskIdIsOnlyANumberWhenItHoldsOne) {
  EXPECT_FALSE(read_disk_id());
  // The temporary stream closes at the end of the statement, so the text is in the file before it
  // is read; opening it again truncates the previous case.
  std::ofstream("disk.id") << "1\n";
  EXPECT_EQ(read_disk_id(), 1);
  std::ofstream("disk.id") << "two";
  EXPECT_FALSE(read_disk_id());
  std::ofstream("disk.id") << "  2";
  EXPECT_EQ(read_disk_id(), 2);
}

}  // namespace
