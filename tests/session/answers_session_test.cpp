// Every program keeps each answer in "answers": a set played with every problem wrong at the
// first try (one wrong choice after another), then one right, one wrong at the last rule and one
// right at the second try, and the lines read back through the reader the menu uses.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "menu/answers_file.h"
#include "shell/answer_line.h"
#include "shell/answers.h"
#include "shell/mistakes.h"
#include "shell/records.h"
#include "tests/support/filling_disk.h"
#include "tests/session/graphing_fixture.h"
#include "tests/session/session_fixture.h"
#include "topics/programs.h"

inline void PrintTo(const AnswerLine& a, std::ostream* out) { *out << format_answer_line(a); }

namespace {

using key::kEnter, key::kEsc;

constexpr int kLevel = 3, kSet = 4;

// Each answer takes three seconds on this stopwatch.
double stopwatch_now = 0;
double three_seconds_a_read() { return stopwatch_now += 3; }

int position(const Problem& p, int rule, int choices) { return (p.correct_choice + rule) % choices; }

// First try: problem i wrong by rule i + 1; second try: problem 2 wrong by the last rule, the
// others right; then Esc twice in the final wait quits.
std::vector<int> keys_for(const ProblemSet& s, int choices) {
  std::vector<int> keys{kEnter};
  for (int i = 0; i < 3; ++i) keys = keys + pick(position(s.problems[i], i + 1, choices));
  keys.push_back(kEnter);
  for (int i = 0; i < 3; ++i) keys = keys + pick(position(s.problems[i], i == 1 ? choices - 1 : 0, choices));
  return keys + std::vector<int>{kEsc, kEsc};
}

// The lines the session must have kept, in order.
std::vector<AnswerLine> expected_answers(const ProblemSet& s, const TopicModule& m, std::time_t clock) {
  std::vector<AnswerLine> out;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    for (int i = 0; i < 3; ++i) {
      const Problem& p = s.problems[i];
      const int rule = attempt == 1 ? i + 1 : i == 1 ? m.choice_count - 1 : 0;
      AnswerLine a;
      a.when = clock;
      a.chapter = m.chapter();
      a.section = m.section();
      a.level = kLevel;
      a.set_number = kSet;
      a.problem = i + 1;
      a.attempt = attempt;
      a.problem_text = problem_in_short(p.lines);
      a.chosen = position(p, rule, m.choice_count) + 1;
      a.correct = p.correct_choice + 1;
      a.mistake = m.mistakes->key(kLevel, m.mistake_variant ? m.mistake_variant(i) : 0, rule);
      a.seconds = 3;
      out.push_back(a);
    }
  }
  return out;
}

void expect_answers_kept(const std::vector<AnswerLine>& expected, const std::string& file_text) {
  ASSERT_EQ(file_text.substr(0, file_text.find('\n')), kAnswersHeader);
  StudentAnswers read = read_answers(platform::Folder::current());
  EXPECT_EQ(read.damaged, 0);
  EXPECT_TRUE(read.errors.empty());
  ASSERT_EQ(read.answers.size(), expected.size()) << file_text;
  for (size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE("answer " + std::to_string(n + 1) + ": " + format_answer_line(read.answers[n]));
    AnswerLine got = read.answers[n];
    got.utc_offset = 0;
    EXPECT_EQ(got, expected[n]);
    // Every wrong answer names its mistake; a right one none.
    EXPECT_EQ(got.mistake.empty(), got.right());
  }
}

class EveryTextProgram : public SessionTest, public ::testing::WithParamInterface<TopicProgram> {
 protected:
  void TearDown() override {
    set_answer_stopwatch(nullptr);
    SessionTest::TearDown();
  }
};

TEST_P(EveryTextProgram, KeepsEveryAnswerWithItsMistake) {
  const TopicModule& m = GetParam().module();
  ASSERT_NE(m.mistakes, nullptr) << GetParam().name() << " has no mistake table";
  prepare(m, "Ann", kLevel, kSet);
  set_answer_stopwatch(three_seconds_a_read);
  ProblemSet s = preview_set(m, kLevel);
  EXPECT_EQ(play(keys_for(s, m.choice_count)), 0);
  expect_answers_kept(expected_answers(s, m, kClock), read_file("answers"));
  EXPECT_FALSE(answers_not_kept());
  EXPECT_EQ(read_file("rec"), format("%d %d %d %d", kLevel, kSet, m.chapter(), m.section()));
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryTextProgram, ::testing::ValuesIn(text_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

class GraphingAnswers : public GraphingSessionTest, public ::testing::WithParamInterface<TopicProgram> {
 protected:
  void TearDown() override {
    set_answer_stopwatch(nullptr);
    GraphingSessionTest::TearDown();
  }
};

TEST_P(GraphingAnswers, KeepsEveryAnswerWithItsMistake) {
  const TopicModule& m = GetParam().module();
  for (std::time_t clock : {kClock, std::time_t{1234569}, std::time_t{1234571}}) {
    SCOPED_TRACE(clock);
    std::remove("answers");
    prepare(m, "Ann", kLevel, kSet, clock);
    set_answer_stopwatch(three_seconds_a_read);
    ProblemSet s = preview_set(kLevel);
    EXPECT_EQ(play(keys_for(s, m.choice_count)), 0);
    expect_answers_kept(expected_answers(s, m, clock), read_file("answers"));
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, GraphingAnswers, ::testing::ValuesIn(graphics_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

class AnswerFaults : public SessionTest {
 protected:
  void TearDown() override {
    set_records_write_call(nullptr);
    set_answer_stopwatch(nullptr);
    SessionTest::TearDown();
  }
};

// The disk fills in the middle of the second answer's line: the file keeps the whole lines
// before it, the session goes on to its end as if nothing happened, and the program tells how
// many answers it could not keep.
TEST_F(AnswerFaults, AFullDiskLeavesWholeLinesAndTheSessionGoesOn) {
  const TopicModule& m = topic_program("topic53").module();
  prepare(m, "Ann", kLevel, kSet);
  set_answer_stopwatch(three_seconds_a_read);
  ProblemSet s = preview_set(m, kLevel);
  const std::vector<AnswerLine> expected = expected_answers(s, m, kClock);
  filling_disk_room = static_cast<long>(std::string(kAnswersHeader).size() + format_answer_line(expected[0]).size() + 2 + 20);
  set_records_write_call(filling_disk);
  EXPECT_EQ(play(keys_for(s, m.choice_count)), 0);
  set_records_write_call(nullptr);
  const std::string text = read_file("answers");
  EXPECT_EQ(text, std::string(kAnswersHeader) + "\n" + format_answer_line(expected[0]) + "\n");
  ASSERT_TRUE(answers_not_kept());
  EXPECT_EQ(*answers_not_kept(), "could not keep 5 answers in \"answers\": answers: No space left on device");
  // The place is what the disk could not take either: named as ever.
  ASSERT_EQ(save_errors().size(), 2u);
  EXPECT_EQ(save_errors()[0], "rec: No space left on device (it should hold \"3 4 5 3\")");
}

}  // namespace
