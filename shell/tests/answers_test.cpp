// The "answers" line read back as it was written, damaged lines refused, and the log it goes to
// when the disk fills, a write fails midway, sessions write at once, the file outgrows its limit
// or is no plain file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/folder.h"
#include "shell/answer_line.h"
#include "shell/answers.h"
#include "shell/records.h"
#include "tests/support/filling_disk.h"

namespace fs = std::filesystem;

namespace {

AnswerLine sample() {
  AnswerLine a;
  a.when = 1797900000;  // 2026-12-22T00:40:00Z
  a.chapter = 6;
  a.section = 1;
  a.level = 2;
  a.set_number = 17;
  a.problem = 3;
  a.attempt = 2;
  a.problem_text = "(x - 3)\u00b2 = 80";
  a.chosen = 4;
  a.correct = 1;
  a.mistake = "constant-sign-kept";
  a.seconds = 12;
  return a;
}

TEST(AnswerLine, ReadsBackWhatItWrites) {
  const char* tz = std::getenv("TZ");
  const std::string old_tz = tz ? tz : "";
  ::setenv("TZ", "CET-1", 1);  // a POSIX rule: no time zone files needed
  ::tzset();
  AnswerLine a = sample();
  const std::string line = format_answer_line(a);
  EXPECT_EQ(line, "2026-12-22T01:40:00+01:00\t6.1\t2\t17\t3\t2\t(x - 3)\u00b2 = 80\t4\t1\tconstant-sign-kept\t12");
  std::optional<AnswerLine> back = parse_answer_line(line + "\r");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->utc_offset, 3600);
  back->utc_offset = 0;
  EXPECT_EQ(*back, a);
  // A tab or a line end in a text would split the line: they become blanks.
  a.problem_text = "a\tb\nc";
  EXPECT_EQ(parse_answer_line(format_answer_line(a))->problem_text, "a b c");
  // Fields a later version adds after these are left alone.
  EXPECT_TRUE(parse_answer_line(line + "\tsomething new"));
  if (tz)
    ::setenv("TZ", old_tz.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

TEST(AnswerLine, RefusesWhatIsNoAnswer) {
  const std::string good = "2026-12-22T01:40:00+01:00\t6.1\t2\t17\t3\t2\tx\u00b2 = 9\t4\t1\tone-root-only\t12";
  ASSERT_TRUE(parse_answer_line(good));
  auto with = [&](int field, const std::string& value) {
    std::vector<std::string> f;
    std::stringstream in(good);
    for (std::string s; std::getline(in, s, '\t');) f.push_back(s);
    f[static_cast<size_t>(field)] = value;
    std::string line;
    for (size_t n = 0; n < f.size(); ++n) line += (n ? "\t" : "") + f[n];
    return line;
  };
  const std::vector<std::string> damaged = {
      "",
      kAnswersHeader,
      good.substr(0, good.rfind('\t')),  // a field short
      with(0, "2026-12-22 02:20:00"),
      with(0, "2026-13-22T02:20:00+01:00"),
      with(0, "2026-12-22T02:20:00"),  // no offset
      with(1, "61"),
      with(2, "4"),
      with(3, "0"),
      with(4, "4"),
      with(5, "3"),
      with(7, "6"),
      with(8, "x"),
      with(10, "-1"),
      with(10, "12s"),
      with(7, "1"),  // right, yet a mistake named
  };
  for (const std::string& line : damaged) EXPECT_FALSE(parse_answer_line(line)) << line;
  // A wrong answer whose program names no mistake is still an answer.
  EXPECT_TRUE(parse_answer_line(with(9, "")));
}

TEST(AnswerLine, TimesWithTheirOffsets) {
  int offset = 1;
  EXPECT_EQ(parse_iso_time("2026-12-22T00:40:00Z", &offset), 1797900000);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(parse_iso_time("2026-12-21T19:40:00-05:00", &offset), 1797900000);
  EXPECT_EQ(offset, -5 * 3600);
  EXPECT_EQ(parse_iso_time("2026-12-22T06:10:00+0530"), 1797900000);
  EXPECT_FALSE(parse_iso_time("2026-12-22T00:40:00+25:00"));
}

TEST(AnswerLine, TheProblemInShortIsOneLineOfUnicode) {
  // Code page 437 as the screen has it: the systems' lines lined up with blanks, a determinant's
  // bars, a square.
  EXPECT_EQ(problem_in_short({"  2x - 3y = 5", "   x +  y = -4"}), "2x - 3y = 5; x + y = -4");
  EXPECT_EQ(problem_in_short({"\xB3  1 -9 \xB3", "\xB3  2  3 \xB3"}), "\u2502 1 -9 \u2502; \u2502 2 3 \u2502");
  EXPECT_EQ(problem_in_short({"x\xFD = 75"}), "x\u00b2 = 75");
  EXPECT_EQ(problem_in_short({"8s + 6t = 4", "(   ,3/4)", " "}), "8s + 6t = 4; ( ,3/4)");
}

class AnswersLog : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("answers-log-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    set_records_write_call(nullptr);
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static std::string read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::optional<std::string> append(const std::string& line, off_t limit = 1 << 20) {
    return platform::Folder::current().append_to_log("answers", line, {"header", "answers.1", limit, 200});
  }
  fs::path old_, dir_;
};

// A disk that fails after the first few bytes of every write.
long failing_midway(int fd, const void* data, unsigned long size) {
  static bool cut = false;
  cut = !cut;
  if (!cut) {
    errno = EIO;
    return -1;
  }
  return ::write(fd, data, std::min<unsigned long>(size, 3));
}

TEST_F(AnswersLog, BeginsWithTheHeaderAndKeepsWholeLinesWhenWritesFail) {
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_FALSE(append("one"));
  EXPECT_EQ(read("answers"), "header\none\n");
  filling_disk_room = 6;  // "two\n" fits, "three\n" does not
  set_records_write_call(filling_disk);
  EXPECT_FALSE(append("two"));
  EXPECT_EQ(append("three"), "answers: No space left on device");
  EXPECT_EQ(read("answers"), "header\none\ntwo\n");
  set_records_write_call(failing_midway);
  EXPECT_EQ(append("four"), "answers: Input/output error");
  set_records_write_call(nullptr);
  EXPECT_EQ(read("answers"), "header\none\ntwo\n");
  EXPECT_FALSE(append("five"));
  EXPECT_EQ(read("answers"), "header\none\ntwo\nfive\n");
  // The file is made as the folder's other files are: the group reads it when it reads the folder.
  EXPECT_EQ(fs::status("answers").permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AnswersLog, IsRotatedAtItsLimit) {
  const off_t limit = 7 + 5 * 3 + 1;  // the header and five lines of "nn\n", and a byte
  for (int n = 10; n < 24; ++n) EXPECT_FALSE(append(std::to_string(n), limit));
  // Rotated twice: the older file holds the lines before the newest file's.
  EXPECT_EQ(read("answers.1"), "header\n15\n16\n17\n18\n19\n");
  EXPECT_EQ(read("answers"), "header\n20\n21\n22\n23\n");
}

TEST_F(AnswersLog, ConcurrentSessionsNeverInterleaveALine) {
  const std::string line(300, 'x');
  constexpr int kWriters = 6, kLines = 80;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int n = 0; n < kLines; ++n)
        if (platform::Folder::current().append_to_log("answers", std::to_string(w) + line, {"header", "answers.1", 1 << 20, 10000}))
          _exit(1);
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::stringstream in(read("answers"));
  std::string l;
  std::getline(in, l);
  EXPECT_EQ(l, "header");
  int lines = 0;
  for (; std::getline(in, l); ++lines) EXPECT_EQ(l.substr(1), line) << "line " << lines;
  EXPECT_EQ(lines, kWriters * kLines);
}

TEST_F(AnswersLog, RefusesWhatIsNoPlainFileAndALockHeldTooLong) {
  std::ofstream("teacher") << "the teacher's file";
  fs::create_symlink("teacher", "answers");
  EXPECT_EQ(append("one"), "answers: is a symbolic link, not a plain file");
  EXPECT_EQ(read("teacher"), "the teacher's file");
  fs::remove("answers");
  fs::create_directory("answers.1");
  EXPECT_FALSE(append("one", 10));
  EXPECT_EQ(append("two", 10), "answers: cannot be moved to answers.1 (Is a directory)");
  EXPECT_EQ(read("answers"), "header\none\n");
  // A classmate who can read the file can lock it: the session waits a while, then goes on.
  int fd = ::open("answers", O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  pid_t pid = fork();
  if (pid == 0) _exit(append("three") == "answers: locked by another session for too long" ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(fd);
  EXPECT_EQ(read("answers"), "header\none\n");
}

}  // namespace
