// A developer's look at the window library on a real terminal: overlapping framed windows in
// several colour schemes and frame styles, a scrolling text area and a status line. Enter closes
// the top window (closing the last one ends the demo), Esc ends it at once; the arrow keys and
// PgUp/PgDn scroll the text window while it is open.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/program_exit.h"
#include "platform/terminal/terminal_backend.h"
#include "textwin/textwin.h"

namespace {

struct DemoWindow {
  int top, left, bottom, right;
  const char* title;
  uint16_t flags;
  int scheme;
  std::vector<const char*> lines;
};

// Glyphs a tutor screen needs: x squared, plus-minus, square root, the multiplication dot, arrows.
const DemoWindow kWindows[] = {
    {1, 2, 10, 39, " Scheme 1: single frame ", 0x2022, 1,
     {"Yellow on blue, light grey frame.", "x\xFD - 9 = 0  \xF1\xFB" "9  3\xFA" "4 \x18\x19",
      "Flags 0x2022: rings, single frame."}},
    {4, 22, 13, 59, " Scheme 2: style 2 frame ", 0x2042, 2,
     {"Red on light grey, red frame.", "Flags 0x2042: rings, single", "vertical, double horizontal."}},
    {7, 40, 16, 77, " Scheme 3: double frame ", 0x2002, 3,
     {"Light cyan on black, blue frame.", "Flags 0x2002: rings, double frame."}},
};
const DemoWindow kScrollWindow = {11, 8, 22, 51, " Scrolling text, plain frame ", 0x0042, 4, {}};
constexpr int kScrollRows = 40;
constexpr int kScrollCols = 60;

const char kStatus[] = " Enter: close the top window   \x18\x19 PgUp PgDn \x1B\x1A: scroll   Esc: quit";

int16_t open_demo_window(const DemoWindow& d, int rows, int cols) {
  int16_t handle = win_open(d.top, d.left, d.bottom, d.right, d.title, d.flags, rows, cols, d.scheme, ' ');
  for (size_t i = 0; i < d.lines.size(); ++i) win_print_at(static_cast<int>(i), 1, d.lines[i]);
  return handle;
}

// The status line lives outside every window, written straight to the screen.
void show_status_line() {
  std::string line = kStatus;
  line.resize(platform::kScreenCols - 1, ' ');
  direct_output = 1;
  win_print_at_attr(24, 0, line.c_str(), 0x70);
  direct_output = 0;
  win_cursor(0);
}

int16_t open_scroll_window() {
  int16_t handle = open_demo_window(kScrollWindow, kScrollRows, kScrollCols);
  for (int row = 0; row < kScrollRows; ++row) {
    char line[kScrollCols + 1];
    std::snprintf(line, sizeof line, "Line %02d of %d: %s", row + 1, kScrollRows,
                  row % 2 ? "The text area is wider: Left/Right show more|"
                          : "Up/Down/PgUp/PgDn move the view up and down.");
    win_print_at(row, 0, line);
  }
  win_goto(0, 0);  // show the text from its top-left corner
  return handle;
}

// Scrolls the text window for a scrolling key; false for any other key.
bool scroll(int16_t handle, int key) {
  const int page = kScrollWindow.bottom - kScrollWindow.top - 1;
  switch (key) {
    case key::kUp: return win_scroll(handle, kScrollUp, 1) == 0;
    case key::kDown: return win_scroll(handle, kScrollDown, 1) == 0;
    case key::kPgUp: return win_scroll(handle, kScrollUp, page) == 0;
    case key::kPgDn: return win_scroll(handle, kScrollDown, page) == 0;
    case key::kLeft: return win_scroll(handle, kScrollLeft, 8) == 0;
    case key::kRight: return win_scroll(handle, kScrollRight, 8) == 0;
    default: return false;
  }
}

void run_demo() {
  screen_init(0);
  std::vector<int16_t> stack;
  for (const DemoWindow& d : kWindows) {
    stack.push_back(open_demo_window(d, 0, 0));
    win_show(stack.back());
  }
  const int16_t scroll_window = open_scroll_window();
  stack.push_back(scroll_window);
  win_show(scroll_window);
  show_status_line();

  while (!stack.empty()) {
    int key = get_key();
    if (key == key::kEsc) break;
    if (key == key::kEnter) {
      win_close(stack.back());
      stack.pop_back();
    } else if (stack.back() != scroll_window || !scroll(scroll_window, key)) {
      beep();
    }
  }
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<platform::Backend> terminal = platform::start_terminal_backend(&error);
  if (!terminal) {
    std::fprintf(stderr, "window_demo: %s\n", error.c_str());
    return 1;
  }
  platform::install_backend(terminal.get());
  int status = 0;
  try {
    run_demo();
  } catch (const platform::ProgramExit& exit) {  // the terminal was closed or we were told to stop
    status = exit.status;
  }
  terminal->restore();
  return status;
}
