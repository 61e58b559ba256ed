// The terminal going away under every program at the moments that matter (waiting for a key,
// writing a screen, opening a window with its ring effect, the disk prompt), by a dropped
// connection, SIGHUP or SIGTERM: the student's place is saved and the program ends promptly.
// And a storm of size changes leaves the screen as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/pty/program_paths.h"
#include "tests/pty/pty_terminal.h"
#include "tests/pty/student_folder.h"
#include "topics/programs.h"

namespace {

namespace fs = std::filesystem;
namespace keys = pty::keys;

struct Program {
  std::string name;
  const char* path;
  std::string quit_rec;  // at level 2, set 5
  std::string record;
};

void PrintTo(const Program& p, std::ostream* out) { *out << p.name; }

// Every text program of the course (topic51's terminal faults have tests of their own).
std::vector<Program> built_programs() {
  std::vector<Program> programs;
  for (const TopicProgram& p : text_programs()) {
    const std::string chapter = std::to_string(p.identity->chapter), section = std::to_string(p.identity->section);
    programs.push_back({p.name(), program_path(p.name()), "2 5 " + chapter + " " + section,
                        "topic " + chapter + "." + section + ", 12 problems, level 2\n"});
  }
  return programs;
}

enum class Moment { waiting, writing, ring, disk_prompt };
enum class Ending { connection_dropped, sighup, sigterm };

class TerminalFaults : public StudentFolderTest<::testing::TestWithParam<Program>> {
 protected:
  std::unique_ptr<pty::PtyTerminal> start(const char* level = "2") {
    EXPECT_NE(GetParam().path, nullptr) << GetParam().name << " is not built";
    return start_program({GetParam().path, "Ann", level, "5"}, 1234567);
  }
};

TEST_P(TerminalFaults, TheTerminalGoingAwaySavesThePlaceAtEveryMoment) {
  for (Moment moment : {Moment::waiting, Moment::writing, Moment::ring, Moment::disk_prompt}) {
    for (Ending ending : {Ending::connection_dropped, Ending::sighup, Ending::sigterm}) {
      SCOPED_TRACE(testing::Message() << "moment " << static_cast<int>(moment) << ", ending "
                                      << static_cast<int>(ending));
      fs::remove(dir_ / "rec");
      fs::remove(dir_ / "record");
      write("disk.id", moment == Moment::disk_prompt ? "2\n" : "1\n");
      auto term = start();
      ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit.")) << term->screen_text();
      ASSERT_TRUE(term->wait_idle());
      switch (moment) {
        case Moment::waiting:
          break;
        case Moment::writing:
          // Whole screens asked for (a repaint after each size change) and never read, as on a
          // stalled connection: the program is blocked writing to a full terminal.
          for (int n = 0; n < 300; ++n) {
            term->resize(25 + n % 2, 80 + n % 2);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
          break;
        case Moment::ring:
          term->send(keys::kEnter);  // opens the choice window ring by ring
          break;
        case Moment::disk_prompt:
          term->press(keys::kEsc);
          term->press(keys::kEsc);
          ASSERT_TRUE(term->wait_for_text("Please, replace disk #2")) << term->screen_text();
          break;
      }
      switch (ending) {
        case Ending::connection_dropped:
          term->hang_up();
          break;
        case Ending::sighup:
          term->send_signal(SIGHUP);
          break;
        case Ending::sigterm:
          term->send_signal(SIGTERM);
          break;
      }
      // Saved without anybody reading the terminal meanwhile.
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!fs::exists(dir_ / "record") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_EQ(read("rec"), GetParam().quit_rec) << "not saved while the terminal was not read";
      EXPECT_EQ(term->wait_exit(), 0);
      if (ending != Ending::connection_dropped) {
        termios modes = term->modes();  // given back, as far as the terminal listens
        EXPECT_TRUE(modes.c_lflag & ICANON);
        EXPECT_TRUE(modes.c_lflag & ECHO);
      }
      EXPECT_EQ(read("record"), GetParam().record);
      EXPECT_EQ(pty::live_processes_in_group(term->pid()), 0);
    }
  }
}

// Every cell's text and colours.
std::vector<std::string> snapshot(const pty::PtyTerminal& term) {
  std::vector<std::string> rows;
  for (int r = 0; r < 25; ++r) {
    std::string row = term.row_text(r) + "|";
    for (int c = 0; c < 80; ++c) row += std::to_string(term.pc_attribute(r, c)) + ",";
    rows.push_back(row);
  }
  return rows;
}

TEST_P(TerminalFaults, AResizeStormLeavesACorrectScreen) {
  write("disk.id", "1\n");
  auto term = start("1");
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit."));
  ASSERT_TRUE(term->wait_idle());
  term->press(keys::kEnter);  // the choice window over the set screen
  const std::vector<std::string> before = snapshot(*term);
  std::mt19937 random(7);
  for (int n = 0; n < 400; ++n) {
    term->resize(20 + static_cast<int>(random() % 30), 60 + static_cast<int>(random() % 60));
    if (n % 8 == 0) term->send("x");  // keys meanwhile: a bell at most, nothing moves
    term->wait_quiet(std::chrono::milliseconds(0));
  }
  term->resize(25, 80);
  ASSERT_TRUE(term->wait_until([&] { return snapshot(*term) == before; }, std::chrono::seconds(10)))
      << term->screen_text();
  // Still answering keys. (Keys typed while the screen was too small were dropped, so the count
  // of keys the program has taken is no guide here: wait for the screen itself.)
  term->send(keys::kDown);
  EXPECT_TRUE(term->wait_until([&] { return snapshot(*term) != before; }));
  for (std::string_view key : {keys::kEsc, keys::kEsc}) {
    term->send(key);
    term->wait_quiet();
  }
  EXPECT_EQ(term->wait_exit(), 0);
  EXPECT_EQ(read("rec").substr(0, 4), "1 5 ");
}

// Two terminals, one student, one folder, both leaving at the same moment.
TEST_P(TerminalFaults, TwoSessionsOfOneStudentInOneFolderKeepBothFilesWhole) {
  write("disk.id", "1\n");
  auto first = start("2");
  auto second = start("3");
  ASSERT_TRUE(first->wait_for_text("Press [Esc] to quit."));
  ASSERT_TRUE(second->wait_for_text("Press [Esc] to quit."));
  first->press(keys::kEsc);
  second->press(keys::kEsc);
  first->send(keys::kEsc);
  second->send(keys::kEsc);
  EXPECT_EQ(first->wait_exit(), 0);
  EXPECT_EQ(second->wait_exit(), 0);
  const std::string quit2 = GetParam().quit_rec, quit3 = "3" + quit2.substr(1);
  const std::string rec = read("rec");
  EXPECT_TRUE(rec == quit2 || rec == quit3) << rec;
  const std::string line2 = GetParam().record;
  const std::string line3 = line2.substr(0, line2.size() - 2) + "3\n";
  const std::string record = read("record");
  EXPECT_TRUE(record == line2 + line3 || record == line3 + line2) << record;
}

// Random bytes and keys typed faster than the screens come (so keys arrive while windows open
// ring by ring and in the middle of escape sequences), then the keys that leave.
TEST_P(TerminalFaults, RandomKeysAtTypingSpeedNeverBreakTheProgram) {
  write("disk.id", "1\n");
  auto term = start("1");
  ASSERT_TRUE(term->wait_for_text("Press [Esc] to quit."));
  const std::string_view known[] = {keys::kEnter, keys::kEnter, keys::kUp, keys::kDown, keys::kPgUp, keys::kPgDn,
                                    keys::kHome,  keys::kEnd,   keys::kF1, keys::kF10,  keys::kLeft, keys::kTab,
                                    keys::kF2,    "x",          "\x1b[",   "\x1bO",     "\x1b[99~",  "\xc3\xa9"};
  std::mt19937 random(11);
  for (int n = 0; n < 1500 && term->running(); ++n) {
    if (random() % 10 == 0) {
      char byte = static_cast<char>(random() % 256);
      if (byte != 0x1b) term->send(std::string_view(&byte, 1));  // no stray Esc: it could quit
    } else {
      term->send(known[random() % (sizeof known / sizeof known[0])]);
    }
    if (n % 16 == 0) term->wait_quiet(std::chrono::milliseconds(0));  // read what came meanwhile
  }
  // Leave: out of any viewer, quit, through the disk prompt. Stray bytes may have made fewer or
  // more keys than counted, so each key waits for quiet output rather than for the key count.
  for (int n = 0; n < 40 && term->running(); ++n) {
    term->send(n % 4 == 3 ? keys::kEnter : keys::kEsc);
    term->wait_quiet();
  }
  EXPECT_EQ(term->wait_exit(), 0);
  const std::string rec = read("rec");
  const std::string chapter_section = std::string(GetParam().quit_rec).substr(4);  // "5 3"
  EXPECT_TRUE(std::regex_match(rec, std::regex("[1-4] [0-9]+ " + chapter_section + "|(Ann )?1 1 0 0"))) << rec;
  const std::string record = read("record");
  EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 1) << record;
  const std::string topic = std::string(GetParam().record).substr(0, 10);  // "topic 5.3,"
  EXPECT_EQ(record.rfind(topic, 0), 0u) << record;
}

INSTANTIATE_TEST_SUITE_P(Programs, TerminalFaults, ::testing::ValuesIn(built_programs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

