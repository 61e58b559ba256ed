/*
 * Turns a program's raw output into a readable screen and decides when the program has caught up
 * with its input. Output passes first through the mark filter, which strips idle marks and
 * remembers the newest one; the rest goes to libvterm, whose callbacks record cursor, modes and
 * bells in a shared state. Keys typed are counted separately and compared with the count in the
 * newest mark, so both output and input must be reported here for idleness to mean anything. The
 * screen queries read libvterm's cells on demand, as UTF-8 text or as PC attribute bytes.
 */
#include "tests/pty/screen_emulator.h"

#include <vterm.h>

#include <algorithm>
#include <cstdio>

#include "platform/terminal/terminal_style.h"

namespace pty {

namespace {

// Splits the code point into six-bit groups behind a lead byte that tells the length: U+00E9
// becomes C3 A9.
void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

// ---- Emulator callbacks

void on_output(const char* bytes, size_t length, void* user) {
  auto* state = static_cast<detail::EmulatorState*>(user);
  // Calling an empty std::function would throw, so replies are dropped when nobody takes them.
  if (state->answer) state->answer(bytes, length);
}

int on_termprop(VTermProp prop, VTermValue* value, void* user) {
  auto* state = static_cast<detail::EmulatorState*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) state->cursor_visible = value->boolean;
  if (prop == VTERM_PROP_ALTSCREEN) state->alternate_screen = value->boolean;
  return 1;
}

int on_move_cursor(VTermPos pos, VTermPos, int, void* user) {
  auto* state = static_cast<detail::EmulatorState*>(user);
  state->cursor_row = pos.row;
  state->cursor_col = pos.col;
  return 1;
}

int on_bell(void* user) {
  ++static_cast<detail::EmulatorState*>(user)->bells;
  return 1;
}

const VTermScreenCallbacks kScreenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = on_move_cursor,
    .settermprop = on_termprop,
    .bell = on_bell,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

int colour_number(const VTermColor& colour, bool foreground) {
  // Tested first because a default colour also carries a concrete value, which would otherwise be
  // reported as the program's choice.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;
}

}  // namespace

// Each pass consumes one whole key. A lone ESC, or one before an unlisted byte, counts by itself,
// so ESC ESC gives 2.
int keys_in(std::string_view bytes) {
  int keys = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    auto byte = static_cast<unsigned char>(bytes[i++]);
    if (byte == 0x1b && i < bytes.size() && (bytes[i] == '0' || bytes[i] == '1')) {
      ++i;  // Alt-0 and Alt-1, which the programs take as F10 and F1
    } else if (byte == 0x1b && i < bytes.size() && bytes[i] == 'O') {
      // Skips the O and the byte after it; the clamp covers a sequence cut short.
      i = std::min(i + 2, bytes.size());
    } else if (byte == 0x1b && i < bytes.size() && bytes[i] == '[') {
      // The bracket must be stepped over first: at 0x5b it lies in the final-byte range and would
      // end the scan at once.
      ++i;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7e)) ++i;
      i = std::min(i + 1, bytes.size());
    } else if (byte >= 0xC0) {
      while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) ++i;
    }
    ++keys;
  }
  return keys;
}

namespace detail {

// Bytes not yet decidable stay in carry_ for the next call. The loop handles several marks in one
// read, and the newest well-formed one sets the values.
std::string IdleMarkFilter::feed(const char* bytes, size_t length) {
  static constexpr std::string_view kStart = "\x1b_idle;";
  static constexpr std::string_view kEnd = "\x1b\\";
  carry_.append(bytes, length);
  std::string shown;
  for (;;) {
    size_t start = carry_.find(kStart);
    if (start == std::string::npos) {
      // Hold back a tail that may be the beginning of a mark.
      size_t keep = 0;
      // No whole start is present, so at most six bytes can be the beginning of one. From "ab",
      // ESC, "_id" this shows "ab" and keeps four bytes.
      for (size_t n = std::min(carry_.size(), kStart.size() - 1); n > 0; --n) {
        if (carry_.compare(carry_.size() - n, n, kStart.substr(0, n)) == 0) {
          keep = n;
          break;
        }
      }
      shown += carry_.substr(0, carry_.size() - keep);
      carry_.erase(0, carry_.size() - keep);
      return shown;
    }
    size_t end = carry_.find(kEnd, start);
    shown += carry_.substr(0, start);
    if (end == std::string::npos) {
      // Text before the unfinished mark is already shown; carry_ now begins with the mark and
      // waits for its end.
      carry_.erase(0, start);
      return shown;
    }
    std::string mark = carry_.substr(start + kStart.size(), end - start - kStart.size());
    unsigned long serial = 0, keys = 0;
    int rows = 0, cols = 0;
    // A mark without all four numbers is still removed from the output but changes nothing.
    if (std::sscanf(mark.c_str(), "%lu;%lu;%d;%d", &serial, &keys, &rows, &cols) == 4) {
      // Serials must rise, so an equal one is a restart too. A first mark numbered 1 is not, as
      // serial_ starts at 0.
      if (serial <= serial_) ++restarts_;
      serial_ = serial;
      keys_ = keys;
      rows_ = rows;
      cols_ = cols;
    }
    carry_.erase(0, end + kEnd.size());
  }
}

}  // namespace detail

ScreenEmulator::ScreenEmulator(int rows, int cols, std::function<void(const char*, size_t)> answer)
    : rows_(rows), cols_(cols) {
  // Set before the callbacks are registered. libvterm keeps the address of state_, so the object
  // must stay where it is.
  state_.answer = std::move(answer);
  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, on_output, &state_);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, &state_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

// Frees the screen as well, which belongs to the VTerm.
ScreenEmulator::~ScreenEmulator() { vterm_free(vt_); }

void ScreenEmulator::feed(const char* bytes, size_t length) {
  std::string shown = marks_.feed(bytes, length);
  // A program that took the terminal over counts from its own start; a test waits for its
  // screen before it types on, so every key typed before it counts as answered.
  if (marks_.restarts() != restarts_seen_) {
    restarts_seen_ = marks_.restarts();
    // Without this, nine keys typed to the previous program would keep a new one, counting from 0,
    // from being idle.
    keys_typed_ = marks_.keys();
  }
  bytes_shown_ += shown.size();
  vterm_input_write(vt_, shown.data(), shown.size());
}

// With 4 keys expected but 5 already taken, typing "Ann" makes 8, not 7.
void ScreenEmulator::typed(std::string_view bytes) {
  // Counted from what the program is known to have taken: a sequence it read as more keys than
  // keys_in() counts can never make later waits end early.
  keys_typed_ = std::max(keys_typed_, marks_.keys()) + static_cast<unsigned long>(keys_in(bytes));
}

// False until the first mark, and again after a resize until a mark for the new size arrives.
bool ScreenEmulator::drawn() const {
  return marks_.serial() > 0 && marks_.rows() == rows_ && marks_.cols() == cols_;
}

bool ScreenEmulator::idle() const { return drawn() && marks_.keys() >= keys_typed_; }

void ScreenEmulator::recount() {
  // Without a mark for the present size the count taken is out of date, so the expected count is
  // left alone.
  if (drawn()) keys_typed_ = marks_.keys();
}

void ScreenEmulator::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
}

// The length counts cells, not bytes, and is cut at the right edge: "t²" is two cells but three
// bytes. Combining characters follow their base character.
std::string ScreenEmulator::text(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length && c < cols_; ++c) {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, c}, &cell);
    if (cell.chars[0] == static_cast<uint32_t>(-1)) continue;  // right half of a wide character
    if (cell.chars[0] == 0) {
      out.push_back(' ');
      continue;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) append_utf8(out, cell.chars[i]);
  }
  return out;
}

std::string ScreenEmulator::row_text(int row) const { return text(row, 0, cols_); }

std::string ScreenEmulator::screen_text() const {
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    if (r) out.push_back('\n');
    out += row_text(r);
  }
  return out;
}

// Searches row by row, so text that wraps onto the next row is not found.
bool ScreenEmulator::contains(std::string_view text) const {
  for (int r = 0; r < rows_; ++r) {
    if (row_text(r).find(text) != std::string::npos) return true;
  }
  return false;
}

// Gives only the cell's first character, without combining marks.
CellInfo ScreenEmulator::cell(int row, int col) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
  CellInfo info;
  info.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  info.fg = colour_number(cell.fg, true);
  info.bg = colour_number(cell.bg, false);
  info.bold = cell.attrs.bold;
  info.blink = cell.attrs.blink;
  info.reverse = cell.attrs.reverse;
  info.underline = cell.attrs.underline != 0;
  return info;
}

// Packs blink into bit 7, background into bits 4 to 6 and foreground into bits 0 to 3: background
// 6 with foreground 15 gives 0x6F. Reverse video is not taken into account.
int ScreenEmulator::pc_attribute(int row, int col) const {
  CellInfo c = cell(row, col);
  if (c.fg < 0 || c.bg < 0) return -1;
  // The PC's colours from the 256-colour palette, where the program chose them there.
  int fg = platform::pc_colour_of(c.fg, platform::Palette::pc_256);
  int bg = platform::pc_colour_of(c.bg, platform::Palette::pc_256);
  // Both colours must come from the PC palette; otherwise the pair is tried as ANSI colours below.
  if (fg >= 0 && bg >= 0) {
    if (bg > 7) return -1;  // a bright background is no attribute of the text screen
    return (c.blink ? 0x80 : 0) | bg << 4 | fg;
  }
  if (c.fg > 15 || c.bg > 7) return -1;
  // Bold stands for the intensity bit, so it adds 8 to a dark foreground and changes nothing on a
  // bright one.
  fg = platform::pc_colour(c.fg) | (c.bold ? 8 : 0);
  return (c.blink ? 0x80 : 0) | platform::pc_colour(c.bg) << 4 | fg;
}

}  // namespace pty
