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

  // Only the cells a change can have altered are mapped again, and only those that look
  // different painted (so the terminal library compares only those).
  void present() override {
    const Damage damage = fb_.take_damage();
    if (!damage.empty()) {
      mapper_.update(damage, affected_);
      for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
        if (!affected_[static_cast<size_t>(i)]) continue;
        const ShownGlyph glyph = mapper_.map(i / kScreenCols, i % kScreenCols);
        uint32_t& shown = looks_[static_cast<size_t>(i)];
        if (shown == look_of(glyph)) continue;
        shown = look_of(glyph);
        painting_ = i;  // the glyph just mapped, not mapped twice
        glyph_ = glyph;
        screen_.paint(i / kScreenCols, i % kScreenCols);
      }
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
  // A glyph in one word: its character (the mapper's all lie below U+10000), colours and ASCII
  // stand-in (the letter of a line-drawing one follows from the character).
  static uint32_t look_of(const ShownGlyph& g) {
    return static_cast<uint32_t>(g.unicode & 0xFFFF) << 16 | static_cast<uint32_t>(g.attr) << 8 |
           static_cast<uint8_t>(g.ascii.ascii & 0x7F) | (g.ascii.acs ? 0x80 : 0);
  }

  FrameBuffer& fb_;
  CellMapper mapper_;
  CellMapper::CellSet affected_{};
  std::array<uint32_t, kScreenRows * kScreenCols> looks_{};  // as last painted; 0 not yet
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
