// Every text-mode program of the registry plays a set with one answer wrong, and its texts stand
// where its module's data says: the heading, the counter, the boxes with their titles and
// problems, the choice window and its choices, the echoed answers, the marks and the correct
// answer. Screen places are the set window's plus one, for its frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/session/session_fixture.h"
#include "topics/programs.h"

namespace {

// Each text program becomes a test of its own, run in the scratch directory and on the fixed clock
// that SessionTest sets up.
class RoundLayout : public SessionTest, public ::testing::WithParamInterface<TopicProgram> {
 protected:
  const TopicModule& module() const { return GetParam().module(); }
  // Only for places inside the set window. Choice window rectangles are screen places already and
  // must not go through here.
  static Place on_screen(Place p) { return {p.row + 1, p.col + 1}; }
  // The length compared is that of the expected text. Screen::text stops at column 80, so a text
  // running off the right edge comes back short and fails.
  static void expect_text(const Screen& s, Place at, const std::string& text, const char* what) {
    EXPECT_EQ(s.text(at.row, at.col, static_cast<int>(text.size())), text) << what << " at " << at.row << "," << at.col;
  }
};

TEST_P(RoundLayout, TextsStandWhereTheModuleSays) {
  const TopicModule& m = module();
  const int level = 2;
  prepare(m, "Ann", level, 4);
  // Must follow prepare, which resets the shell and installs the topic. The clock is fixed, so the
  // session played below generates this same set.
  const ProblemSet s = preview_set(m, level);
  std::vector<int> keys = {key::kEnter};
  // A screen is captured just before each key is read, so the number of keys queued so far is also
  // the at_key index of the next screen. With the opening Enter, problem 0 gets index 1; if its
  // correct choice is 2, Down, Down, Enter follow and problem 1 gets index 4.
  std::vector<size_t> window_opened;  // the key before which problem i's choice window is open
  for (int i = 0; i < 3; ++i) {
    window_opened.push_back(keys.size());
    const int correct = s.problems[i].correct_choice;
    // The third answer is the choice after the correct one, wrapping round: with four choices and
    // 3 correct, it picks 0.
    keys = keys + pick(i < 2 ? correct : (correct + 1) % m.choice_count);
  }
  // Index of the first Esc, read once all three answers have been given.
  const size_t final_wait = keys.size();
  EXPECT_EQ(play(keys + std::vector<int>{key::kEsc, key::kEsc}), 0);

  const Screen& set = at_key(0);
  EXPECT_NE(set.row(0).find(m.title()), std::string::npos);
  const Place counter = on_screen(m.set_counter);
  expect_text(set, m.set_counter_reverse ? Place{counter.row, counter.col + 1} : counter, "Problem Set #4", "counter");
  for (const TextLine& line : m.heading.at(level)) expect_text(set, on_screen({line.row, line.col}), line.text, "heading");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(::testing::Message() << "problem " << i + 1);
    const Rect& box = m.problem_boxes.at(level)[i];
    const Place top_left = on_screen({box.top, box.left}), bottom_right = on_screen({box.bottom, box.right});
    expect_text(set, top_left, "\xDA", "box corner");
    expect_text(set, bottom_right, "\xD9", "box corner");
    const std::string title = " Problem " + std::to_string(i + 1) + " ";
    // The title is centred over the full box width, rounding down: 11 characters in a box 30 wide
    // start (30 - 11) / 2 = 9 columns from its left edge.
    expect_text(set, {top_left.row, top_left.col + (box.right + 1 - box.left - static_cast<int>(title.size())) / 2},
                title, "box title");
    const Place line = on_screen(m.problem_texts.at(level)[i]);
    expect_text(set, line, s.problems[i].lines[0], "problem");
    EXPECT_EQ(set.attr(line.row, line.col), 0x6F) << "bright white on brown";

    const Screen& choosing = at_key(window_opened[i]);
    const Rect& window = m.choice_windows[i];
    expect_text(choosing, {window.top, window.left}, "\xD5", "choice window corner");
    expect_text(choosing, {window.bottom, window.right}, "\xBE", "choice window corner");
    const ChoicePlaces& places = m.choice_places.at(level);
    // A paged window shows the first choice alone.
    const int shown = m.selection == ChoiceSelection::page ? 1 : m.choice_count;
    for (int p = 0; p < shown; ++p) {
      const auto& texts = s.problems[i].choices[p];
      for (size_t n = 0; n < texts.size(); ++n) {
        // Choice places count from the inside of the choice window, hence the extra one for its
        // own frame.
        const Place at = places.of(p, static_cast<int>(n));
        expect_text(choosing, {window.top + 1 + at.row, window.left + 1 + at.col}, texts[n], "choice");
      }
    }
    const Place first_row = places.of(0, 0);
    if (m.selection == ChoiceSelection::highlight) {
      // Checked at the first column inside the frame, not where the text starts, so the bar has to
      // reach the window's left edge.
      EXPECT_EQ(choosing.attr(window.top + 1 + first_row.row, window.left + 1), 0x70) << "the first choice highlighted";
    }
  }

  const Screen& end = at_key(final_wait);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(::testing::Message() << "problem " << i + 1);
    const Problem& p = s.problems[i];
    // Must repeat the rule that chose the keys above, or the echo is compared with an answer that
    // was never given.
    const auto& echoed = p.choices[i < 2 ? p.correct_choice : (p.correct_choice + 1) % m.choice_count];
    const Place echo = on_screen(m.echoes.at(level)[i]);
    const Place mark = on_screen(m.marks.at(level)[i]);
    for (size_t n = 0; n < echoed.size(); ++n) {
      const Place at{echo.row + static_cast<int>(n), echo.col};
      // A blank line of a four-line answer may share the mark's row.
      if (at.row == mark.row && echoed[n].find_first_not_of(' ') == std::string::npos) continue;
      expect_text(end, at, echoed[n], "echo");
    }
    expect_text(end, mark, i < 2 ? "right" : "wrong", "mark");
    EXPECT_EQ(end.attr(mark.row, mark.col), 0x1F) << "bright white on blue";
  }
  expect_text(end, on_screen(m.correct_label), "Correct answer:", "label");
  // Problem 2 is the only one missed, so its correct answer is the one looked for.
  const Problem& wrong = s.problems[2];
  const Place correct = on_screen(m.correct_answers.at(level)[2]);
  const auto& right = wrong.choices[wrong.correct_choice];
  for (size_t n = 0; n < right.size(); ++n)
    expect_text(end, {correct.row + static_cast<int>(n), correct.col}, right[n], "correct answer");
}

INSTANTIATE_TEST_SUITE_P(Programs, RoundLayout, ::testing::ValuesIn(text_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

}  // namespace
