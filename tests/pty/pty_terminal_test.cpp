// The harness itself, on a shell: what the program gets (arguments, environment, directory,
// size), exit statuses, and that nothing outlives a test.
#include "tests/pty/pty_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>


namespace {

// Runs the script through sh -c. A plain shell prints no idle marks, so they are switched off and
// tests on it wait for text or for the exit.
pty::Options shell(const std::string& script) {
  pty::Options options;
  options.argv = {"/bin/sh", "-c", script};
  options.idle_marks = false;
  return options;
}

TEST(PtyTerminal, ProgramGetsItsDirectoryEnvironmentAndSize) {
  // ${LANG-none} prints "none" only when LANG is unset, not when it is empty; stty size prints
  // rows, then columns.
  const char* script = "printf '%s|%s|%s|%s|' \"$(pwd)\" \"$TERM\" \"${LANG-none}\" \"$EXTRA\"; stty size; exit 3";
  pty::Options options = shell(script);
  options.working_dir = "/tmp";
  options.rows = 30;
  options.cols = 100;
  {
    pty::PtyTerminal term(options);
    EXPECT_TRUE(term.wait_for_text("/tmp|xterm-256color|C.UTF-8||30 100")) << term.screen_text();
    EXPECT_EQ(term.wait_exit(), 3);
  }
  options.env = {"TERM=vt100", "EXTRA=yes"};  // replaces the defaults: no LANG
  pty::PtyTerminal term(options);
  EXPECT_TRUE(term.wait_for_text("/tmp|vt100|none|yes|30 100")) << term.screen_text();
  EXPECT_EQ(term.wait_exit(), 3);
}

TEST(PtyTerminal, ReportsExitStatusesAndSignals) {
  pty::Options missing;
  missing.argv = {"/nonexistent/program"};
  EXPECT_EQ(pty::PtyTerminal(missing).wait_exit(), 127);

  // exec puts sleep in the shell's place, so the signal below reaches sleep itself; "ready" proves
  // the script got that far.
  pty::PtyTerminal term(shell("echo ready; exec sleep 100"));
  ASSERT_TRUE(term.wait_for_text("ready"));
  // Running out of time yields nullopt and leaves the program alive, to be signalled next.
  EXPECT_EQ(term.wait_exit(std::chrono::milliseconds(200)), std::nullopt);
  EXPECT_TRUE(term.running());
  term.send_signal(SIGTERM);
  EXPECT_EQ(term.wait_exit(), 128 + SIGTERM);
}

TEST(PtyTerminal, TypedBytesReachTheProgramAndDestructionLeavesNoProcess) {
  pid_t group;
  {
    // An ignored HUP is inherited by both sleeps, so closing the terminal alone would not end
    // them.
    pty::PtyTerminal term(shell("trap '' HUP; read line; echo \"got <$line>\"; sleep 100 & sleep 100"));
    term.send("hello");
    term.press(pty::keys::kEnter);
    EXPECT_TRUE(term.wait_for_text("got <hello>")) << term.screen_text();
    // Taken while the terminal still exists, because the group is checked after its destruction.
    group = term.pid();
  }
  EXPECT_EQ(pty::wait_for_no_processes_in_group(group), 0);
}

}  // namespace

namespace {

TEST(IdleMarks, AreTakenOutOfTheOutputEvenWhenSplitAcrossReads) {
  pty::detail::IdleMarkFilter filter;
  std::string shown = filter.feed("ab\x1b_id", 6);
  shown += filter.feed("le;7;3;25;80\x1b", 13);
  EXPECT_EQ(filter.serial(), 0u);  // not whole yet
  // The leading backslash completes the mark, so "cd" and the bold sequence come out, while the
  // final ESC is held back as a possible new mark.
  shown += filter.feed("\\cd\x1b[1m\x1b", 8);
  EXPECT_EQ(filter.serial(), 7u);
  EXPECT_EQ(filter.keys(), 3u);
  shown += filter.feed("_", 1);  // an ESC that turns out to be something else is shown after all
  shown += filter.feed("x", 1);
  EXPECT_EQ(shown, "abcd\x1b[1m\x1b_x");
}

TEST(IdleMarks, ASerialStartingAgainIsAnotherProgram) {
  pty::detail::IdleMarkFilter filter;
  std::string mark = "\x1b_idle;4;9;25;80\x1b\\";
  filter.feed(mark.data(), mark.size());
  EXPECT_EQ(filter.restarts(), 0u);
  // Serial 1 after 4 counts as a restart, and the key count falls from 9 to 0.
  mark = "\x1b_idle;1;0;25;80\x1b\\";
  filter.feed(mark.data(), mark.size());
  EXPECT_EQ(filter.restarts(), 1u);
  EXPECT_EQ(filter.keys(), 0u);
}

TEST(IdleMarks, CountKeysAsTheProgramTakesThem) {
  // ESC and a following digit are separate literals, as the hex escape would otherwise swallow the
  // digit. ESC 2 is two keys because only 0 and 1 join the ESC.
  struct Case {
    std::string_view bytes;
    int keys;
  } cases[] = {{pty::keys::kEnter, 1}, {pty::keys::kF1, 1}, {pty::keys::kF10, 1}, {pty::keys::kPgDn, 1},
               {"\x1b\x1b", 2}, {"Ann", 3}, {"Jos\xc3\xa9", 4}, {"\x1b[A\x1b[B", 2},
               {"\x1b" "1", 1}, {"\x1b" "0", 1}, {"\x1b" "2", 2}};
  for (const Case& c : cases) EXPECT_EQ(pty::keys_in(c.bytes), c.keys) << c.bytes;
}

}  // namespace
