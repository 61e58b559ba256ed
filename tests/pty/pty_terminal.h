// Runs a program in a pseudo-terminal and watches its screen through a terminal emulator
// (libvterm), for end-to-end tests of the real programs on the real terminal back end.
//
//   pty::PtyTerminal term({.argv = {TOPIC53_PATH, "ANN", "1", "1"}, .working_dir = dir});
//   ASSERT_TRUE(term.wait_for_text("SUBSTITUTION"));
//   term.press(pty::keys::kEnter);            // one key, then wait until it is answered
//   EXPECT_EQ(term.cell(3, 10).fg, 11);       // terminal colour numbers (ANSI), not PC ones
//   EXPECT_EQ(term.pc_attribute(3, 10), 0x1E);
//   term.send_signal(SIGTERM);
//   EXPECT_EQ(term.wait_exit(), 0);
//
// The programs of this project mark each moment they have answered every key and wait for the
// next (an invisible sequence the harness takes out of the output), so press() and wait_idle()
// know when a screen is complete, however slow the machine. Other programs (a shell) get the
// older rule: a screen is complete once no output came for a while.
// Every wait has a timeout and sleeps in poll(); nothing spins. The destructor kills the program
// (and anything it started) if it is still running, so no test leaves a process behind.
// Rows and columns are counted from 0. Text goes in and comes out as UTF-8.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/pty/screen_emulator.h"

namespace pty {

using std::chrono::milliseconds;

// How long a wait lasts by default before it gives up.
inline constexpr milliseconds kDefaultTimeout{5000};
// For programs without idle marks: how long without output counts as a settled screen. Longer
// than the programs' Esc delay, so a key pressed after a settled Esc can never join it into one
// escape sequence.
inline constexpr milliseconds kSettle{120};

// The bytes an xterm sends for the keys the programs use.
namespace keys {
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kEsc = "\x1b";
inline constexpr std::string_view kTab = "\t";
inline constexpr std::string_view kBackspace = "\x7f";
inline constexpr std::string_view kUp = "\x1b[A";
inline constexpr std::string_view kDown = "\x1b[B";
inline constexpr std::string_view kRight = "\x1b[C";
inline constexpr std::string_view kLeft = "\x1b[D";
inline constexpr std::string_view kHome = "\x1b[H";
inline constexpr std::string_view kEnd = "\x1b[F";
inline constexpr std::string_view kPgUp = "\x1b[5~";
inline constexpr std::string_view kPgDn = "\x1b[6~";
inline constexpr std::string_view kF1 = "\x1bOP";
inline constexpr std::string_view kF2 = "\x1bOQ";
inline constexpr std::string_view kF10 = "\x1b[21~";
}  // namespace keys

struct Options {
  std::vector<std::string> argv;  // argv[0] is the path of the program
  // Applied over the test's own environment, from which TERM, LANG, LC_*, NO_COLOR, LINES,
  // COLUMNS and ESCDELAY are removed first. "NAME=value" sets, a bare "NAME" removes.
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8"};
  std::string working_dir;  // empty: the test's current directory
  int rows = 25;
  int cols = 80;
  // The size of a cell in pixels, as the kernel tells it (TIOCGWINSZ); 0: the terminal does not say.
  int cell_pixel_width = 0;
  int cell_pixel_height = 0;
  // The program marks when it waits for a key (the project's own programs); false for others.
  bool idle_marks = true;
  // Another account for the program (a test run as root tries what a student may do): the user
  // and its one group; -1 keeps the test's. `umask` -1 keeps the test's.
  int uid = -1;
  int gid = -1;
  int umask = -1;
  // The emulator answers the program's questions (device attributes, ...); false: a terminal
  // that never answers.
  bool answer_queries = true;
  // The emulator grows or shrinks when the program asks for a size (CSI 8 ; rows ; cols t), as
  // an xterm that allows it does; false: the request is only counted.
  bool grant_size_requests = false;
};

class PtyTerminal {
 public:
  // Starts the program. Throws std::runtime_error if the pseudo-terminal cannot be made; a
  // program that cannot be executed exits with status 127.
  explicit PtyTerminal(const Options& options);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // ---- Input
  // Bytes as typed, in one write (an escape sequence arrives whole).
  void send(std::string_view bytes);
  // One key, then wait until the program has answered it (wait_idle): keys pressed one after
  // another this way are read as separate keys, a lone Esc included.
  void press(std::string_view key);

  // ---- Waiting (reads the program's output meanwhile)
  // Until `done()` holds, checked after every piece of output. False after `timeout`, or at once
  // when it does not hold and the program has closed the terminal.
  bool wait_until(const std::function<bool()>& done, milliseconds timeout = kDefaultTimeout);
  // Until `text` is somewhere on the screen (within one row).
  bool wait_for_text(std::string_view text, milliseconds timeout = kDefaultTimeout);
  // Until the text is nowhere on the screen.
  bool wait_for_text_gone(std::string_view text, milliseconds timeout = kDefaultTimeout);
  // Until the program has answered every key sent and every resize, and waits for the next key
  // (for programs without idle marks: until output has been quiet for kSettle). False after
  // `timeout`, or when the program has closed the terminal.
  bool wait_idle(milliseconds timeout = kDefaultTimeout);
  // Until no output arrived for `quiet`. False if output was still coming after `timeout`.
  bool wait_quiet(milliseconds quiet = kSettle, milliseconds timeout = kDefaultTimeout);
  // Until the program ends: its exit status, 128 + the signal number if a signal killed it, or
  // nothing if it still runs after `timeout`. Reads the rest of its output first.
  std::optional<int> wait_exit(milliseconds timeout = kDefaultTimeout);

  // ---- The screen
  int rows() const { return view_.rows(); }
  int cols() const { return view_.cols(); }
  std::string row_text(int row) const { return view_.row_text(row); }
  // `length` cells from (row, col)
  std::string text(int row, int col, int length) const { return view_.text(row, col, length); }
  std::string screen_text() const { return view_.screen_text(); }  // all rows joined by '\n'
  bool contains(std::string_view text) const { return view_.contains(text); }
  CellInfo cell(int row, int col) const { return view_.cell(row, col); }
  // The PC attribute byte the cell's colours stand for (the program's colour mapping undone),
  // or -1 if they are neither 16 ANSI colours nor the PC's colours in the 256-colour palette.
  int pc_attribute(int row, int col) const { return view_.pc_attribute(row, col); }
  int cursor_row() const { return view_.cursor_row(); }
  int cursor_col() const { return view_.cursor_col(); }
  bool cursor_visible() const { return view_.cursor_visible(); }
  bool alternate_screen() const { return view_.alternate_screen(); }
  // Bells the program rang since it started.
  int bells() const { return view_.bells(); }

  // ---- The terminal
  // Resizes the terminal (the program gets SIGWINCH) and the emulator's screen.
  void resize(int rows, int cols);
  void send_signal(int sig);
  // Closes the terminal, as when the connection drops: the program's reads and writes on it fail
  // from now on and it gets SIGHUP. The screen keeps what it showed last.
  void hang_up();
  pid_t pid() const { return pid_; }
  bool running();
  // The terminal's modes as the program has set them, e.g. to check that it gave them back.
  termios modes() const;
  // Bytes the program wrote to the terminal since it started or since the last reset.
  size_t bytes_received() const { return view_.bytes_shown(); }
  void reset_byte_count() { view_.reset_byte_count(); }
  // The sizes (rows, columns) the program asked the terminal for, in order.
  const std::vector<std::pair<int, int>>& size_requests() const { return size_requests_; }

 private:
  // Reads what the program wrote within `timeout` (at most one chunk); false if nothing came.
  bool pump(milliseconds timeout);
  void feed(const char* bytes, size_t length);
  bool reap(bool block);
  // Picks the size requests out of the program's output.
  void watch_size_requests(const char* bytes, size_t length);

  int master_ = -1;
  int pidfd_ = -1;
  pid_t pid_ = -1;
  bool output_closed_ = false;
  std::optional<int> exit_status_;
  int cell_pixel_width_ = 0, cell_pixel_height_ = 0;
  bool idle_marks_ = true;
  bool answer_queries_ = true;
  bool grant_size_requests_ = false;
  std::string request_;  // a size request so far, split across reads
  std::vector<std::pair<int, int>> size_requests_;
  ScreenEmulator view_;
};

// Processes of a process group that still run (zombies, which only wait for their parent to
// collect them, do not count). The program is its group's leader: pass its pid() to see that
// nothing it started outlived it.
int live_processes_in_group(pid_t group);
// The same count once it has reached 0, or when `timeout` is over: a process killed with its
// group can still be listed for a moment after its parent has collected the leader.
int wait_for_no_processes_in_group(pid_t group, milliseconds timeout = kDefaultTimeout);

}  // namespace pty
