// The class menu in a pseudo-terminal with the real programs beside it: a new student, a topic
// started, quit inside it with Esc twice, back in the menu with the new place, and started again
// at the saved level and set; a program killed from outside, which keeps the place as it was;
// and every program that is built, reached from the menu and back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "menu/catalogue.h"
#include "shell/arith.h"
#include "tests/pty/pty_terminal.h"
#include "tests/support/fixed_clock_set.h"
#include "topics/topic53/topic.h"

#if defined(TUTOR_PATH) && defined(TOPIC53_PATH)

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;
constexpr std::time_t kClock = 1234567;
constexpr const char* kName = "Zo\u00e9";
constexpr int kFirstTopicRow = 6;  // screen row of the first topic in the list

class MenuTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("menu-pty-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data_);
    // The menu lists the programs built beside it; find topic53's place in that list.
    std::vector<InstalledTopic> topics = installed_topics({fs::path(TUTOR_PATH).parent_path().string()});
    for (size_t i = 0; i < topics.size(); ++i)
      if (std::string(topics[i].topic.program) == "topic53") topic53_index_ = static_cast<int>(i);
  }
  void TearDown() override { fs::remove_all(data_); }

  std::unique_ptr<pty::PtyTerminal> start() {
    pty::Options options;
    options.argv = {TUTOR_PATH, "--data", data_.string()};
    options.env.push_back("ALGEBRA_TUTOR_CLOCK=" + std::to_string(kClock));
    return std::make_unique<pty::PtyTerminal>(options);
  }
  static ProblemSet preview(int level) { return fixed_clock_set(topic53_module(), level, kClock); }
  void log_in(pty::PtyTerminal& term) {
    ASSERT_TRUE(term.wait_for_text("Please type your name and press [Enter].")) << term.screen_text();
    term.send(kName);
    ASSERT_TRUE(term.wait_for_text(std::string("Your name: ") + kName)) << term.screen_text();
    term.press(keys::kEnter);
    ASSERT_TRUE(term.wait_for_text(std::string("Hello, ") + kName + "! Choose a topic.")) << term.screen_text();
    term.wait_quiet();
  }
  std::string topic53_row(pty::PtyTerminal& term) { return term.row_text(kFirstTopicRow + topic53_index_); }
  std::string read(const std::string& file) {
    std::ifstream in(data_ / "students" / kName / file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The processes the menu started (its children).
  static std::vector<pid_t> children(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> out;
    for (pid_t p; in >> p;) out.push_back(p);
    return out;
  }
  fs::path data_;
  int topic53_index_ = -1;
};

// In the plain C locale the terminal still sends UTF-8: the accented letter reaches the name
// field as bytes it refuses with a word, and the shortened name is not taken for the student.
TEST_F(MenuTerminal, UnderTheCLocaleAnAccentedLetterIsRefusedNotDropped) {
  pty::Options options;
  options.argv = {TUTOR_PATH, "--data", data_.string()};
  options.env = {"TERM=xterm-256color", "LANG=C"};
  pty::PtyTerminal term(options);
  ASSERT_TRUE(term.wait_for_text("Please type your name and press [Enter].")) << term.screen_text();
  term.send(kName);
  ASSERT_TRUE(term.wait_for_text("start the tutor with LANG=C.UTF-8.")) << term.screen_text();
  EXPECT_NE(term.screen_text().find("letters cannot be read"), std::string::npos) << term.screen_text();
  term.press(keys::kEnter);
  ASSERT_TRUE(term.wait_for_text("left out. Correct it with Backspace")) << term.screen_text();
  EXPECT_FALSE(fs::exists(data_ / "students" / "Zo"));
}

TEST_F(MenuTerminal, QuitInsideATopicAndResumeAtTheSavedLevelAndSet) {
  ASSERT_GE(topic53_index_, 0);
  auto term = start();
  log_in(*term);
  // The look of the programs: scheme 1's frame and fill, the highlight bar on the first topic.
  EXPECT_EQ(term->text(0, 0, 3), "┌──");
  EXPECT_EQ(term->pc_attribute(0, 0), 0x70);
  EXPECT_EQ(term->pc_attribute(2, 40), 0x1E);
  EXPECT_EQ(term->pc_attribute(kFirstTopicRow, 3), 0x70);
  EXPECT_NE(topic53_row(*term).find("5.3  SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION not started"),
            std::string::npos)
      << term->screen_text();

  for (int i = 0; i < topic53_index_; ++i) term->press(keys::kDown);
  EXPECT_EQ(term->pc_attribute(kFirstTopicRow + topic53_index_, 3), 0x70);
  EXPECT_TRUE(term->contains("Topic 5.3: not started."));
  term->press(keys::kEnter);

  // Level 1 mastered in one set: the program goes on at level 2 with set 2; quit there.
  ProblemSet first = preview(1);
  ASSERT_TRUE(term->wait_for_text("Problem Set #1")) << term->screen_text();
  term->wait_quiet();
  term->press(keys::kEnter);
  for (int i = 0; i < 3; ++i) {
    for (int n = 0; n < first.problems[i].correct_choice; ++n) term->press(keys::kDown);
    term->press(keys::kEnter);
  }
  ASSERT_TRUE(term->wait_for_text(std::string(kName) + "!")) << term->screen_text();  // praise by name, é and all
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Problem Set #2")) << term->screen_text();
  term->wait_quiet();
  term->press(keys::kEsc);
  term->press(keys::kEsc);

  ASSERT_TRUE(term->wait_for_text("Saved: topic 5.3 goes on at level 2, problem set 2.")) << term->screen_text();
  term->wait_quiet();
  // The line on the session's answers, every one of them kept.
  EXPECT_TRUE(term->contains("Not one wrong answer this time. Excellent work!")) << term->screen_text();
  const std::string answers = read("answers");
  EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 1 + 3);
  EXPECT_NE(topic53_row(*term).find("level 2, set 2"), std::string::npos) << term->screen_text();
  EXPECT_TRUE(term->contains("Topic 5.3: in progress at level 2 (set 2)."));
  EXPECT_EQ(read("rec"), "2 2 5 3");

  // Started again: the level-2 set of set number 2.
  ProblemSet second = preview(2);
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Problem Set #2")) << term->screen_text();
  term->wait_quiet();
  EXPECT_EQ(term->text(6, 7, static_cast<int>(second.problems[0].lines[0].size())), second.problems[0].lines[0]);
  // The first problem answered with the choice after the correct one, then quit: the menu names
  // the mistake that choice is built from.
  term->press(keys::kEnter);
  for (int n = 0; n <= second.problems[0].correct_choice; ++n) term->press(keys::kDown);
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Solutions for Problem 2")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  ASSERT_TRUE(term->wait_for_text("Saved: topic 5.3 goes on at level 2, problem set 2.")) << term->screen_text();
  ASSERT_TRUE(term->wait_for_text("Watch out for: + for - when combining; x's numerator too.")) << term->screen_text();
  EXPECT_EQ(read("record"), "topic 5.3, 3 problems, level 2\ntopic 5.3, 3 problems, level 2\n");

  // Esc twice ends the student's turn, Esc twice at the name prompt leaves the tutor.
  term->wait_quiet();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  ASSERT_TRUE(term->wait_for_text("Please type your name and press [Enter].")) << term->screen_text();
  term->press(keys::kEsc);
  term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_FALSE(term->alternate_screen());
  EXPECT_NE(read("tutor-state").find("topic topic53 in-progress 2 2 2 3 2 "), std::string::npos) << read("tutor-state");
}

TEST_F(MenuTerminal, AProgramKilledFromOutsideKeepsThePlaceAndTheMenuSaysSo) {
  ASSERT_GE(topic53_index_, 0);
  auto term = start();
  log_in(*term);
  for (int i = 0; i < topic53_index_; ++i) term->press(keys::kDown);
  term->press(keys::kEnter);
  ASSERT_TRUE(term->wait_for_text("Problem Set #1")) << term->screen_text();
  std::vector<pid_t> programs = children(term->pid());
  ASSERT_EQ(programs.size(), 1u);
  ::kill(programs[0], SIGKILL);
  ASSERT_TRUE(term->wait_for_text("topic53 stopped without saving")) << term->screen_text();
  EXPECT_TRUE(term->wait_for_text("kept: level 1, problem set 1.")) << term->screen_text();
  EXPECT_NE(topic53_row(*term).find("not started"), std::string::npos) << term->screen_text();
  EXPECT_TRUE(term->running());
  // The killed program left the terminal raw; the menu still gives the user's modes back.
  term->wait_idle();
  for (int i = 0; i < 4; ++i) term->press(keys::kEsc);
  EXPECT_EQ(term->wait_exit(), 0);
  termios modes = term->modes();
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_FALSE(term->alternate_screen());
}

TEST_F(MenuTerminal, EveryBuiltProgramIsReachedFromTheMenuAndHandsThePlaceBack) {
  std::vector<InstalledTopic> topics = installed_topics({fs::path(TUTOR_PATH).parent_path().string()});
  ASSERT_FALSE(topics.empty());
  auto term = start();
  log_in(*term);
  for (size_t i = 0; i < topics.size(); ++i) {
    const TopicEntry& t = topics[i].topic;
    SCOPED_TRACE(t.program);
    term->press(keys::kEnter);
    // The program's own screen, whatever it looks like; its rec names its topic.
    ASSERT_TRUE(term->wait_for_text_gone("Choose a topic.")) << term->screen_text();
    term->wait_idle();
    term->press(keys::kEsc);
    term->press(keys::kEsc);
    const std::string saved = format("Saved: topic %d.%d goes on at level 1, problem set 1.", t.chapter, t.section);
    ASSERT_TRUE(term->wait_for_text(saved)) << term->screen_text();
    term->wait_idle();
    EXPECT_NE(term->row_text(kFirstTopicRow + static_cast<int>(i)).find("level 1, set 1"), std::string::npos)
        << term->screen_text();
    term->press(keys::kDown);
  }
}

}  // namespace

#endif
