// The generator against chosen numbers and fixed clock seconds, and over every clock second
// for what every set must hold.
#include <cstdlib>
#include <optional>
#include <set>
#include <tuple>

#include "root_fixture.h"
#include "topics/shared/variable_letters.h"

namespace {

using namespace topic61;

// Kept as strings so that + joins them to the text; inside one literal, \xFB followed by a 3 would
// be read as a single escape.
const std::string kSq = "\xFD", kPm = "\xF1", kRt = "\xFB";
const std::string kBar8 = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";

}  // namespace

// ---- Chosen numbers --------------------------------------------------------------------------

TEST_F(RootTest, LevelOneRadicalAnswerWithItsBar) {
  // The arguments are level, a, c, b and k, then optionally the letter and the place of the
  // correct choice; a and c are passed as 0 where the level has none. Here b = 5 and k = 3 make
  // 25·3 = 75.
  pose(1, 0, 0, 5, 3);
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"x" + kSq + " = 75"});
  // The underscore stands at index 10, over the 3. The sign takes one column whether it is ±, a
  // blank or a minus, so the three bars agree.
  EXPECT_EQ(choice(0, 0), with_bar("          _", "   x = " + kPm + "5" + kRt + "3"));
  EXPECT_EQ(choice(0, 1), with_bar("          _", "   x =  5" + kRt + "3"));
  EXPECT_EQ(choice(0, 2), with_bar("          _", "   x = -5" + kRt + "3"));
  EXPECT_EQ(choice(0, 3), third_line("   no solution"));
}

TEST_F(RootTest, LevelOneIntegerAndNegativeRightSides) {
  pose(1, 0, 0, 7, 1, 'y');
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"y" + kSq + " = 49"});
  EXPECT_EQ(choice(0, 0), third_line("   y = " + kPm + "7")) << "no bar line over an integer root";
  EXPECT_EQ(choice(0, 1), third_line("   y =  7"));
  EXPECT_EQ(choice(0, 2), third_line("   y = -7"));
  EXPECT_EQ(choice(0, 3), third_line("   no solution"));

  // With a negative right side "no solution" moves to the front, and ±6, the root taken as if of
  // 36, goes last.
  pose(1, 0, 0, 6, -1);
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"x" + kSq + " = -36"});
  EXPECT_EQ(choice(0, 0), third_line("   no solution"));
  EXPECT_EQ(choice(0, 1), third_line("   x =  6"));
  EXPECT_EQ(choice(0, 2), third_line("   x = -6"));
  EXPECT_EQ(choice(0, 3), third_line("   x = " + kPm + "6"));

  // 9²·(-2) = -162, from the largest b and the lowest k. The radicand in the distractors is 2,
  // without its sign.
  pose(1, 0, 0, 9, -2);
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"x" + kSq + " = -162"}) << "the smallest right side";
  EXPECT_EQ(choice(0, 0), third_line("   no solution"));
  EXPECT_EQ(choice(0, 1), with_bar("          _", "   x =  9" + kRt + "2"));
  EXPECT_EQ(choice(0, 2), with_bar("          _", "   x = -9" + kRt + "2"));
  EXPECT_EQ(choice(0, 3), with_bar("          _", "   x = " + kPm + "9" + kRt + "2"));
}

TEST_F(RootTest, LevelTwoIntegerPairs) {
  pose(2, 0, 3, 4, 1);
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"(x + 3)" + kSq + " = 16"});
  // x + 3 = ±4 gives 4 - 3 = 1 and -4 - 3 = -7.
  EXPECT_EQ(choice(0, 0), third_line("x = 1, x = -7"));
  EXPECT_EQ(choice(0, 1), third_line("    x = 1"));
  // The 3 moved across with its sign kept: 4 + 3 and -4 + 3.
  EXPECT_EQ(choice(0, 2), third_line("x = 7, x = -1"));
  EXPECT_EQ(choice(0, 3), third_line("  no solution"));

  // No solution: the pair that ignores the sign of the right side takes the last place.
  pose(2, 0, -5, 3, -1, 'w');
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"(w - 5)" + kSq + " = -9"});
  EXPECT_EQ(choice(0, 0), third_line("  no solution"));
  EXPECT_EQ(choice(0, 1), third_line("    w = 8"));
  // The right shift here is +5, so the wrong one gives 3 - 5 and -3 - 5.
  EXPECT_EQ(choice(0, 2), third_line("w = -2, w = -8"));
  EXPECT_EQ(choice(0, 3), third_line("w = 8, w = 2"));
}

TEST_F(RootTest, LevelTwoRadicalsShiftWithTheRightSign) {
  pose(2, 0, -3, 2, 5);
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"(x - 3)" + kSq + " = 20"});
  // One bar serves the three radicals, since the shift, the operator and b fill the same columns
  // in each: the radicand is at index 14.
  const std::string bar = "              _";
  EXPECT_EQ(choice(0, 0), with_bar(bar, "   x =  3 " + kPm + " 2" + kRt + "5")) << "a space for the plus sign";
  EXPECT_EQ(choice(0, 1), with_bar(bar, "   x =  3 + 2" + kRt + "5"));
  EXPECT_EQ(choice(0, 2), with_bar(bar, "   x = -3 " + kPm + " 2" + kRt + "5"));
  EXPECT_EQ(choice(0, 3), third_line("   no solution"));

  // With c positive the right shift is -9, and the wrong one has a blank in place of the plus.
  pose(2, 0, 9, 9, -2);
  EXPECT_EQ(choice(0, 0), third_line("   no solution"));
  EXPECT_EQ(choice(0, 1), with_bar(bar, "   x = -9 + 9" + kRt + "2"));
  EXPECT_EQ(choice(0, 2), with_bar(bar, "   x =  9 " + kPm + " 9" + kRt + "2"));
  EXPECT_EQ(choice(0, 3), with_bar(bar, "   x = -9 " + kPm + " 9" + kRt + "2"));
}

TEST_F(RootTest, LevelThreeFractionsOverFourLines) {
  pose(3, 2, 5, 2, 3);
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"(2x + 5)" + kSq + " = 12"});
  // The numerator has four blanks where "x = " stands two lines of text lower in the fraction, so
  // its radicand falls at index 11.
  const std::string bar = "           _";
  EXPECT_EQ(choice(0, 0), (Texts{bar, "    -5 " + kPm + " 2" + kRt + "3", "x = " + kBar8, "        2"}));
  EXPECT_EQ(choice(0, 1), (Texts{bar, "    -5 + 2" + kRt + "3", "x = " + kBar8, "        2"}));
  EXPECT_EQ(choice(0, 2), (Texts{bar, "     5 " + kPm + " 2" + kRt + "3", "x = " + kBar8, "        2"}));
  EXPECT_EQ(choice(0, 3), third_line("  no solution"));

  pose(3, 9, -7, 9, 7, 'r');
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"(9r - 7)" + kSq + " = 567"}) << "the largest right side";
  EXPECT_EQ(choice(0, 0), (Texts{bar, "     7 " + kPm + " 9" + kRt + "7", "r = " + kBar8, "        9"}));

  // The right shift is 3 because c is -3; the wrong one, -3, appears in the second distractor.
  pose(3, 4, -3, 5, -2);
  EXPECT_EQ(choice(0, 0), third_line("  no solution"));
  EXPECT_EQ(choice(0, 1), (Texts{bar, "     3 + 5" + kRt + "2", "x = " + kBar8, "        4"}));
  EXPECT_EQ(choice(0, 2), (Texts{bar, "    -3 " + kPm + " 5" + kRt + "2", "x = " + kBar8, "        4"}));
  EXPECT_EQ(choice(0, 3), (Texts{bar, "     3 " + kPm + " 5" + kRt + "2", "x = " + kBar8, "        4"}));
}

// The distractors follow the correct choice round the four places.
TEST_F(RootTest, DistractorsFollowTheCorrectChoiceCyclically) {
  pose(1, 0, 0, 5, 3, 'x', 2);
  const auto& c = problem_set.problems[0].choices;
  EXPECT_EQ(c[2][2], "   x = " + kPm + "5" + kRt + "3");
  EXPECT_EQ(c[3][2], "   x =  5" + kRt + "3");
  EXPECT_EQ(c[0][2], "   x = -5" + kRt + "3");
  EXPECT_EQ(c[1][2], "   no solution");
}

// ---- Fixed clocks (worked out from the generator's draws) ------------------------------------

TEST_F(RootTest, ClockSecondDeterminesLevelOneSet) {
  // 1234567 leaves 4567 as its remainder by 10000, already odd.
  generate_at_clock(1, 1234567);
  EXPECT_EQ(letter_offset, 7);
  const auto& p = problem_set.problems;
  // 128 = 8²·2, so the answer is ±8√2. Offset 7 gives t and r, then returns to the start of the
  // letters for x.
  EXPECT_EQ(p[0].lines, Texts{"t" + kSq + " = 128"});
  EXPECT_EQ(p[0].correct_choice, 3);
  EXPECT_EQ(p[0].choices[3][2], "   t = " + kPm + "8" + kRt + "2");
  EXPECT_EQ(p[1].lines, Texts{"r" + kSq + " = 9"});
  EXPECT_EQ(p[1].correct_choice, 1);
  EXPECT_EQ(p[2].lines, Texts{"x" + kSq + " = 49"});
  EXPECT_EQ(p[2].correct_choice, 0);

  generate_at_clock(1, 8);
  EXPECT_EQ(p[2].lines, Texts{"u" + kSq + " = -98"});
  EXPECT_EQ(p[2].choices[1][2], "   no solution");
}

// Offset 8 starts at r and wraps round to x and y.
TEST_F(RootTest, ClockSecondDeterminesLevelTwoSetAndLettersWrap) {
  generate_at_clock(2, 25);
  EXPECT_EQ(letter_offset, 8);
  const auto& p = problem_set.problems;
  EXPECT_EQ(p[0].lines, Texts{"(r + 3)" + kSq + " = -81"});
  EXPECT_EQ(p[0].correct_choice, 1);
  EXPECT_EQ(p[0].choices[1][2], "  no solution");
  // Place 0 holds the third distractor, as (1 + 3) mod 4 = 0: 9 - 3 = 6 and -9 - 3 = -12, the pair
  // that overlooks the minus in -81.
  EXPECT_EQ(p[0].choices[0][2], "r = 6, r = -12");
  EXPECT_EQ(p[1].lines, Texts{"(x - 2)" + kSq + " = 80"});
  // 80 = 4²·5, and the 2 moves across as +2, shown with a blank.
  EXPECT_EQ(p[1].choices[0][2], "   x =  2 " + kPm + " 4" + kRt + "5");
  EXPECT_EQ(p[2].lines, Texts{"(y + 4)" + kSq + " = 63"});
  EXPECT_EQ(p[2].choices[0][2], "   y = -4 " + kPm + " 3" + kRt + "7");
}

// At clock 5 the first a and c of problem 0 are 6 and 6: both are drawn again.
TEST_F(RootTest, LevelThreeDrawsCommonFactorsAgain) {
  generate_at_clock(3, 5);
  const auto& r = root_problems;
  // These are a, c, b and k after the second draw: 8²·(-2) is the -128 of the equation.
  EXPECT_EQ(std::make_tuple(r[0].a, r[0].c, r[0].b, r[0].k), std::make_tuple(7, 5, 8, -2));
  EXPECT_EQ(problem_set.problems[0].lines, Texts{"(7y + 5)" + kSq + " = -128"});
  EXPECT_EQ(problem_set.problems[1].lines, Texts{"(2z + 7)" + kSq + " = 162"});
  EXPECT_EQ(problem_set.problems[2].lines, Texts{"(5u + 6)" + kSq + " = 567"});
  EXPECT_EQ(problem_set.problems[2].correct_choice, 0);
  // Line index 1, since a fraction has its numerator on the second line.
  EXPECT_EQ(problem_set.problems[2].choices[0][1], "    -6 " + kPm + " 9" + kRt + "7");
}

// ---- Every clock second ----------------------------------------------------------------------

namespace {

// One root (p + q√r) / a, exactly; r = 1 for an integer root.
using Root = std::tuple<int, int, int, int>;

// Reads a number and leaves `at` on the character after it, where parse_term looks for a root
// sign. Blanks are skipped because a positive shift is written with one in place of its plus.
// std::stoi throws if no number follows.
int parse_int(const std::string& s, size_t& at) {
  while (at < s.size() && s[at] == ' ') ++at;
  size_t used = 0;
  const int v = std::stoi(s.substr(at), &used);
  at += used;
  return v;
}

// "q√r" or "q" from `at`.
std::pair<int, int> parse_term(const std::string& s, size_t& at) {
  const int q = parse_int(s, at);
  if (at < s.size() && s[at] == '\xFB') {
    ++at;
    return {q, parse_int(s, at)};
  }
  // Without a root sign, r = 1 marks an integer.
  return {q, 1};
}

Root make_root(int p, int q, int r, int a) {
  // Folds an integer root into one number, so that 7 read as 0 + 7·√1 and 7 read from a pair give
  // the same tuple and compare equal.
  if (r == 1) return {p + q, 0, 1, a};
  return {p, q, r, a};
}

// The roots a choice offers, from its four lines; nothing for "no solution".
std::set<Root> roots_of(const Texts& lines) {
  const std::string formula = lines[2];
  std::set<Root> roots;
  if (formula.find("no solution") != std::string::npos) return roots;
  const bool fraction = formula.find('\xC4') != std::string::npos;
  // Cuts after the first "=", so "x = 1, x = -7" leaves " 1, x = -7".
  const std::string value = fraction ? lines[1] : formula.substr(formula.find('=') + 1);
  const int a = fraction ? std::stoi(lines[3]) : 1;
  const size_t comma = value.find(',');
  if (comma != std::string::npos) {  // "p, L = q"
    // std::stoi stops at the comma, which gives the first number; the last "=" leads to the
    // second.
    roots.insert(make_root(std::stoi(value), 0, 1, 1));
    roots.insert(make_root(std::stoi(value.substr(value.rfind('=') + 1)), 0, 1, 1));
    return roots;
  }
  const size_t pm = value.find('\xF1'), plus = value.find('+');
  // A ± right after the blanks means no shift; in "-5 ± 2√3" it comes later and the number before
  // it is p.
  if (pm != std::string::npos && value.find_first_not_of(' ') == pm) {  // "±q√r"
    size_t at = pm + 1;
    auto [q, r] = parse_term(value, at);
    roots.insert(make_root(0, q, r, a));
    roots.insert(make_root(0, -q, r, a));
  } else if (pm != std::string::npos || plus != std::string::npos) {  // "p ± q√r", "p + q√r"
    size_t at = 0;
    const int p = parse_int(value, at);
    // Jumps over the operator to the term after it; the minus of a negative shift has already been
    // read as part of p.
    at = (pm != std::string::npos ? pm : plus) + 1;
    auto [q, r] = parse_term(value, at);
    roots.insert(make_root(p, q, r, a));
    if (pm != std::string::npos) roots.insert(make_root(p, -q, r, a));
  } else {  // " q√r", "-q√r", " q"
    size_t at = 0;
    auto [q, r] = parse_term(value, at);
    roots.insert(make_root(0, q, r, a));
  }
  return roots;
}

bool square_free(int r) {
  // Factors up to the square root of r are enough; 1, 2 and 3 pass without entering the loop.
  for (int f = 2; f * f <= r; ++f)
    if (r % (f * f) == 0) return false;
  return true;
}

// Whether (a·x + c)² = d at x = (p + q√r)/a, in exact arithmetic.
bool solves(const Root& root, int a, int c, int d) {
  auto [p, q, r, den] = root;
  // The denominator has to cancel the coefficient, so that a·x + c becomes (p + c) + q√r.
  if (den != a) return false;
  // (p + c + q√r)² = (p + c)² + q²r + 2(p + c)q√r
  const int s = p + c;
  // For a square-free r above 1 the term with √r must vanish, so s or q has to be 0. For (2x + 5)²
  // = 12, p = -5, q = 2 and r = 3 give s = 0 and 4·3 = 12. For (x + 3)² = 16, the root 1 gives s =
  // 4 and 16.
  return (r == 1 || s * q == 0) && s * s + q * q * r == d;
}

}  // namespace

// The seed is the clock second's remainder by 10000, made odd: these cover every seed.
TEST_F(RootTest, EverySetAtEveryClockHoldsWhatTheTopicPromises) {
  // Gathered over the whole run, for the checks of range after the loops.
  std::set<int> right_sides, offsets;
  for (int level = 1; level <= 3; ++level) {
    // Takes the 5000 odd values from 1 to 9999.
    for (std::time_t clock = 1; clock < 10000; clock += 2) {
      generate_at_clock(level, clock);
      offsets.insert(letter_offset);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("level " + std::to_string(level) + ", clock " + std::to_string(clock) + ", problem " +
                     std::to_string(i));
        const RootProblem& r = root_problems[i];
        const Problem& problem = problem_set.problems[i];
        ASSERT_EQ(r.letter, variable_letter(letter_offset, i));
        ASSERT_GE(r.b, 2);
        ASSERT_LE(r.b, 9);
        // Levels 1 and 2 have no coefficient and level 1 has no constant, so solves gets 1 and 0
        // in their place.
        const int a = level == 3 ? r.a : 1;
        const int c = level == 1 ? 0 : r.c;
        if (level >= 2) {
          ASSERT_NE(r.c, 0);
        }
        if (level == 3) {
          ASSERT_EQ(gcd(r.a, r.c), 1);
          // Level 3 draws from the third table entry on, past 1 and -1.
          ASSERT_NE(r.k, 1);
          ASSERT_NE(r.k, -1);
        }
        const int d = r.right_side();
        right_sides.insert(d);

        // Every text fits its 16-character buffer, the choice window (23 columns from column
        // 5), the cleared echo area (columns 29..45) and the problem box.
        ASSERT_EQ(problem.lines.size(), 1u);
        ASSERT_LE(problem.lines[0].size(), level == 1 ? 15u : 19u);
        ASSERT_EQ(problem.choices.size(), 4u);
        // A choice is reduced to its set of roots, empty for "no solution", so two choices worded
        // differently but equal in value would count as one.
        std::set<std::set<Root>> answers;
        for (const Texts& ch : problem.choices) {
          ASSERT_EQ(ch.size(), 4u);
          for (const std::string& line : ch) ASSERT_LE(line.size(), 16u) << line;
          const std::set<Root> roots = roots_of(ch);
          // An integer root passes here with r = 1.
          for (const Root& root : roots) ASSERT_TRUE(square_free(std::get<2>(root)));
          answers.insert(roots);
        }
        ASSERT_EQ(answers.size(), 4u) << "two choices give the same answer";

        // The correct choice: no solution exactly when the right side is negative, otherwise
        // both roots, in lowest terms.
        const std::set<Root> correct = roots_of(problem.choices[problem.correct_choice]);
        // The right side cannot be 0, since b is at least 2 and the table of k has no 0.
        if (d < 0) {
          ASSERT_TRUE(correct.empty());
        } else {
          ASSERT_EQ(correct.size(), 2u);
          for (const Root& root : correct) {
            ASSERT_TRUE(solves(root, a, c, d));
            auto [p, q, rad, den] = root;
            // At level 3 p is -c, which shares no factor with a; at levels 1 and 2 the denominator
            // is 1 and the check holds at once.
            ASSERT_EQ(gcd(gcd(p, q), den), 1);
          }
        }
      }
    }
  }
  // Offsets 0 to 8 give nine starting letters, and the seeds have to reach them all.
  EXPECT_EQ(offsets.size(), 9u);
  // The set is sorted, so its two ends are the extremes: 9²·(-2) = -162 and 9²·7 = 567.
  EXPECT_EQ(*right_sides.begin(), -162);
  EXPECT_EQ(*right_sides.rbegin(), 567);
}
