// Every problem of every program the registry holds, not a sample: every clock remainder that
// gives its own seed (the odd ones, 5000 of them) at every level. Each problem's texts are read
// back by the judge its topic names (tests/checks.cpp) and checked with an exact solver: the correct choice is right and no other
// is, no two choices read the same, and every text fits its buffer and its place on the screen.
#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "shell/arith.h"
#include "shell/shell.h"
#include "tests/problems/line_checks.h"
#include "tests/problems/problem_walk.h"
#include "tests/problems/quadratic_checks.h"
#include "tests/problems/root_checks.h"
#include "tests/problems/system_checks.h"
#include "tests/support/topic_checks.h"
#include "topics/programs.h"

namespace {

// Every seed in every build: the whole walk takes well under a second, a few under sanitizers.
constexpr int kStride = 1;

std::time_t walk_clock = 0;

struct Span {
  int row, first, last;  // cells first..last of a row
};

bool inside(const Span& s, const Rect& r) { return s.row >= r.top && s.row <= r.bottom && s.first >= r.left && s.last <= r.right; }
bool overlap(const Span& a, const Span& b) { return a.row == b.row && a.first <= b.last && b.first <= a.last; }
Span span(Place at, const std::string& text) {
  return {at.row, at.col, at.col + static_cast<int>(text.size()) - 1};
}
// The cells a text changes visibly: leading and trailing blanks left out.
Span ink(Place at, const std::string& text) {
  size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  if (first == std::string::npos) return {at.row, at.col, at.col - 1};
  return {at.row, at.col + static_cast<int>(first), at.col + static_cast<int>(last)};
}
Rect interior(const Rect& r) { return {r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}; }
// Text n of an answer in the set window: n rows below the first.
Place text_below(Place first, int n) { return {first.row + n, first.col}; }

// What is wrong with the places of problem i's texts, or "".
std::string check_places(const TopicModule& m, const TopicChecks& checks, const ProblemSet& set, int i, int level) {
  const Problem& problem = set.problems[i];
  const Rect screen{0, 0, 22, 77};  // the set window's text area
  const Rect& outer = m.problem_boxes.at(level)[i];
  Rect box = checks.frames_inside_cells ? outer : interior(outer);
  Place at = m.problem_texts.at(level)[i];
  for (size_t n = 0; n < problem.lines.size(); ++n)
    if (!inside(span(problem_line_place(m, at, static_cast<int>(n)), problem.lines[n]), box))
      return "problem line " + std::to_string(n) + " leaves its box";
  // The choice window's text area.
  Rect window = m.choice_windows[i];
  const ChoicePlaces& places = m.choice_places.at(level);
  int rows = m.choice_window_rows ? m.choice_window_rows : window.bottom - window.top - 1;
  int cols = m.choice_window_cols ? m.choice_window_cols : window.right - window.left - 1;
  for (size_t p = 0; p < problem.choices.size(); ++p) {
    for (size_t n = 0; n < problem.choices[p].size(); ++n) {
      // A paged choice window scrolls: its rows count from the choice's own first row.
      Place c = places.of(static_cast<int>(p), static_cast<int>(n));
      if (m.selection == ChoiceSelection::page) c.row -= static_cast<int>(p) * places.rows_per_choice;
      Rect area{0, 0, m.selection == ChoiceSelection::page ? 1000 : rows - 1, cols - 1};
      if (!inside(span(c, problem.choices[p][n]), area))
        return "choice " + std::to_string(p) + " text " + std::to_string(n) + " leaves the choice window";
    }
  }
  // Echoed and correct answers: on the screen, clear of the marks and of the other problems'
  // texts, and (the echo) inside what is cleared before the second try.
  std::vector<Span> echoes, echo_inks, corrects, marks;
  for (int j = 0; j < 3; ++j) {
    marks.push_back(span(m.marks.at(level)[j], "wrong"));
    const Problem& other = set.problems[j];
    for (const auto& choice : other.choices) {
      for (size_t n = 0; n < choice.size(); ++n) {
        if (j != i) continue;
        const Place at = text_below(m.echoes.at(level)[j], static_cast<int>(n));
        echoes.push_back(span(at, choice[n]));
        echo_inks.push_back(ink(at, choice[n]));
      }
    }
    const auto& right = other.choices[other.correct_choice];
    for (size_t n = 0; n < right.size(); ++n)
      corrects.push_back(span(text_below(m.correct_answers.at(level)[j], static_cast<int>(n)), right[n]));
  }
  Rect cleared = m.cleared_before_retry.at(level)[i];
  for (const Span& e : echo_inks)
    if (e.last >= e.first && !inside(e, cleared)) return "an echoed choice is not cleared before the second try";
  for (const Span& e : echoes)
    if (!inside(e, screen)) return "an echoed choice leaves the screen";
  // The marks are written after the echoes: only the echo's ink may not meet them (a four-line
  // echo's blank last line shares the mark's row).
  for (const Span& e : echo_inks)
    for (const Span& mark : marks)
      if (e.last >= e.first && overlap(e, mark)) return "an echoed choice runs into a mark";
  for (size_t a = 0; a < corrects.size(); ++a) {
    if (!inside(corrects[a], screen)) return "a correct answer leaves the screen";
    for (size_t b = a + 1; b < corrects.size(); ++b)
      if (overlap(corrects[a], corrects[b])) return "two correct answers run into each other";
  }
  return "";
}

std::string describe(const Problem& problem) {
  std::ostringstream s;
  for (const std::string& line : problem.lines) s << "  [" << line << "]\n";
  for (size_t p = 0; p < problem.choices.size(); ++p) {
    s << "  " << p << (static_cast<int>(p) == problem.correct_choice ? "*" : " ");
    for (const std::string& text : problem.choices[p]) s << " [" << text << "]";
    s << "\n";
  }
  return s.str();
}

// Faults of one problem, or "".
std::string check_problem(const TopicModule& m, const TopicChecks& checks, const ProblemSet& set, int i, int level) {
  const Problem& problem = set.problems[i];
  if (static_cast<int>(problem.choices.size()) != m.choice_count) return "wrong number of choices";
  for (const std::string& line : problem.lines)
    if (line.size() > checks.line_room) return "a problem line longer than its buffer";
  for (const auto& choice : problem.choices)
    for (const std::string& text : choice)
      if (text.size() > checks.choice_room) return "a choice text longer than its buffer";
  Verdict v = checks.judge(problem, level);
  if (!v.error.empty()) return v.error;
  if (v.right.size() != problem.choices.size()) return "the judge did not read every choice";
  if (problem.correct_choice < 0 || problem.correct_choice >= m.choice_count) return "no correct choice";
  if (!v.right[problem.correct_choice]) return "the correct choice is wrong";
  for (size_t p = 0; p < v.right.size(); ++p)
    if (v.right[p] && static_cast<int>(p) != problem.correct_choice) return "another choice is right too";
  for (int p = 0; p < m.choice_count; ++p)
    for (int q = p + 1; q < m.choice_count; ++q)
      if (problem.choices[p] == problem.choices[q] && !v.may_repeat.count({p, q}))
        return "choices " + std::to_string(p) + " and " + std::to_string(q) + " read the same";
  return check_places(m, checks, set, i, level);
}

class ProblemWalk : public ::testing::TestWithParam<TopicProgram> {
 protected:
  void TearDown() override { set_clock(nullptr); }
};

TEST_P(ProblemWalk, EveryProblemAtEverySeedAndLevelIsSound) {
  const TopicProgram& program = GetParam();
  const TopicModule& module = program.module();
  const TopicChecks* checks = topic_checks(program.name());
  ASSERT_NE(checks, nullptr) << program.name() << " has no tests/checks.cpp naming the judge of its problems";
  install_topic(&module);
  set_clock([] { return walk_clock; });
  int faults = 0, problems = 0;
  for (int level = 1; level <= 3; ++level) {
    session.level = static_cast<int16_t>(level);
    for (int remainder = 1; remainder < 10000; remainder += 2 * kStride) {
      walk_clock = remainder;
      module.generate_set();
      for (int i = 0; i < 3; ++i) {
        ++problems;
        std::string fault = check_problem(module, *checks, problem_set, i, level);
        if (fault.empty()) continue;
        if (++faults <= 10)
          ADD_FAILURE() << program.name() << " level " << level << ", clock " << remainder << ", problem " << i + 1
                        << ": " << fault << "\n"
                        << describe(problem_set.problems[i]);
      }
    }
  }
  EXPECT_EQ(faults, 0) << "of " << problems << " problems";
  EXPECT_EQ(problems, 3 * 3 * ((5000 + kStride - 1) / kStride));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProblemWalk, ::testing::ValuesIn(topic_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

// The judges themselves: they must refuse what is not the promised form, and the solver must
// tell the three kinds of system apart.
TEST(ProblemJudges, ReadOnlyThePromisedForms) {
  std::string error;
  auto e = checks::read_equation("  2x - 3y = 5", &error);
  ASSERT_TRUE(e) << error;
  EXPECT_EQ(e->a, 2);
  EXPECT_EQ(e->b, -3);
  EXPECT_EQ(e->c, 5);
  EXPECT_TRUE(checks::read_equation("   x +  y = -4", &error));
  EXPECT_TRUE(checks::read_equation(" -9x - 9y = -15", &error));
  for (const char* bad : {"  2x -3y = 5", " 1x +  y = 4", "   x + 1y = 4", "  2x - 3y = 05", "  2x - 3y = -0",
                          "  2x * 3y = 5", "2x - 3y = 5"})
    EXPECT_FALSE(checks::read_equation(bad, &error)) << bad;
  EXPECT_TRUE(checks::read_fraction("-3/4"));
  for (const char* bad : {"6/8", "3/-4", "3/1", "-0", "+3", "3/", " 3"}) EXPECT_FALSE(checks::read_fraction(bad)) << bad;

  auto unique = checks::solve({'x', 'y', 2, -3, 5}, {'x', 'y', 1, 1, -4});
  EXPECT_EQ(unique.kind, checks::SystemKind::unique);
  EXPECT_EQ(unique.x, Rational(-7, 5));
  EXPECT_EQ(unique.y, Rational(-13, 5));
  EXPECT_EQ(checks::solve({'x', 'y', -2, 4, -6}, {'x', 'y', 3, -6, 9}).kind, checks::SystemKind::dependent);
  EXPECT_EQ(checks::solve({'x', 'y', -2, 4, -6}, {'x', 'y', 3, -6, 0}).kind, checks::SystemKind::inconsistent);
}

TEST(ProblemJudges, ReadOnlyPromisedQuadratics) {
  std::string error;
  struct Case {
    const char* text;
    int a, b, c;
  };
  const Case good[] = {{"6x\xFD + x - 15 = 0", 6, 1, -15},
                       {"x\xFD - 10x = 0", 1, -10, 0},
                       {"12w\xFD - 6w = 0", 12, -6, 0},
                       {"t\xFD - t + 4 = 0", 1, -1, 4},
                       {"x\xFD - 9 = 0", 1, 0, -9}};
  for (const Case& c : good) {
    auto q = checks::read_quadratic(c.text, &error);
    ASSERT_TRUE(q) << error;
    EXPECT_EQ(q->a, c.a);
    EXPECT_EQ(q->b, c.b);
    EXPECT_EQ(q->c, c.c);
  }
  for (const char* bad : {"1x\xFD + 3x = 0", "x\xFD + 1x = 0", "x\xFD +3x = 0", "x\xFD + 3y = 0", "x\xFD + -3x = 0",
                          "x\xFD + 3x + 0 = 0", "x\xFD + 3x = 0 ", "x2 + 3x = 0", "x\xFD + 03x = 0"})
    EXPECT_FALSE(checks::read_quadratic(bad, &error)) << bad;
}

// The judges of one equation in two variables, and of the root choices: strict readers, and the
// faults they must see (a zero right side makes a second pair right; a line through the origin
// makes the distractor with both signs flipped the same line).
TEST(ProblemJudges, ReadOnlyPromisedLinesAndRoots) {
  std::string error;
  auto e = checks::read_linear("-3x + 4y = 18", &error);
  ASSERT_TRUE(e) << error;
  EXPECT_EQ(e->a, -3);
  EXPECT_EQ(e->b, 4);
  EXPECT_EQ(e->c, 18);
  EXPECT_TRUE(checks::read_linear("-x + y = -3", &error, true));
  for (const char* bad : {"-3x +4y = 18", "-3x + -4y = 18", "-3x + 4x = 18", "x + 4y = 18", "-3x + 4y = 18 ", "3x - 4y = -0"})
    EXPECT_FALSE(checks::read_linear(bad, &error)) << bad;
  EXPECT_FALSE(checks::read_linear("1x + y = 2", &error, true));

  auto pairs = [](const char* equation, std::vector<const char*> choices, int) {
    Problem p;
    p.lines = {equation};
    for (const char* c : choices) p.choices.push_back({c});
    return p;
  };
  auto right = checks::judge_topic41(pairs("-3x + 4y = 0", {"(4,3)", "(-4,3)", "(4,-3)", "(-4,-3)"}, 1), 1).right;
  EXPECT_EQ(right, (std::vector<bool>{true, false, false, true}));
  EXPECT_FALSE(checks::judge_topic41(pairs("-3x + 4y = 1", {"(4,3)", "(-4,3)", "(4,-3)", "(-8/2,-3)"}, 2), 2).error.empty());
  right = checks::judge_topic44(pairs("through (-3,-6) and (2,4)", {"-10x + 5y = 0", "10x + 5y = 0", "-10x - 5y = 0", "10x - 5y = 0"}, 3), 3).right;
  EXPECT_EQ(right, (std::vector<bool>{true, false, false, true}));
  right = checks::judge_topic44(pairs("m = -4/5, y-intercept -2", {"4x + 5y = -10", "5x - 4y = -10", "-4x + 5y = -10", "5x + 4y = -10"}, 1), 1).right;
  EXPECT_EQ(right, (std::vector<bool>{true, false, false, false}));

  auto eq = checks::read_squared("(2x + 5)\xFD = 12", 3);
  ASSERT_TRUE(eq);
  auto roots = checks::roots_of(*eq);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0], (checks::Root{Rational(-5, 2), Rational(-1), 3}));
  auto fraction = checks::read_root_choice({"           _", "    -5 \xF1 2\xFB" "3", "x = \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", "        2"}, 'x', 3);
  ASSERT_TRUE(fraction);
  EXPECT_EQ(*fraction, roots);
  EXPECT_EQ(checks::read_root_choice({" ", " ", "x = 1, x = -7", " "}, 'x', 2)->size(), 2u);
  EXPECT_EQ(checks::read_root_choice({" ", "              _", "   x =  3 \xF1 2\xFB" "5", " "}, 'x', 2)->size(), 2u);
  for (std::vector<std::string> bad : {std::vector<std::string>{" ", "         _", "   x = \xF1" "2\xFB" "5", " "},  // bar astray
                                       {" ", "          _", "   x = \xF1" "2\xFB" "8", " "},                   // 8 not square-free
                                       {" ", " ", "   x = \xF1" "2\xFB" "5", " "},                              // no bar
                                       {" ", " ", " no solution", " "}})
    EXPECT_FALSE(checks::read_root_choice(bad, 'x', 1)) << bad[2];
  EXPECT_TRUE(checks::roots_of(*checks::read_squared("x\xFD = -36", 1)).empty());
}

}  // namespace
