#include "shell/graphics_screen.h"

#include <array>
#include <string>

#include "platform/backend.h"
#include "shell/entry.h"
#include "shell/graphics_plane.h"
#include "shell/session_end.h"

namespace {

constexpr int kSetScheme = 0, kBoxScheme = 1, kViewerScheme = 2, kPromptScheme = 3;

size_t index(ShellWindow w) { return static_cast<size_t>(w); }

// The pixel rectangle of the inclusive cells `c` of a window, read as the layer's edges.
struct Edges {
  int16_t left, top, right, bottom;
};
Edges edges_of(const Rect& c) {
  return {static_cast<int16_t>(c.left), static_cast<int16_t>(c.top), static_cast<int16_t>(c.right + 1),
          static_cast<int16_t>(c.bottom + 1)};
}

class GraphicsScreen : public ShellScreen {
 public:
  void start() override {
    gr_init();
    open_ = {};
    help_ = {};
  }

  int get_key() override {
    int k = gr_get_key();
    if (k == platform::kKeyHangup) save_and_leave_on_hangup();
    return k;
  }
  void beep() override { gr_beep(); }

  // One line of text: the parts at their columns, drawn from column 1 as the layer writes it.
  void put_status(const std::vector<StatusPart>& parts) override {
    std::string row;
    for (const StatusPart& p : parts) {
      const std::string text = p.text;
      const size_t at = p.col > 0 ? static_cast<size_t>(p.col - 1) : 0;
      if (row.size() < at + text.size()) row.resize(at + text.size(), ' ');
      row.replace(at, text.size(), text);
    }
    gr_status(row.c_str());
  }

  void open_window(ShellWindow w, const Rect& cells, const char* title, int, int) override {
    close_window(w);
    const Edges e = edges_of(cells);
    GraphRect& r = rects_[index(w)];
    switch (w) {
      case ShellWindow::message:
      case ShellWindow::disk:
        gr_open_window(r, e.left, e.top, e.right, e.bottom, title, kPromptScheme);
        break;
      case ShellWindow::choice:
        gr_window(r, e.left, e.top, e.right, e.bottom, title, kBoxScheme);
        break;
      case ShellWindow::solution:
        gr_window(r, e.left, e.top, e.right, e.bottom, title, kViewerScheme);
        gr_plane(r, kSolutionPlaneScale);
        break;
      case ShellWindow::set:
      case ShellWindow::backdrop:
        gr_window(r, e.left, e.top, e.right, e.bottom, title, kSetScheme);
        // The drawing state of the set screen, to erase to its colour later.
        gd_save_state(set_state_.data());
        break;
      case ShellWindow::evaluation:
        gr_window(r, e.left, e.top, e.right, e.bottom, title, kSetScheme);
        break;
    }
    open_[index(w)] = true;
  }
  void show_window(ShellWindow) override {}
  void hide_window(ShellWindow) override {}
  void close_window(ShellWindow w) override {
    if (!open_[index(w)]) return;
    open_[index(w)] = false;
    switch (w) {
      case ShellWindow::message:
      case ShellWindow::disk:
        gr_close_window(rects_[index(w)]);
        break;
      case ShellWindow::choice:
        gd_restore_state(set_state_.data());
        gd_erase_rect(rects_[index(w)]);
        break;
      default:
        break;  // nothing saved under it: the next screen draws over it
    }
  }
  bool is_open(ShellWindow w) const override { return open_[index(w)]; }

  void write(ShellWindow w, Place at, const std::string& text, Ink ink) override {
    gr_text(0, rects_[index(w)], static_cast<int16_t>(at.col), static_cast<int16_t>(at.row), text.c_str(),
            static_cast<int16_t>(ink == Ink::problem   ? kBoxScheme
                                 : ink == Ink::reverse ? kPromptScheme  // black on light grey
                                                       : scheme_of(w)));
  }

  void draw_problem_box(ShellWindow, const Rect& box, const char* title) override {
    const Edges e = edges_of(box);
    GraphRect r;
    gr_window(r, e.left, e.top, e.right, e.bottom, title, kBoxScheme);
  }

  // From the first cell of `area` to the first pixel after its last one, in the set screen's colour.
  void clear_area(ShellWindow w, const Rect& a) override {
    const GraphRect& r = rects_[index(w)];
    const int cw = gr_screen.cw, ch = gr_screen.ch;
    gd_restore_state(set_state_.data());
    gd_erase_rect(GraphRect{static_cast<int16_t>(r.x1 + (a.left + 1) * cw),
                            static_cast<int16_t>(r.y1 + (a.top + 1) * ch),
                            static_cast<int16_t>(r.x1 + (a.right + 2) * cw),
                            static_cast<int16_t>(r.y1 + (a.bottom + 2) * ch)});
  }

  // Inverting twice gives the line back, so marking and unmarking are the same operation.
  void mark_choice(int row, bool) override {
    gr_highlight(rects_[index(ShellWindow::choice)], static_cast<int16_t>(row));
  }
  void scroll_choices(int) override {}

  // The graphing program draws its solution step by step; there is no text to scroll.
  void scroll_solution_to_top(int) override {}
  bool solution_key(int, int, int) override { return false; }

  // The help text is a table of lines on the grid that the layer pages itself.
  HelpWindow open_help(const HelpText& help, int level) override {
    help_.lines.clear();
    for (const TextLine& line : help.texts.at(level)) {
      GraphTextLine& g = help_.lines.emplace_back();
      g.mode = 0;
      g.column = static_cast<int16_t>(line.col);
      g.row = static_cast<int16_t>(line.row);
      line.text.copy(g.text, sizeof g.text - 1);
    }
    help_.pages = static_cast<int16_t>(help.page > 0 ? help.rows.at(level) / help.page : 1);
    help_.state = PageState{};
    const Edges e = edges_of(help.window);
    gr_open_window(help_.rect, e.left, e.top, e.right, e.bottom, help.title, kViewerScheme);
    gr_show_page(help_.rect, 0, help_.lines, help_.state);
    const int page = (help_.rect.y2 - help_.rect.y1 + 1) / gr_screen.ch - 2;
    return HelpWindow{1, page, page * help_.pages};
  }
  void show_help(const HelpWindow&) override {}
  bool help_key(const HelpWindow&, int key, bool) override {
    return gr_page_key(help_.rect, key, help_.lines, help_.state, help_.pages);
  }
  void close_help(const HelpWindow&) override { gr_close_window(help_.rect); }

  void plane_line(int x_intercept, int y_intercept) override {
    draw_plane_line(rects_[index(ShellWindow::solution)], x_intercept, y_intercept);
  }
  void plane_point(int x, int y) override { mark_plane_point(x, y); }

  void clear_for_quit() override {}  // the screen stays as it is while the files are written
  void finish() override { gr_end(0); }

  const GraphRect& rect(ShellWindow w) const { return rects_[index(w)]; }

 private:
  static int scheme_of(ShellWindow w) {
    switch (w) {
      case ShellWindow::choice:
        return kBoxScheme;
      case ShellWindow::message:
      case ShellWindow::disk:
        return kPromptScheme;
      case ShellWindow::solution:
        return kViewerScheme;
      default:
        return kSetScheme;
    }
  }

  static constexpr size_t kWindows = 7;
  std::array<GraphRect, kWindows> rects_{};
  std::array<bool, kWindows> open_{};
  std::array<uint8_t, kGdStateBytes> set_state_{};
  struct Help {
    GraphRect rect{};
    std::vector<GraphTextLine> lines;
    PageState state;
    int16_t pages = 0;
  } help_;
};

GraphicsScreen the_graphics_screen;

}  // namespace

ShellScreen& graphics_screen() { return the_graphics_screen; }

const GraphRect& graphics_window_rect(ShellWindow w) { return the_graphics_screen.rect(w); }

void run_graphics_session() {
  install_shell_screen(&graphics_screen());
  run_shell_session();
}
