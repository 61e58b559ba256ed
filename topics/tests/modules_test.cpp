// The registry and every module in it: each program's identity and the values the shell reads of
// it, as the programs' table gives them, and the recommendations of its evaluation screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "topics/programs.h"
#include "topics/registry.h"

namespace {

// One expected row for a program: the first four fields are compared with its registry identity,
// the rest with its module. The last two have defaults, so a row names them only where a program
// departs from the usual value.
struct Identity {
  const char* program;
  const char* title;
  int chapter, section;
  int choice_count;
  bool name_in_end_line;
  HelpStatus help_status;
  int exit_prompt_row;
  ChoiceSelection selection = ChoiceSelection::highlight;
  bool set_counter_reverse = false;
};

// A row that stops early takes the defaults: topic61 alone sets the page selection, and topic63
// has to spell out highlight in order to reach the reversed set counter after it.
const Identity kIdentities[] = {
    {"topic41", " SOLUTIONS OF A LINEAR EQUATION IN TWO VARIABLES ", 4, 1, 4, false, HelpStatus::keys_highlighted, 18},
    {"topic44", " THE EQUATION OF A LINE ", 4, 4, 4, false, HelpStatus::brackets_no_home, 19},
    {"topic51", " SOLVING SYSTEMS OF LINEAR EQUATIONS BY GRAPHING ", 5, 1, 4, false, HelpStatus::brackets_no_home, 19},
    {"topic52", " SOLVING SYSTEMS OF LINEAR EQUATIONS BY ADDITION ", 5, 2, 5, true, HelpStatus::keys_highlighted, 19},
    {"topic53", " SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION ", 5, 3, 5, true, HelpStatus::keys_highlighted,
     19},
    {"topic54", " DETERMINANTS AND CRAMER'S RULE ", 5, 4, 4, false, HelpStatus::keys_highlighted, 19},
    {"topic61", " SOLVING QUADRATIC EQUATIONS BY ROOT EXTRACTION ", 6, 1, 4, false, HelpStatus::keys_highlighted, 19,
     ChoiceSelection::page},
    {"topic62", " SOLVING QUADRATIC EQUATIONS BY FACTORING ", 6, 2, 4, false, HelpStatus::keys_highlighted, 19},
    {"topic63", " COMPLETING THE SQUARE ", 6, 3, 4, false, HelpStatus::brackets, 19, ChoiceSelection::highlight, true},
};

// Goes from the table to the build, so a listed program that the build did not find fails here,
// while a program outside the table goes unnoticed.
TEST(Modules, EachProgramOfTheCourseHasItsIdentity) {
  for (const Identity& want : kIdentities) {
    SCOPED_TRACE(want.program);
    const TopicIdentity* id = find_registered_topic(want.program);
    // Stops the whole test at the first program that is not registered, since the lines below read
    // through the pointer.
    ASSERT_NE(id, nullptr) << "not registered";
    // Titles are C strings, so they are compared by their characters; EXPECT_EQ would compare the
    // two addresses.
    EXPECT_STREQ(id->title, want.title);
    EXPECT_EQ(id->chapter, want.chapter);
    EXPECT_EQ(id->section, want.section);
    const TopicModule& m = topic_program(want.program).module();
    // Compares addresses: the module must point at the registry's own entry, and an equal copy
    // would fail.
    EXPECT_EQ(m.identity, id) << "the module takes its identity from the registry";
    EXPECT_STREQ(m.title(), want.title);
    EXPECT_EQ(m.choice_count, want.choice_count);
    EXPECT_EQ(m.name_in_end_line, want.name_in_end_line);
    EXPECT_EQ(m.help_status, want.help_status);
    EXPECT_EQ(m.exit_prompt_row, want.exit_prompt_row);
    EXPECT_EQ(m.selection, want.selection);
    EXPECT_EQ(m.set_counter_reverse, want.set_counter_reverse);
  }
}

// Whatever the build found: one program a name and a place in the course, in course order, each
// with a title between blanks, a generator, a worked solution and a help text of every level.
TEST(Modules, EveryRegisteredProgramIsWhole) {
  std::set<std::string> names;
  std::set<std::pair<int, int>> places;
  // Starting from (0, 0) makes the first program pass the same order check as the others, provided
  // its place lies after chapter 0, section 0.
  std::pair<int, int> last{0, 0};
  // The program list is built by matching identity pointers, so an identity without a program
  // makes it shorter and one with two programs makes it longer. Either shows up as a difference in
  // size.
  ASSERT_EQ(topic_registry().size(), topic_programs().size());
  for (const TopicProgram& p : topic_programs()) {
    SCOPED_TRACE(p.name());
    const TopicIdentity& id = *p.identity;
    // insert reports false in second when the name is already in the set, which would leave
    // lookups by name finding only the first of the two.
    EXPECT_TRUE(names.insert(id.program).second) << "the name is taken";
    const std::pair<int, int> place{id.chapter, id.section};
    EXPECT_TRUE(places.insert(place).second) << "the chapter and section are taken";
    // Pairs compare by chapter, then section, the same order the registry sorts by: (5, 4) comes
    // before (6, 1). The comparison is strict, so two programs at one place fail here as well as
    // in the set above.
    EXPECT_LT(last, place) << "out of course order";
    last = place;
    const std::string title = id.title;
    // Room for a blank, one character and a blank. Without this stop, a shorter title could make
    // size() - 2 below wrap round, as the size is unsigned.
    ASSERT_GE(title.size(), 3u);
    EXPECT_EQ(title.front(), ' ');
    EXPECT_EQ(title.back(), ' ');
    // bare_title strips every outer blank, while substr takes off exactly one at each end, so they
    // agree only if the title has a single blank on each side. With two blanks in front, substr
    // would keep one of them.
    EXPECT_EQ(bare_title(id), title.substr(1, title.size() - 2));
    const TopicModule& m = p.module();
    EXPECT_EQ(m.identity, &id);
    EXPECT_TRUE(m.choice_count == 4 || m.choice_count == 5);
    EXPECT_NE(m.generate_set, nullptr);
    // A module may write its solution or draw it; one of the two functions is enough.
    EXPECT_TRUE(m.write_solution != nullptr || m.draw_solution != nullptr) << "no worked solution";
    // Levels count from 1, and at() is given the level itself, not an index from 0.
    for (int level = 1; level <= 3; ++level) {
      EXPECT_FALSE(m.help.texts.at(level).empty()) << "no help at level " << level;
      EXPECT_TRUE(m.closing_advice.at(level).has_value()) << "no advice at level " << level;
    }
  }
}

// A recommendation checked at its index; a row or column of -1 and a null text are not checked.
struct Line {
  size_t index;
  int row, col;
  const char* text;
};
// The expected advice of one program at one level. The field lines is the full number of
// recommendation lines, which may exceed the entries in checked: topic52 expects 5 lines and looks
// at the first alone.
struct Advice {
  const char* program;
  int level;
  bool interrupted;
  size_t lines;
  std::vector<Line> checked;
};

// Each program listed has a row for each level. topic51 has none, so its advice is held only to
// the test above, which asks that it exists.
const Advice kAdvice[] = {
    {"topic41", 1, true, 4,
     {{0, 10, 8, "1. Read this material in your textbook. Be sure you"},
      {1, 11, 11, "understand the concept of a solution."},
      {2, 13, 8, "2. Take the time to master basic arithmetic skills."},
      {3, 14, 11, "It seems that you have made arithmetic mistakes."}}},
    {"topic41", 2, true, 4,
     {{0, 10, 8, "1. Read this material in your textbook. Be sure you"},
      {1, 11, 11, "understand the concept of a solution."},
      {2, 13, 8, "2. Take the time to master basic arithmetic skills."},
      {3, 14, 11, "It seems that you have made arithmetic mistakes."}}},
    {"topic41", 3, false, 3,
     {{0, 10, 8, "1. Be sure you understand the concept of a solution."},
      {1, 12, 8, "2. Practice in solving linear equations in one variable."},
      {2, 13, 11, "You can use Section 1.4 of this program for this purpose."}}},
    {"topic44", 1, true, 4,
     {{0, 12, 8, "1. Study the slope-intercept form of a linear equation"},
      {1, 13, 11, "in your textbook."},
      {2, 15, 8, "2. Make sure you do the calculations correctly and watch"},
      {3, 16, 11, "the signs."}}},
    {"topic44", 2, true, 4,
     {{0, 12, 8, "1. Study the point-slope form of a linear equation"},
      {1, 13, 11, "in your textbook."},
      {2, 15, 8, "2. Make sure you do the calculations correctly and watch"},
      {3, 16, 11, "the signs."}}},
    {"topic44", 3, false, 4,
     {{0, 12, 8, "1. Study the point-slope form of a linear equation"},
      {1, 13, 11, "in your textbook."},
      {2, 15, 8, "2. Make sure you do the calculations correctly and watch"},
      {3, 16, 11, "the signs."}}},
    {"topic52", 1, true, 5, {{0, -1, -1, "1. Study linear equations in one variable, especially,"}}},
    {"topic52", 2, true, 5, {{0, -1, -1, "1. Study linear equations in one variable, especially,"}}},
    {"topic52", 3, false, 5, {{0, -1, -1, "1. Dependent equations and inconsistent systems are"}}},
    {"topic53", 1, true, 5,
     {{0, -1, -1, "1. Study linear equations in one variable, especially,"}, {4, 15, -1, nullptr}}},
    {"topic53", 2, true, 5,
     {{0, -1, -1, "1. Study linear equations in one variable, especially,"}, {4, 15, -1, nullptr}}},
    {"topic53", 3, false, 5,
     {{0, 9, -1, nullptr}, {4, -1, -1, "Simple arithmetic mistakes could be a source of wrong answers."}}},
    {"topic54", 1, true, 3,
     {{0, 10, 8, "1. Read this material in your textbook."},
      {2, 13, 11, "It seems that you have made arithmetic mistakes."}}},
    {"topic54", 2, true, 3,
     {{0, 10, 8, "1. Read this material in your textbook."},
      {2, 13, 11, "It seems that you have made arithmetic mistakes."}}},
    {"topic54", 3, false, 5, {{0, 9, -1, "1. Dependent equations and inconsistent systems are"}}},
    {"topic61", 1, true, 5,
     {{0, 10, -1, "1. Read this material in your textbook. Study examples"},
      {4, 15, 11, "review SIMPLIFYING RADICAL EXPRESSIONS."}}},
    {"topic61", 2, true, 5,
     {{0, 10, -1, "1. Read this material in your textbook. Study examples"},
      {4, 15, 11, "review SIMPLIFYING RADICAL EXPRESSIONS."}}},
    {"topic61", 3, false, 7,
     {{0, 9, -1, nullptr},
      {1, 10, -1, nullptr},
      {2, 12, -1, nullptr},
      {3, 13, -1, nullptr},
      {4, 14, -1, nullptr},
      {5, 16, -1, "3. Make sure you do the calculations correctly and"},
      {6, 17, 11, "watch the signs."}}},
    {"topic62", 1, true, 4,
     {{0, 10, 8, "1. Study the use of the distributive property. Read this"},
      {3, 14, 11, "factor. Look at the examples in the textbook."}}},
    {"topic62", 2, true, 5,
     {{0, 10, 8, "1. Study factoring trinomials. Read this material in your"},
      {3, -1, -1, "3. Make sure you write down all possible factorings of the"},
      {4, 15, 11, "constant term and watch the signs."}}},
    {"topic62", 3, false, 5,
     {{0, 10, 8, "1. Practice in factoring by grouping. Read this material in"}, {4, 15, 11, "watch the signs."}}},
    {"topic63", 1, true, 2, {{1, 13, -1, "2. It is important to understand the square of the sum formula."}}},
    {"topic63", 2, true, 4,
     {{1, 12, -1, nullptr},
      {2, -1, -1, "3. Make sure you work with fractions correctly and watch the signs."},
      {3, 15, 11, "It seems that you have made arithmetic mistakes."}}},
    {"topic63", 3, false, 4,
     {{1, 12, -1, nullptr},
      {2, -1, -1, "3. Make sure you work with fractions correctly and watch the signs."},
      {3, 15, 11, "It seems that you have made arithmetic mistakes."}}},
};

// Reads the advice from the module itself, as the table gives it for a level, and compares the
// line count before any single line.
TEST(Modules, RecommendationsOfEachLevel) {
  for (const Advice& want : kAdvice) {
    SCOPED_TRACE(::testing::Message() << want.program << " level " << want.level);
    const auto& advice = topic_program(want.program).module().closing_advice.at(want.level);
    // The optional must hold a value before the lines below read through it, so an empty one ends
    // the test here.
    ASSERT_TRUE(advice.has_value());
    EXPECT_EQ(advice->interrupted, want.interrupted);
    // Ends the test on a wrong count, so that a missing line is reported as a difference in size
    // and not as an exception from at() below.
    ASSERT_EQ(advice->recommendations.size(), want.lines);
    for (const Line& line : want.checked) {
      const TextLine& got = advice->recommendations.at(line.index);
      // Adds to the trace of program and level, so that a failure names all three.
      SCOPED_TRACE(::testing::Message() << "line " << line.index);
      // Rows and columns are checked apart, because an entry may fix one alone: {4, 15, -1,
      // nullptr} asks only that the fifth line stands in row 15.
      if (line.row >= 0) {
        EXPECT_EQ(got.row, line.row);
      }
      if (line.col >= 0) {
        EXPECT_EQ(got.col, line.col);
      }
      if (line.text) {
        EXPECT_EQ(got.text, line.text);
      }
    }
  }
}

}  // namespace
