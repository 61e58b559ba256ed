// A whole program leaving when its files work against it: a disk.id that is no plain 1 keeps
// the disk prompt up until it is put right, and a save that fails says what the file should hold.
#include <gtest/gtest.h>

#include <cerrno>

#include "shell/records.h"
#include "tests/session/session_fixture.h"
#include "topics/topic53/topic.h"

namespace {

using key::kEnter, key::kEsc;

class FileFaults : public SessionTest {};

TEST_F(FileFaults, ADiskIdThatIsNotPlainlyOneKeepsThePromptUntilItIs) {
  const std::string texts[] = {"", std::string("\x01\xff\x00", 3), "4294967297", "-1", "one", "  +2"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    prepare(topic53_module(), "Ann", 2, 5);
    write_file("disk.id", text);
    backend_->set_before_key([this](int n) {
      screens_.push_back(capture());
      if (n == 3) write_file("disk.id", "1\n");  // the teacher puts the disk right
    });
    EXPECT_EQ(play({kEsc, kEsc, kEnter, kEnter}), 0);
    EXPECT_TEXT(at_key(2), 10, 15, "Please, replace disk #");
    EXPECT_TEXT(at_key(3), 10, 40, "in drive A with disk #1.");
    EXPECT_EQ(read_file("rec"), "2 5 5 3");
  }
}

long full_disk(int, const void*, unsigned long) {
  errno = ENOSPC;
  return -1;
}

TEST_F(FileFaults, AFailedSaveNamesWhatTheFileShouldHold) {
  write_file("rec", "1 1 5 3");
  prepare(topic53_module(), "Ann", 2, 5);
  set_records_write_call(full_disk);
  EXPECT_EQ(play({kEsc, kEsc}), 0);
  set_records_write_call(nullptr);
  EXPECT_EQ(read_file("rec"), "1 1 5 3");
  EXPECT_EQ(read_file("record"), "");
  ASSERT_EQ(save_errors().size(), 2u);
  EXPECT_EQ(save_errors()[0], "rec: No space left on device (it should hold \"2 5 5 3\")");
  EXPECT_EQ(save_errors()[1], "record: No space left on device (it should hold \"topic 5.3, 12 problems, level 2\")");
}

}  // namespace
