#include "platform/terminal/stack_release.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

// Resident kilobytes of the stack of the main thread, as the kernel counts them.
long stack_resident_kb() {
  std::ifstream maps("/proc/self/smaps");
  std::string line;
  bool in_stack = false;
  while (std::getline(maps, line)) {
    if (line.find("[stack]") != std::string::npos) {
      in_stack = true;
    } else if (in_stack && line.rfind("Rss:", 0) == 0) {
      return std::stol(line.substr(4));
    }
  }
  return -1;
}

__attribute__((noinline)) int touch_deep_stack() {
  volatile char buffer[256 * 1024];
  std::memset(const_cast<char*>(buffer), 1, sizeof buffer);
  return buffer[sizeof buffer - 1];
}

}  // namespace

TEST(StackRelease, GivesBackWhatADeepCallTouchedAndKeepsTheCallersFrames) {
  // The tests' runner calls each test on the main thread, whose stack /proc names.
  char kept[4096];
  std::memset(kept, 'k', sizeof kept);
  ASSERT_EQ(touch_deep_stack(), 1);
  const long before = stack_resident_kb();
  ASSERT_GE(before, 256);
  platform::release_stack_below_caller();
  const long after = stack_resident_kb();
  EXPECT_LT(after, before - 200) << "before " << before << " KB, after " << after << " KB";
  for (char c : kept) ASSERT_EQ(c, 'k');
  // The stack grows into the given-back pages again as before.
  EXPECT_EQ(touch_deep_stack(), 1);
}
