// "rec", "record" and "disk.id" when the folder, the disk or another session works against them:
// every fault leaves the old files whole and names the file and the reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "shell/records.h"

namespace fs = std::filesystem;

namespace {

class RecordFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("record-faults-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    set_records_write_call(nullptr);
    fs::current_path(old_);
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  static std::string read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
  // Nothing but the files a test made: no temporary file left behind.
  void expect_only(std::set<std::string> names) {
    std::set<std::string> found;
    for (auto& entry : fs::directory_iterator(dir_)) found.insert(entry.path().filename().string());
    EXPECT_EQ(found, names);
  }
  fs::path old_, dir_;
};

TEST_F(RecordFaults, AReadOnlyFolderKeepsTheOldFilesAndSaysWhy) {
  write("rec", "2 5 5 3");
  write("record", "topic 5.3, 12 problems, level 2\n");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions("record", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root writes anywhere: the save runs in a child that has given up root, as a student would.
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string out = write_rec("3 1 5 3").value_or("saved") + "\n" +
                      append_record("topic 5.3, 0 problems, level 3\n").value_or("saved") + "\n";
    (void)!::write(pipe_fds[1], out.data(), out.size());
    _exit(0);
  }
  close(pipe_fds[1]);
  std::string said;
  char buffer[256];
  for (long n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(said, "rec: Permission denied\nrecord: Permission denied\n");
  EXPECT_EQ(read("rec"), "2 5 5 3");
  EXPECT_EQ(read("record"), "topic 5.3, 12 problems, level 2\n");
  expect_only({"rec", "record"});
}

TEST_F(RecordFaults, ALinkNamedRecIsReplacedAndNothingElseIsTouched) {
  write("other", "the teacher's file");
  for (const char* target : {"other", "missing"}) {
    SCOPED_TRACE(target);
    fs::remove("rec");
    fs::create_symlink(target, "rec");
    EXPECT_FALSE(write_rec("1 1 5 3"));
    EXPECT_FALSE(fs::is_symlink("rec"));
    EXPECT_EQ(read("rec"), "1 1 5 3");
    EXPECT_EQ(read("other"), "the teacher's file");
    EXPECT_FALSE(fs::exists("missing"));
  }
  // A folder named rec cannot be replaced: it stays, with what it holds.
  fs::remove("rec");
  fs::create_directories("rec/keep");
  auto error = write_rec("1 1 5 3");
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "rec: Is a directory");
  EXPECT_TRUE(fs::is_directory("rec/keep"));
  expect_only({"rec", "other"});
}

// A disk that takes `room` more bytes, then fails with `error`; writes that cross the limit are
// cut short first, as a real full disk does.
long room = 0;
int disk_error = ENOSPC;
long filling_disk(int fd, const void* data, unsigned long size) {
  if (room <= 0) {
    errno = disk_error;
    return -1;
  }
  long n = ::write(fd, data, std::min<unsigned long>(size, static_cast<unsigned long>(room)));
  if (n > 0) room -= n;
  return n;
}

TEST_F(RecordFaults, AFullDiskOrAFailingWriteLeavesBothFilesAsTheyWere) {
  struct Case {
    long room;
    int error;
    const char* reason;
  };
  for (const Case& c : {Case{0, ENOSPC, "No space left on device"}, Case{3, ENOSPC, "No space left on device"},
                        Case{7, EIO, "Input/output error"}}) {
    SCOPED_TRACE(c.room);
    write("rec", "2 5 5 3");
    write("record", "topic 5.3, 12 problems, level 2\n");
    set_records_write_call(filling_disk);
    disk_error = c.error;
    room = c.room;
    EXPECT_EQ(write_rec("12 345 5 3").value_or("saved"), std::string("rec: ") + c.reason);
    room = c.room;
    EXPECT_EQ(append_record("topic 5.3, 1041 problems, level 3\n").value_or("saved"),
              std::string("record: ") + c.reason);
    set_records_write_call(nullptr);
    EXPECT_EQ(read("rec"), "2 5 5 3");
    EXPECT_EQ(read("record"), "topic 5.3, 12 problems, level 2\n") << "no piece of a line left behind";
    expect_only({"rec", "record"});
  }
  // Once there is room again, the next session's line follows whole.
  EXPECT_FALSE(append_record("topic 5.3, 0 problems, level 1\n"));
  EXPECT_EQ(read("record"), "topic 5.3, 12 problems, level 2\ntopic 5.3, 0 problems, level 1\n");
}

TEST_F(RecordFaults, DiskIdIsANumberOnlyWhenItPlainlyHoldsOne) {
  struct Case {
    std::string text;
    std::optional<int> disk;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {std::string(1 << 20, '1'), std::nullopt},  // huge, and a number far out of range
      {"4294967297\n", std::nullopt},             // would wrap round to 1
      {"99999999999999999999", std::nullopt},
      {std::string("\x01\xff\x00\x1b[2J", 7), std::nullopt},  // binary
      {std::string(100000, ' ') + "1", std::nullopt},         // the number far beyond the start
      {"  1 \n", 1},
      {"\t1\r\n", 1},
      {"+1", 1},
      {"-1", -1},
      {"- 1", std::nullopt},
      {"1 2", 1},  // read as "%d" reads: the first number
      {"2", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 24)));
    write("disk.id", c.text);
    EXPECT_EQ(read_disk_id(), c.disk);
  }
  // Neither a folder nor a pipe that nobody writes to stops the program.
  fs::remove("disk.id");
  fs::create_directory("disk.id");
  EXPECT_FALSE(read_disk_id());
  fs::remove("disk.id");
  ASSERT_EQ(mkfifo("disk.id", 0644), 0);
  EXPECT_FALSE(read_disk_id());
}

// Two terminals, one student, one folder: both sessions save again and again at the same time.
TEST_F(RecordFaults, TwoSessionsAtOnceNeverMixTheirFiles) {
  const std::string lines[2] = {"Ann 1 1 0 0", "2 17 5 3"};
  const std::string records[2] = {"topic 5.3, 48 problems, level 2\n",
                                  "topic 5.3, 3 problems, level 4, written by the other session\n"};
  constexpr int kSaves = 300;
  pid_t children[2];
  for (int k = 0; k < 2; ++k) {
    children[k] = fork();
    ASSERT_GE(children[k], 0);
    if (children[k] == 0) {
      for (int n = 0; n < kSaves; ++n)
        if (write_rec(lines[k]) || append_record(records[k])) _exit(1);
      _exit(0);
    }
  }
  // Meanwhile the menu reads "rec" whenever it likes.
  int reads = 0, running = 2;
  while (running > 0) {
    std::string rec = read("rec");
    if (!rec.empty()) {
      ++reads;
      ASSERT_TRUE(rec == lines[0] || rec == lines[1]) << rec;
    }
    running = 0;
    for (pid_t child : children) running += waitpid(child, nullptr, WNOHANG) == 0;
  }
  EXPECT_GT(reads, 0);
  std::string rec = read("rec");
  EXPECT_TRUE(rec == lines[0] || rec == lines[1]) << rec;
  std::istringstream log(read("record"));
  int counts[2] = {0, 0};
  for (std::string line; std::getline(log, line);) {
    line += '\n';
    ASSERT_TRUE(line == records[0] || line == records[1]) << line;
    ++counts[line == records[1]];
  }
  EXPECT_EQ(counts[0], kSaves);
  EXPECT_EQ(counts[1], kSaves);
  expect_only({"rec", "record"});
}

}  // namespace
