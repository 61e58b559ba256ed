#include "platform/terminal/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

// Standard input replaced by a file for the length of a test.
class InputFromFile {
 public:
  InputFromFile() : saved_(dup(STDIN_FILENO)) {
    int fd = open("/dev/null", O_RDONLY);
    dup2(fd, STDIN_FILENO);
    close(fd);
  }
  ~InputFromFile() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

TEST(StartTerminalBackend, RefusesWhenNotOnATerminal) {
  InputFromFile redirect;
  std::string error;
  EXPECT_EQ(start_terminal_backend(&error), nullptr);
  EXPECT_NE(error.find("terminal"), std::string::npos) << error;
  EXPECT_EQ(start_terminal_backend(nullptr), nullptr);
}

}  // namespace
}  // namespace platform
