/*
 * Implements the shell's screen on top of the text window library. Callers name a window by its
 * role; the role selects a style and a stored handle, and later writes, scrolls and closes go
 * through that handle. Handles of the set, choice and message windows are globals, the others sit
 * in an array, and 0 means closed in both. Call start first, since it prepares the screen and
 * picks the frame attribute. Help windows are separate: their handle is returned to the caller,
 * who passes it back to show, scroll and close them.
 */
#include "shell/text_screen.h"

#include <array>
#include <string>

#include "shell/session_end.h"
#include "textwin/textwin.h"

int set_window = 0;
int choice_window = 0;
int message_window = 0;

namespace {

constexpr int kStatusRow = 24;

// Computed on each call, not stored, so a palette changed after start-up is picked up.
int problem_attr() { return palette::WHITE + palette::BRIGHT + palette::BACKGROUND * palette::BROWN; }
int mark_attr() { return palette::WHITE + palette::BRIGHT + palette::BACKGROUND * palette::BLUE; }

// Every window of the session is framed and opens and closes with the rings effect.
constexpr uint16_t kSingleFrame = kWinRings | kWinFrameSingle | kWinBordered;
constexpr uint16_t kMixedFrame = kWinRings | kWinFrameSingleDouble | kWinBordered;
constexpr uint16_t kDoubleFrame = kWinRings | kWinFrameDouble | kWinBordered;
constexpr int kViewerScheme = 10;  // the solution and help windows

// How each window of the session opens in the window library.
struct WindowStyle {
  uint16_t flags;
  int scheme;
};

// Roles that break out of the switch share the return at the end: a single frame with scheme 1.
WindowStyle style_of(ShellWindow w) {
  switch (w) {
    case ShellWindow::choice:
      return {kMixedFrame, 8};
    case ShellWindow::message:
      return {kSingleFrame, 11};
    case ShellWindow::solution:
      return {kDoubleFrame, kViewerScheme};
    case ShellWindow::disk:
      return {kSingleFrame, 2};
    case ShellWindow::set:
    case ShellWindow::backdrop:
    case ShellWindow::evaluation:
      break;
  }
  return {kSingleFrame, 1};
}

// The attribute of a look; -1 for the window's own text attribute.
int attr_of(Ink ink) {
  switch (ink) {
    case Ink::problem:
      return problem_attr();
    case Ink::mark:
      return mark_attr();
    case Ink::reverse:
      return 0x70;
    case Ink::bright:
      return palette::WHITE + palette::BRIGHT;
    case Ink::highlight:
      return palette::BROWN + palette::BRIGHT;
    case Ink::frame:
      return session.frame_attribute;
    case Ink::plain:
      break;
  }
  return -1;
}

// The current window is printed to through the calls that take no handle, any other through those
// that do. A negative attribute selects the variant without one, leaving the colour to the window.
void print_in(int handle, Place at, const std::string& text, Ink ink) {
  const int attr = attr_of(ink);
  if (handle == current_window()) {
    if (attr < 0)
      win_print_at(at.row, at.col, text.c_str());
    else
      win_print_at_attr(at.row, at.col, text.c_str(), attr);
  } else if (attr < 0) {
    win_print_in(handle, at.row, at.col, text.c_str());
  } else {
    win_print_in_attr(handle, at.row, at.col, text.c_str(), attr);
  }
}

class TextScreen : public ShellScreen {
 public:
  void start() override {
    screen_init(0);
    // Chosen once here and read later for problem boxes and frame-coloured text, so start must
    // come before either is drawn.
    session.frame_attribute = use_adapter_palette() ? 0x0F : 0x70;
  }

  int get_key() override { return ::get_key(); }
  void beep() override { ::beep(); }

  void put_status(const std::vector<StatusPart>& parts) override { write_status_row(kStatusRow, parts); }

  void open_window(ShellWindow w, const Rect& r, const char* title, int rows, int cols) override {
    // Closing first keeps an already open window from losing its handle when the slot is
    // overwritten. It also has to precede the title change, because the old window may still refer
    // to the kept string.
    close_window(w);
    std::string& kept = titles_[index(w)];  // a title must outlive its window
    kept = title ? title : "";
    const WindowStyle s = style_of(w);
    // A missing title is passed on as null, not as the empty string kept in its place.
    handle(w) = win_open(r.top, r.left, r.bottom, r.right, title ? kept.c_str() : nullptr, s.flags, rows, cols,
                         s.scheme, ' ');
  }
  void show_window(ShellWindow w) override { win_show(handle(w)); }
  void hide_window(ShellWindow w) override { win_hide(handle(w)); }
  void close_window(ShellWindow w) override {
    // Taken by reference, so zeroing it updates the global or array slot itself. Closing a window
    // that is not open does nothing.
    int& h = handle(w);
    if (h) win_close(h);
    h = 0;
  }
  bool is_open(ShellWindow w) const override {
    // Repeats the choice made in handle(), which is not const and so cannot be called from here.
    switch (w) {
      case ShellWindow::set:
        return set_window != 0;
      case ShellWindow::choice:
        return choice_window != 0;
      case ShellWindow::message:
        return message_window != 0;
      default:
        return handles_[index(w)] != 0;
    }
  }
  void reset() { handles_ = {}; }

  void write(ShellWindow w, Place at, const std::string& text, Ink ink) override { print_in(handle(w), at, text, ink); }

  void draw_problem_box(ShellWindow, const Rect& box, const char* title) override {
    ::draw_problem_box(box.top, box.left, box.bottom, box.right, kFrameSingle, session.frame_attribute,
                       palette::BACKGROUND * palette::BROWN, title);
  }

  void clear_area(ShellWindow w, const Rect& a) override { win_fill(handle(w), a.top, a.left, a.bottom, a.right, -1); }

  void mark_choice(int row, bool on) override {
    win_goto(row, 0);
    const Window& w = window_record(choice_window);
    // The width is the window's full column count, so the bar spans the row; switching it off puts
    // back the window's own text attribute.
    win_set_attr(choice_window, on ? 0x70 : w.text_attr, w.cols);
  }
  void scroll_choices(int rows) override {
    // The sign gives the direction and the library gets a positive count: -3 scrolls up by 3, and
    // 0 does nothing.
    if (rows > 0)
      win_scroll(choice_window, kScrollDown, rows);
    else if (rows < 0)
      win_scroll(choice_window, kScrollUp, -rows);
  }

  void scroll_solution_to_top(int height) override { win_scroll(handle(ShellWindow::solution), kScrollUp, height); }
  bool solution_key(int key, int page, int height) override {
    // Enter pages down in the solution viewer. Home and End are enabled here, while for help the
    // caller decides.
    if (key == key::kEnter) key = key::kPgDn;
    return scroll_key(handle(ShellWindow::solution), key, page, height, true);
  }

  // The handle is not kept in this class, so close_window and reset do not reach it; the caller
  // must hand the result to close_help.
  HelpWindow open_help(const HelpText& help, int level) override {
    const Rect& r = help.window;
    const int rows = help.rows.at(level);
    const int h = win_open(r.top, r.left, r.bottom, r.right, help.title, kDoubleFrame, rows, help.cols, kViewerScheme, ' ');
    for (const TextLine& line : help.texts.at(level)) {
      const int attr = attr_of(line.ink);
      if (attr < 0)
        win_print_in(h, line.row, line.col, line.text.c_str());
      else
        win_print_in_attr(h, line.row, line.col, line.text.c_str(), attr);
    }
    // Goes back by the full text height, so the viewer starts at the top wherever printing left
    // it.
    win_scroll(h, kScrollUp, rows);
    return HelpWindow{h, help.page, rows};
  }
  void show_help(const HelpWindow& help) override { win_show(help.handle); }
  bool help_key(const HelpWindow& help, int key, bool home_end) override {
    return scroll_key(help.handle, key, help.page, help.height, home_end);
  }
  void close_help(const HelpWindow& help) override { win_close(help.handle); }

  // No plane on a text screen.
  void plane_line(int, int) override {}
  void plane_point(int, int) override {}

  void clear_for_quit() override {
    close_window(ShellWindow::choice);
    close_window(ShellWindow::message);
    close_window(ShellWindow::set);
    // The flag is global and is set to 0 afterwards, not restored, so a caller that had raised it
    // must raise it again.
    direct_output = 1;
    win_clear();
    direct_output = 0;
  }
  void finish() override { win_close_all(); }

 private:
  // The enumerator's value is the array index, so it must stay below kWindows.
  static size_t index(ShellWindow w) { return static_cast<size_t>(w); }
  int& handle(ShellWindow w) {
    switch (w) {
      case ShellWindow::set:
        return set_window;
      case ShellWindow::choice:
        return choice_window;
      case ShellWindow::message:
        return message_window;
      default:
        return handles_[index(w)];
    }
  }

  // Scroll keys shared by both viewers; false for a key that is not one of them.
  static bool scroll_key(int handle, int k, int page, int height, bool home_end) {
    switch (k) {
      case key::kUp:
        win_scroll(handle, kScrollUp, 1);
        return true;
      case key::kDown:
        win_scroll(handle, kScrollDown, 1);
        return true;
      case key::kPgUp:
        win_scroll(handle, kScrollUp, page);
        return true;
      case key::kPgDn:
        win_scroll(handle, kScrollDown, page);
        return true;
      case key::kHome:
        // With home_end false, Home and End count as unhandled and nothing scrolls.
        if (!home_end) return false;
        win_scroll(handle, kScrollUp, height);
        return true;
      case key::kEnd:
        if (!home_end) return false;
        win_scroll(handle, kScrollDown, height);
        return true;
      default:
        return false;
    }
  }

  static constexpr size_t kWindows = 7;
  std::array<int, kWindows> handles_{};
  std::array<std::string, kWindows> titles_;
};

TextScreen the_text_screen;

}  // namespace

// Draws in the current window, so the intended one must be current, and the title must not be
// null. The title is printed after the box because it overwrites part of the top border. For
// columns 10 to 29 and a title of 8 characters it starts at 10 + (20 - 8) / 2 = 16. The fill stays
// one cell inside the border.
void draw_problem_box(int top, int left, int bottom, int right, int style, int frame_attr, int fill_attr,
                      const char* title) {
  win_box(top, left, bottom, right, style, frame_attr);
  int length = static_cast<int>(std::char_traits<char>::length(title));
  win_print_at_attr(top, left + (right + 1 - left - length) / 2, title, frame_attr);
  win_fill(current_window(), top + 1, left + 1, bottom - 1, right - 1, fill_attr);
}

ShellScreen& text_screen() { return the_text_screen; }

// The row is cleared before the parts are printed, so nothing of a longer previous status remains
// between or after them. Parts carry their own columns, and a negative attribute means the default
// one.
void write_status_row(int row, const std::vector<StatusPart>& parts) {
  direct_output = 1;
  win_goto(row, 0);
  win_clear_eol();
  for (const StatusPart& p : parts) {
    if (p.attr < 0)
      win_print_at(row, p.col, p.text);
    else
      win_print_at_attr(row, p.col, p.text, p.attr);
  }
  win_cursor(0);
  direct_output = 0;
}

// Forgets the handles without closing any window. finish closes the windows but leaves the handles
// set, so call this before the screen is used again; otherwise open_window would try to close a
// stale handle.
void reset_text_screen() {
  set_window = choice_window = message_window = 0;
  the_text_screen.reset();
}
