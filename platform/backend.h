// The one interface between the tutor and the machine it runs on. Everything above platform/
// talks to the screen and the keyboard only through a Backend; which one runs (a real terminal,
// or an in-memory screen for tests) is chosen once, by the program entry or by a test.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

// One character cell: a code page 437 character and a PC attribute byte
// (low nibble foreground, high nibble background, 0x80 blink, 0x08 intensity).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// What read_key returns when the session was ended from outside (terminal closed, SIGTERM):
// never a real key, since KeyCode values are positive.
inline constexpr int kKeyHangup = -1;

// Adapter classes as the window library knows them.
inline constexpr int kAdapterMonochrome = 0;
inline constexpr int kAdapterColour = 1;

class Backend {
 public:
  virtual ~Backend() = default;

  // Copy `count` cells to the screen from (row, col) on, continuing into the next rows.
  virtual void write_cells(int row, int col, const Cell* cells, int count) = 0;
  // The reverse copy, screen to memory.
  virtual void read_cells(int row, int col, Cell* cells, int count) const = 0;
  // Place the hardware cursor; a position outside the 80 x 25 screen hides it.
  virtual void set_cursor(int row, int col) = 0;
  // Scroll the rectangle up by `lines` (0 blanks it), blanking with `attr`.
  virtual void scroll_rect_up(int top, int left, int bottom, int right, int line_count, uint8_t attr) = 0;
  virtual void beep() = 0;
  // Block until a key arrives; returns a KeyCode (keycodes.h) or kKeyHangup.
  virtual int read_key() = 0;
  virtual int adapter_class() const = 0;
  // Pause between two rings of the window effect; `rounds` is the original busy-wait count.
  // Makes what has been written so far visible first.
  virtual void ring_pause(int rounds) = 0;
  // Give the terminal back to the user. Safe to call more than once.
  virtual void restore() = 0;
};

// The backend in use. install_backend does not take ownership.
Backend& backend();
void install_backend(Backend* b);
bool has_backend();

}  // namespace platform
