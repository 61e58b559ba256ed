// Plays the graphing program in-process on the headless graphics presenter: a key script in,
// the text on the grid and the frame buffer at every key out, with the clock fixed so the
// problem sets are known, in a scratch directory for "rec", "record" and "disk.id" (as the
// text programs' fixture keeps it).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "platform/headless/headless_graphics.h"
#include "platform/keycodes.h"
#include "platform/program_exit.h"
#include "shell/arith.h"
#include "shell/entry.h"
#include "shell/graphics_screen.h"
#include "shell/shell.h"
#include "tests/session/session_fixture.h"

// What the student saw when a key was read: the text grid and the pixels.
struct GraphSnapshot {
  std::vector<std::string> rows;  // 25 rows of 80 code page 437 characters
  platform::FrameBuffer pixels;
  bool shows(const std::string& text) const {
    for (const std::string& r : rows)
      if (r.find(text) != std::string::npos) return true;
    return false;
  }
  std::string text(int row, int col, int length) const { return rows.at(row).substr(col, length); }
  uint8_t at(int x, int y) const { return pixels.at(x, y); }
  std::string dump() const {
    std::string s;
    for (const std::string& r : rows) s += r + "|\n";
    return s;
  }
};

// The scratch directory, its files and the pinned clock come from the text programs' fixture.
class GraphingSessionTest : public SessionTest {
 protected:
  void TearDown() override {
    gr_install_output(nullptr);
    SessionTest::TearDown();
  }

  void prepare(const TopicModule& module, const std::string& name, int level, int set_number,
               std::time_t clock = kClock, bool monochrome = false) {
    gd_reset(640, 350, monochrome);
    output_ = std::make_unique<platform::HeadlessGraphics>(gd_frame_buffer());
    gr_install_output(output_.get());
    reset_session_state();
    install_topic(&module);
    set_clock(clock_function(clock));
    session.student_name = name;
    session.level = static_cast<int16_t>(level);
    session.set_number = static_cast<int16_t>(set_number);
    shots_.clear();
    output_->set_before_key([this](int) { shots_.push_back(snapshot()); });
  }

  // The set the clock gives at a level, generated ahead.
  ProblemSet preview_set(int level) {
    const int16_t saved = session.level;
    session.level = static_cast<int16_t>(level);
    topic().generate_set();
    session.level = saved;
    return problem_set;
  }

  int play(const std::vector<int>& keys) {
    output_->push_keys(keys);
    int status = -1;
    try {
      run_graphics_session();
    } catch (const platform::ProgramExit& e) {
      status = e.status;
    }
    shots_.push_back(snapshot());
    EXPECT_EQ(output_->keys_left(), 0u) << "keys left over";
    return status;
  }

  GraphSnapshot snapshot() const {
    GraphSnapshot s{{}, gd_frame_buffer()};
    for (int r = 0; r < 25; ++r) s.rows.push_back(output_->row_text(r));
    return s;
  }
  const GraphSnapshot& at_key(size_t n) const { return shots_.at(n); }
  const std::vector<GraphSnapshot>& shots() const { return shots_; }
  bool any_shot_shows(const std::string& text) const {
    for (const GraphSnapshot& s : shots_)
      if (s.shows(text)) return true;
    return false;
  }

  std::unique_ptr<platform::HeadlessGraphics> output_;
  std::vector<GraphSnapshot> shots_;

 private:
  static ClockFunction clock_function(std::time_t clock) {
    pinned_clock() = clock;
    return [] { return pinned_clock(); };
  }
  static std::time_t& pinned_clock() {
    static std::time_t value = 0;
    return value;
  }
};
