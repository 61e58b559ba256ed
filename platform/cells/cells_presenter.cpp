#include "platform/cells/cells_presenter.h"

#include "platform/cells/cell_mapping.h"
#include "platform/terminal/terminal_screen.h"

namespace platform {

namespace {

class CellsPresenter : public GraphicsOutput {
 public:
  // A cell is mapped when the screen paints it; the terminal library keeps what the terminal
  // shows and sends only the cells that differ.
  explicit CellsPresenter(FrameBuffer& fb)
      : fb_(fb), mapper_(fb), screen_([this](int row, int col) {
          return row * kScreenCols + col == painting_ ? glyph_ : mapper_.map(row, col);
        }) {}

  bool start(std::string* error) {
    screen_.set_bright_backgrounds(true);
    if (!screen_.start(error)) return false;
    screen_.set_cursor(-1, -1);  // no text cursor on the graphics screen
    return true;
  }

  // Only the cells a change can have altered are mapped again; a blank cell that stays the same
  // blank (most of those around a change) is not painted again, so the terminal library need
  // not compare it.
  void present() override {
    const Damage damage = fb_.take_damage();
    if (!damage.empty()) {
      mapper_.update(damage, affected_);
      affected_.each([&](int i) {
        const ShownGlyph glyph = mapper_.map(i / kScreenCols, i % kScreenCols);
        uint8_t& shown = blanks_[static_cast<size_t>(i)];
        const uint8_t blank = blank_of(glyph);
        if (blank && shown == blank) return;
        shown = blank;
        painting_ = i;  // the glyph just mapped, not mapped twice
        glyph_ = glyph;
        screen_.paint(i / kScreenCols, i % kScreenCols);
      });
      painting_ = -1;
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
  // A cell of one colour and nothing on it as 0x10 + its colour; 0 for any other.
  static uint8_t blank_of(const ShownGlyph& g) {
    const bool blank = g.unicode == U' ' && g.ascii.ascii == ' ' && !g.ascii.acs && g.attr >> 4 == (g.attr & 15);
    return blank ? static_cast<uint8_t>(0x10 | (g.attr & 15)) : 0;
  }

  FrameBuffer& fb_;
  CellMapper mapper_;
  CellMapper::CellSet affected_;
  std::array<uint8_t, kScreenRows * kScreenCols> blanks_{};  // blank_of each cell as last painted
  int painting_ = -1;  // the cell being painted, with its glyph
  ShownGlyph glyph_;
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
