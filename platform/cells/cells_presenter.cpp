#include "platform/cells/cells_presenter.h"

#include "platform/cells/cell_mapping.h"
#include "platform/terminal/terminal_screen.h"

namespace platform {

namespace {

class CellsPresenter : public GraphicsOutput {
 public:
  // The presenter keeps the look of every cell as it was last mapped; the terminal library
  // keeps what the terminal shows and sends only the cells that differ.
  explicit CellsPresenter(FrameBuffer& fb)
      : fb_(fb), mapper_(fb), screen_([this](int row, int col) { return picture_[row * kScreenCols + col]; }) {}

  bool start(std::string* error) {
    screen_.set_bright_backgrounds(true);
    if (!screen_.start(error)) return false;
    screen_.set_cursor(-1, -1);  // no text cursor on the graphics screen
    return true;
  }

  // Only the cells a change can have altered are mapped again, and only those that look
  // different painted.
  void present() override {
    const Damage damage = fb_.take_damage();
    if (!damage.empty()) {
      mapper_.update(damage, affected_);
      for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
        if (!affected_[i]) continue;
        const ShownGlyph glyph = mapper_.map(i / kScreenCols, i % kScreenCols);
        ShownGlyph& shown = picture_[static_cast<size_t>(i)];
        if (painted_[i] && same_look(glyph, shown)) continue;
        shown = glyph;
        painted_[i] = true;
        screen_.paint(i / kScreenCols, i % kScreenCols);
      }
    }
    screen_.flush();
  }

  int read_key() override {
    present();
    return screen_.read_key();
  }

  void beep() override { screen_.beep(); }
  void restore() override { screen_.restore(); }
  const char* name() const override { return "cells"; }
  int colours() const { return screen_.colours(); }

 private:
  static bool same_look(const ShownGlyph& a, const ShownGlyph& b) {
    return a.unicode == b.unicode && a.ascii.ascii == b.ascii.ascii && a.ascii.acs == b.ascii.acs && a.attr == b.attr;
  }

  FrameBuffer& fb_;
  CellMapper mapper_;
  CellMapper::CellSet affected_{};
  CellPicture picture_{};
  CellMapper::CellSet painted_{};  // cells whose look has been mapped at least once
  TerminalScreen screen_;
};

}  // namespace

std::unique_ptr<GraphicsOutput> start_cells_presenter(FrameBuffer& frame_buffer, std::string* error) {
  auto presenter = std::make_unique<CellsPresenter>(frame_buffer);
  if (!presenter->start(error)) return nullptr;
  frame_buffer.set_monochrome(presenter->colours() == 0);
  frame_buffer.damage_all();
  return presenter;
}

}  // namespace platform
