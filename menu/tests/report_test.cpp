// The teacher's report over a small class folder: three students, one new, one in the middle of
// two topics, one who finished a topic and was interrupted in another.
#include "menu/report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "menu/catalogue.h"

namespace {

namespace fs = std::filesystem;

// Builds a real class folder on disk for each test and reads it back through ClassFolder, so the
// reader and the reports are checked together. Students are made as Zoé, Ann, Bob but come back as
// Ann, Bob, Zoé, an order the tests rely on.
class Report : public ::testing::Test {
 protected:
  // The reports print local time, so the zone is fixed before any of them runs: 1797900000 must
  // read 2026-12-22 00:40 whatever the machine's own zone.
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The process number keeps runs at the same time apart; the removal after it clears what an
    // earlier run with that number left.
    data_ = fs::temp_directory_path() / ("menu-report-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    // A topic line holds state, level, set, best level, problems, sessions and last time. A
    // session line holds its time, the program, the level and set it started at, 1 or 0 for saved,
    // then the place afterwards in the same order as a topic line.
    student("Zo\u00e9",
            "topic topic53 in-progress 2 5 2 12 2 1797900000\n"
            "topic topic54 in-progress 1 2 1 3 1 1797903600\n"
            "session 1797890000 topic53 1 1 1 in-progress 2 2 2 3 1 1797890000\n"
            "session 1797900000 topic53 2 2 1 in-progress 2 5 2 12 2 1797900000\n"
            "session 1797903000 topic54 1 1 0 not-started 1 1 0 0 0 0\n"
            "session 1797903600 topic54 1 1 1 in-progress 1 2 1 3 1 1797903600\n");
    student("Ann",
            "topic topic52 finished 3 1 4 27 3 1797800000\n"
            "topic topic53 interrupted 1 1 1 6 1 1797810000\n");
    // Only the header line: a student with no topic yet, whose rows must all read not started.
    student("Bob", "");
    fs::create_directories(data_ / "students" / ".hidden");  // not a student
  }
  void TearDown() override { fs::remove_all(data_); }
  std::vector<StudentRecord> students() {
    std::string error;
    std::optional<ClassFolder> c = ClassFolder::open(data_.string(), false, &error);
    EXPECT_TRUE(c) << error;
    ClassReport report = read_class(*c);
    EXPECT_TRUE(report.problems.empty());
    return report.students;
  }

  void student(const std::string& name, const std::string& lines) {
    fs::create_directories(data_ / "students" / name);
    std::ofstream(data_ / "students" / name / kStateFile) << "algebra-tutor-state 1\n" << lines;
  }
  fs::path data_;
};

TEST_F(Report, TheClassTableShowsEveryStudentAgainstEveryTopic) {
  std::vector<StudentRecord> students = this->students();
  ASSERT_EQ(students.size(), 3u);
  std::string table = class_table(students, true);
  // Ann's lines, one a topic of the course: two she worked at, the others not started.
  std::string expected = "Student     Topic  State                              Level          Problems  Last session\n";
  // Built from the course itself, so a topic added to it needs no change here; only Ann's first
  // row carries her name.
  bool first = true;
  for (const TopicEntry& t : course_topics()) {
    const std::string topic = std::to_string(t.chapter) + "." + std::to_string(t.section);
    expected += (first ? "Ann         " : "            ") + topic + "    ";
    first = false;
    if (topic == "5.2")
      expected += "finished at level 3                \u2588\u2588\u2588 3 mastered       27  2026-12-20 20:53\n";
    else if (topic == "5.3")
      expected += "interrupted at level 1             \u2588\u00b7\u00b7 1                 6  2026-12-20 23:40\n";
    else
      expected += "not started                        \u00b7\u00b7\u00b7 -                 0  -\n";
  }
  EXPECT_EQ(table.substr(0, expected.size()), expected) << table;
  // The accented name takes the width of its characters, so the columns stay aligned.
  const TopicEntry& opening = course_topics().front();
  // The é is two bytes but one column: nine blanks fill the twelve columns after Zoé as after Ann,
  // where padding by bytes would leave eight. The course's first topic must be one Zoé has not
  // started.
  EXPECT_NE(table.find("Zo\u00e9         " + std::to_string(opening.chapter) + "." + std::to_string(opening.section) +
                       "    not started"),
            std::string::npos);
  EXPECT_NE(table.find("            5.3    in progress at level 2 (set 5)     \u2588\u2588\u00b7 2                "
                       "12  2026-12-22 00:40\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("            5.4    in progress at level 1 (set 2)     \u2588\u00b7\u00b7 1                 "
                       "3  2026-12-22 01:40\n"),
            std::string::npos);
  // Without Unicode the bars are plain ASCII.
  EXPECT_NE(class_table(students, false).find("###"), std::string::npos);
}

TEST_F(Report, TheCsvHasOneRowAStudentAndTopic) {
  std::string csv = class_csv(students());
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
            "student,topic,program,state,level,set,level_reached,problems,sessions,last_session\r\n");
  // Level 3 is the place shown and 4 the level reached, one past the last when that is mastered.
  // The set is blank except for a topic in progress.
  EXPECT_NE(csv.find("Ann,5.2,topic52,finished,3,,4,27,3,2026-12-20T20:53:20+00:00\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("Ann,5.3,topic53,interrupted,1,,1,6,1,2026-12-20T23:40:00+00:00\r\n"), std::string::npos);
  EXPECT_NE(csv.find("Bob,4.1,topic41,not-started,,,0,0,0,\r\n"), std::string::npos);
  EXPECT_NE(csv.find("Zo\u00e9,5.3,topic53,in-progress,2,5,2,12,2,2026-12-22T00:40:00+00:00\r\n"), std::string::npos);
  // One header, then three students times the topics; Bob's rows count though he has started none.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 3 * static_cast<long>(course_topics().size()));
}

TEST_F(Report, AStudentsHistoryListsEverySessionAndTheCurrentPlace) {
  std::vector<StudentRecord> students = this->students();
  const StudentRecord& zoe = students[2];
  std::string history = student_history(zoe, true);
  EXPECT_NE(history.find("2026-12-21 21:53  5.3    level 1, set 1   in progress at level 2 (set 2)     "),
            std::string::npos)
      << history;
  // Her third session line has 0 for saved, so the place it stored is not shown as a result.
  EXPECT_NE(history.find("2026-12-22 01:30  5.4    level 1, set 1   not saved, place kept"), std::string::npos);
  EXPECT_NE(history.find("  5.3  SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION  in progress at level 2 (set 5)"),
            std::string::npos);
  std::string csv = student_history_csv(zoe);
  EXPECT_NE(csv.find("Zo\u00e9,2026-12-22T01:30:00+00:00,5.4,topic54,1,1,no,not-started,1,1,0\r\n"), std::string::npos)
      << csv;
  // One header and her four session lines.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
}

}  // namespace
