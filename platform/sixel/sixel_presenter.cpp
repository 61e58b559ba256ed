#include "platform/sixel/sixel_presenter.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sixel/sixel_encoder.h"
#include "platform/sixel/terminal_probe.h"
#include "platform/terminal/terminal_screen.h"

namespace platform {

namespace {

// Long enough for a terminal across an SSH link (a round trip well under this) to answer; a
// terminal that never answers costs this once, at start-up. An answer that comes later still is
// taken for no key, so a very slow link only gets character cells instead of pictures.
constexpr int kProbeTimeoutMs = 300;
// When the terminal does not say, a common cell size.
constexpr int kDefaultCellWidth = 10;
constexpr int kDefaultCellHeight = 20;

void write_all(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;  // a terminal that is gone shows up at the next key read
    done += static_cast<size_t>(n);
  }
}

class SixelPresenter : public GraphicsOutput {
 public:
  SixelPresenter(FrameBuffer& fb, int cell_w, int cell_h, bool cell_size_known)
      : fb_(fb), cell_w_(cell_w), cell_h_(cell_h), cell_size_known_(cell_size_known), screen_([](int row, int col) {
          // The bottom-right cell is a no-break space, not a space: seeing a blank corner, the
          // terminal library would look through the whole blank screen at every refresh (every
          // key) for a chance to clear it in one go. Both show as nothing.
          const bool corner = row == kScreenRows - 1 && col == kScreenCols - 1;
          return ShownGlyph{corner ? U'\u00A0' : U' ', AsciiGlyph{' ', 0}, 0x00};
        }) {}

  bool start(std::string* error) {
    screen_.set_after_repaint([this] { send_whole(); });
    if (!screen_.start(error)) return false;
    screen_.set_cursor(-1, -1);
    fb_.take_damage();
    return true;
  }

  void present() override {
    const Damage changed = fb_.take_damage();
    screen_.flush();  // a resize redraws everything itself
    if (!changed.empty() && screen_.fits()) send(changed);
  }

  int read_key() override {
    present();
    return screen_.read_key();
  }
  void beep() override { screen_.beep(); }
  void restore() override { screen_.restore(); }
  const char* name() const override { return "sixel"; }

 private:
  // The picture is shown one to one when the terminal has room for it (keeping the last row
  // free, so that drawing never scrolls); otherwise (the terminal shrank, or sixel was asked
  // for) scaled down to fit, and then always whole.
  bool one_to_one() const {
    return COLS * cell_w_ >= fb_.width() && (LINES - 1) * cell_h_ >= fb_.height();
  }

  void send_whole() {
    if (!fb_.graphics_shown) return;  // nothing drawn yet: the first presentation sends it all
    int room_w = COLS * cell_w_, room_h = (LINES - 1) * cell_h_;
    if (room_w <= 0 || room_h <= 0) return;
    if (one_to_one()) {
      write_out("\x1b[H" + encode_sixel(fb_, fb_.bounds(), fb_.width(), fb_.height()));
      return;
    }
    double scale = std::min(static_cast<double>(room_w) / fb_.width(), static_cast<double>(room_h) / fb_.height());
    int w = std::max(1, static_cast<int>(fb_.width() * scale));
    int h = std::max(6, static_cast<int>(fb_.height() * scale) / 6 * 6);
    write_out("\x1b[H" + encode_sixel(fb_, fb_.bounds(), w, h));
  }

  // Only what changed: where the cell size is known, each changed area cut to whole cells and
  // placed at its cell; where it is not, one image from the picture's corner that paints the
  // changed tiles only.
  void send(const Damage& changed) {
    if (!one_to_one()) {
      send_whole();
      return;
    }
    if (!cell_size_known_) {
      write_out("\x1b[H" + encode_sixel_changes(fb_, changed));
      return;
    }
    std::string out;
    for (const PixelRect& r : cell_areas(changed)) {
      out += "\x1b[" + std::to_string(r.y1 / cell_h_ + 1) + ";" + std::to_string(r.x1 / cell_w_ + 1) + "H" +
             encode_sixel(fb_, r, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1);
    }
    write_out(out);
  }

  // The changed areas widened to whole terminal cells, the height to whole bands of six (a
  // terminal paints a partly used last band whole: send whole bands of the true picture, never
  // a padded edge). Overlapping areas become one; many become their bounding rectangle.
  std::vector<PixelRect> cell_areas(const Damage& changed) const {
    constexpr size_t kMostImages = 4;
    auto widen = [&](const PixelRect& r) {
      int col1 = r.x1 / cell_w_, row1 = r.y1 / cell_h_, col2 = r.x2 / cell_w_, row2 = r.y2 / cell_h_;
      int top = row1 * cell_h_, height = ((row2 + 1) * cell_h_ - top + 5) / 6 * 6;
      return PixelRect{col1 * cell_w_, top, (col2 + 1) * cell_w_ - 1, top + height - 1};
    };
    std::vector<PixelRect> areas;
    for (const PixelRect& r : changed.rects()) areas.push_back(widen(r));
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < areas.size() && !merged; ++i) {
        for (size_t j = i + 1; j < areas.size() && !merged; ++j) {
          if (areas[i].intersect(areas[j]).empty()) continue;
          areas[i] = widen(areas[i].unite(areas[j]));
          areas.erase(areas.begin() + static_cast<long>(j));
          merged = true;
        }
      }
    }
    if (areas.size() > kMostImages) areas = {widen(changed.bounds())};
    return areas;
  }

  void write_out(const std::string& bytes) {
    std::fflush(stdout);  // what ncurses wrote goes first
    write_all(bytes);
  }

  FrameBuffer& fb_;
  int cell_w_, cell_h_;
  bool cell_size_known_;
  TerminalScreen screen_;
};

}  // namespace

std::unique_ptr<GraphicsOutput> start_sixel_presenter(FrameBuffer& frame_buffer, bool required, std::string* error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "standard input and output must be a terminal";
    return nullptr;
  }
  TerminalAnswers answers = probe_terminal(STDOUT_FILENO, kProbeTimeoutMs);
  if (!answers.sixel && !required) {
    *error = "the terminal does not draw sixel graphics";
    return nullptr;
  }
  int cell_w = answers.cell_width > 0 ? answers.cell_width : kDefaultCellWidth;
  int cell_h = answers.cell_height > 0 ? answers.cell_height : kDefaultCellHeight;
  // Scaled down, thin strokes of the font drop out and text gets hard to read; unless asked for,
  // a terminal without room for the picture pixel for pixel gets cells, which are always readable.
  winsize size{};
  if (!required && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
      (size.ws_col * cell_w < frame_buffer.width() || (size.ws_row - 1) * cell_h < frame_buffer.height())) {
    *error = "the terminal is too small to show the picture pixel for pixel";
    return nullptr;
  }
  auto presenter = std::make_unique<SixelPresenter>(frame_buffer, cell_w, cell_h, answers.cell_width > 0);
  if (!presenter->start(error)) return nullptr;
  return presenter;
}

}  // namespace platform
