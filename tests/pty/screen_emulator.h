// What a terminal shows of one of this project's programs: a terminal emulator (libvterm) fed the
// program's output, with the program's idle marks taken out and held against the keys sent to
// it. The pseudo-terminal harness watches a program through it, and so do the tests and
// benchmarks that reach a program over a WebSocket, where the bytes come from the network.
// Rows and columns are counted from 0. Text comes out as UTF-8.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace pty {

// The keys (input events) a byte string stands for: an escape sequence (CSI or SS3) or a UTF-8
// character is one key, every other byte one key.
int keys_in(std::string_view bytes);

// One screen cell as the emulator shows it.
struct CellInfo {
  char32_t ch = U' ';  // a blank for an empty cell
  int fg = -1;         // colour number 0..255 as the program chose it; -1 the terminal's default,
  int bg = -1;         // -2 a direct RGB colour
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};

namespace detail {
// What the emulator reports besides the cells.
struct EmulatorState {
  std::function<void(const char*, size_t)> answer;  // the emulator's own replies (e.g. to a status query)
  int cursor_row = 0;
  int cursor_col = 0;
  bool cursor_visible = true;
  bool alternate_screen = false;
  int bells = 0;
};

// Takes the idle marks out of the program's output; the rest is what the emulator shows.
class IdleMarkFilter {
 public:
  // The bytes to show of `bytes`, in order (a mark split across reads is held back until whole).
  std::string feed(const char* bytes, size_t length);
  unsigned long serial() const { return serial_; }  // of the newest mark; 0 before the first
  unsigned long keys() const { return keys_; }      // keys the program had taken at that mark
  // Marks whose serial started again: another program (or a new screen of the same one, as
  // the menu makes after each topic) took the terminal, counting keys from its own start.
  unsigned long restarts() const { return restarts_; }
  int rows() const { return rows_; }                // the size it had drawn for
  int cols() const { return cols_; }

 private:
  std::string carry_;
  unsigned long serial_ = 0;
  unsigned long keys_ = 0;
  unsigned long restarts_ = 0;
  int rows_ = 0;
  int cols_ = 0;
};
}  // namespace detail

class ScreenEmulator {
 public:
  // `answer` takes what the terminal itself says back to the program.
  ScreenEmulator(int rows, int cols, std::function<void(const char*, size_t)> answer);
  ~ScreenEmulator();
  ScreenEmulator(const ScreenEmulator&) = delete;
  ScreenEmulator& operator=(const ScreenEmulator&) = delete;

  // What the program wrote.
  void feed(const char* bytes, size_t length);
  // What was typed to the program (counted, so that idle() knows which keys it still owes).
  void typed(std::string_view bytes);
  // The program has answered every key typed, has drawn for this size, and waits for the next
  // key.
  bool idle() const;
  // A wait for idle() gave up: keys the program took as fewer than keys_in() counted. Later
  // waits go on from what it has taken.
  void recount();
  // The size changes (the program is told so by whoever runs it).
  void resize(int rows, int cols);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  std::string row_text(int row) const;                   // the whole row
  std::string text(int row, int col, int length) const;  // `length` cells from (row, col)
  std::string screen_text() const;                       // all rows joined by '\n'
  bool contains(std::string_view text) const;
  CellInfo cell(int row, int col) const;
  // The PC attribute byte the cell's colours stand for (the program's colour mapping undone),
  // or -1 if they are neither 16 ANSI colours nor the PC's colours in the 256-colour palette.
  int pc_attribute(int row, int col) const;
  int cursor_row() const { return state_.cursor_row; }
  int cursor_col() const { return state_.cursor_col; }
  bool cursor_visible() const { return state_.cursor_visible; }
  bool alternate_screen() const { return state_.alternate_screen; }
  int bells() const { return state_.bells; }
  const detail::IdleMarkFilter& marks() const { return marks_; }
  // Bytes shown (the marks left out) since the start or the last reset.
  size_t bytes_shown() const { return bytes_shown_; }
  void reset_byte_count() { bytes_shown_ = 0; }

 private:
  bool drawn() const;

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int cols_;
  detail::EmulatorState state_;
  detail::IdleMarkFilter marks_;
  unsigned long restarts_seen_ = 0;
  unsigned long keys_typed_ = 0;  // keys the program has to take before it is idle
  size_t bytes_shown_ = 0;
};

}  // namespace pty
