// A terminal too small for a program (80 x 24, the size most desktop terminals and PuTTY open
// with): the program asks once to be made 80 x 25, and where the terminal does not grow, its
// message names both sizes and Esc twice or Ctrl-C leave it, saving the place as quitting does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"

#if defined(TOPIC53_PATH) && defined(TOPIC51_PATH)

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;

struct SmallCase {
  const char* name;
  const char* path;
  const char* quit_rec;
  const char* record;
  std::vector<std::string_view> way_out;
};

void PrintTo(const SmallCase& c, std::ostream* out) { *out << c.name; }

class SmallTerminal : public StudentFolderTest<::testing::TestWithParam<SmallCase>> {
 protected:
  std::unique_ptr<pty::PtyTerminal> start(bool grant) {
    pty::Options options;
    options.argv = {GetParam().path, "Ann", "2", "5"};
    options.env.push_back("ALGEBRA_TUTOR_CLOCK=1234567");
    options.env.push_back("ALGEBRA_TUTOR_GRAPHICS=cells");
    options.working_dir = dir_.string();
    options.rows = 24;
    options.grant_size_requests = grant;
    return std::make_unique<pty::PtyTerminal>(options);
  }
};

TEST_P(SmallTerminal, TheMessageNamesBothSizesAndOnlyTheWaysOutLeaveIt) {
  auto term = start(false);
  ASSERT_TRUE(term->wait_for_text("Esc twice or Ctrl-C leaves; your place is kept.")) << term->screen_text();
  EXPECT_TRUE(term->contains("at least 80 columns wide and 25 rows high.")) << term->screen_text();
  EXPECT_TRUE(term->contains("It is now 80 columns wide and 24 rows high.")) << term->screen_text();
  EXPECT_EQ(term->size_requests(), (std::vector<std::pair<int, int>>{{25, 80}}));
  ASSERT_TRUE(term->wait_idle());
  // Keys the student cannot see the effect of do nothing, and an Esc with another key between
  // is no way out.
  for (std::string_view key : {keys::kEnter, keys::kEsc, std::string_view("x"), keys::kEsc, keys::kDown})
    term->press(key);
  ASSERT_TRUE(term->wait_idle()) << term->screen_text();
  ASSERT_TRUE(term->running()) << term->screen_text();
  EXPECT_FALSE(fs::exists(dir_ / "rec"));
  for (std::string_view key : GetParam().way_out) term->press(key);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), GetParam().quit_rec);
  EXPECT_EQ(read("record"), GetParam().record);
  expect_terminal_given_back(*term);
  EXPECT_EQ(term->size_requests().size(), 1u);
}

TEST_P(SmallTerminal, ATerminalThatGrowsShowsTheProgramAtOnce) {
  auto term = start(true);
  ASSERT_TRUE(term->wait_for_text("to quit.")) << term->screen_text();
  ASSERT_TRUE(term->wait_idle());
  EXPECT_EQ(term->rows(), 25);
  EXPECT_FALSE(term->contains("It is now")) << term->screen_text();
  // Made smaller again by the student: no second request, the message instead.
  term->resize(24, 80);
  ASSERT_TRUE(term->wait_for_text("It is now 80 columns wide and 24 rows high.")) << term->screen_text();
  EXPECT_EQ(term->size_requests().size(), 1u);
  term->resize(25, 80);
  ASSERT_TRUE(term->wait_for_text("to quit.")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec"), GetParam().quit_rec);
}

const SmallCase kCases[] = {
    {"topic53EscTwice", TOPIC53_PATH, "2 5 5 3", "topic 5.3, 12 problems, level 2\n", {keys::kEsc, keys::kEsc}},
    {"topic53CtrlC", TOPIC53_PATH, "2 5 5 3", "topic 5.3, 12 problems, level 2\n", {"\x03"}},
    {"topic51EscTwice", TOPIC51_PATH, "2 5 5 1", "topic 5.1, 12 problems, level 2\n", {keys::kEsc, keys::kEsc}},
    {"topic51CtrlC", TOPIC51_PATH, "2 5 5 1", "topic 5.1, 12 problems, level 2\n", {"\x03"}},
};
INSTANTIATE_TEST_SUITE_P(Programs, SmallTerminal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif
