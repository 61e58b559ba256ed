// The mistakes report over a small class folder: Ann's answers over two files (the older one
// after a rotation), Zoë's with a damaged line, Bob without any, and Émile's "answers" a link to
// another's; then the reader's limits and the menu's line after a session.
#include "menu/mistakes_report.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "menu/catalogue.h"
#include "menu/teacher_data.h"
#include "shell/answers.h"

namespace {

namespace fs = std::filesystem;

// The eleven columns of an answers file, parted by tabs. The fixture's lines must keep this order,
// and a right answer (chosen equal to correct) leaves the mistake empty, so two tabs stand
// together before the seconds.
constexpr const char* kHeader = "time\ttopic\tlevel\tset\tproblem\ttry\tproblem_text\tchosen\tcorrect\tmistake\tseconds\n";

// Builds a fresh class folder on disk for each test and takes it away afterwards. The tests read
// it through the same functions the reports use, so the expected numbers can all be counted by
// hand from the lines written in SetUp.
class MistakesReport : public ::testing::Test {
 protected:
  // The time zone is set first because the state file holds seconds since 1970 while the tests
  // expect written times: 1797760000 must come out as 2026-12-20T09:46:40+00:00 on whatever
  // machine runs them.
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The process number keeps test programs running at the same time out of each other's folder.
    // What an ended run with the same number may have left is cleared before anything is written.
    data_ = fs::temp_directory_path() / ("mistakes-report-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    // The older file: one wrong and one right answer on 5.3, a day before those in "answers". The
    // wrong one repeats a mistake Ann makes again later, so a count of 2 shows that both files
    // were read.
    write("Ann", "answers.1",
          "2026-12-20T09:00:00+00:00\t5.3\t1\t1\t1\t1\t2x - 3y = 5; x + y = -4\t2\t1\tplus-for-minus-x\t10\n"
          "2026-12-20T09:00:10+00:00\t5.3\t1\t1\t2\t1\t-x + 2y = 3; 3x - y = 1\t3\t3\t\t8\n");
    // Two wrong answers on each topic. With the older file Ann has 3 wrong of 4 on 5.3 and 2 wrong
    // of 2 on 6.1.
    write("Ann", "answers",
          "2026-12-21T09:00:00+00:00\t5.3\t1\t2\t1\t1\t-2x + y = 1; x - 3y = 2\t5\t1\tplus-for-minus-y\t12\n"
          "2026-12-21T09:00:20+00:00\t5.3\t1\t2\t2\t1\t-3x + 2y = 4; x - y = 3\t2\t1\tplus-for-minus-x\t9\n"
          "2026-12-21T09:01:00+00:00\t6.1\t2\t3\t1\t1\t(x - 3)\u00b2 = 80\t3\t1\tconstant-sign-kept\t20\n"
          "2026-12-21T09:01:30+00:00\t6.1\t2\t3\t2\t1\t(y + 2)\u00b2 = 9\t2\t1\tone-root-only\t15\n");
    // Zoë adds 1 wrong of 2 on 5.3 and 1 wrong of 1 on 6.1, which brings the class to 4 of 6 and 3
    // of 3. The damaged line stands in the middle, so the answer after it is counted only if
    // reading goes on past it.
    write("Zo\u00eb", "answers",
          "2026-12-21T10:00:00+00:00\t5.3\t2\t5\t1\t1\t4x - 3y = 2; 2x + y = 1\t2\t1\tplus-for-minus-x\t30\n"
          "2026-12-21T10:00:30+00:00\t5.3\t2\t5\t2\t2\tx + 2y = 5; 3x - 2y = 1\t1\t1\t\t5\n"
          "this line is damaged\n"
          "2026-12-21T10:01:00+00:00\t6.1\t1\t1\t1\t1\tx\u00b2 = 49\t2\t3\tno-solution-for-positive\t7\n");
    // The topic line gives level 1, set 3, level reached 1, 6 problems and 2 sessions, then the
    // time of the last session. The first session goes from set 1 to set 2 and the second from set
    // 2 to set 3. There is no line for 6.1, although Ann has answers on it.
    write_state("Ann",
                "topic topic53 in-progress 1 3 1 6 2 1797850000\n"
                "session 1797760000 topic53 1 1 1 in-progress 1 2 1 3 1 1797760000\n"
                "session 1797850000 topic53 1 2 1 in-progress 1 3 1 6 2 1797850000\n");
    fs::create_directories(data_ / "students" / "Bob");
    fs::create_directories(data_ / "students" / "\u00c9mile");
    // The target is relative to Émile's own folder, so the link leads to Ann's real file. It is
    // refused for being a link, not for leading nowhere; if it were followed, Ann's answers would
    // count twice.
    fs::create_symlink("../Ann/answers", data_ / "students" / "\u00c9mile" / "answers");
  }
  // remove_all deletes a symbolic link itself and does not follow it.
  void TearDown() override { fs::remove_all(data_); }

  // Does not create the student's folder, which an output stream cannot do either: call write for
  // the student first, as SetUp does for Ann.
  void write_state(const std::string& student, const std::string& lines) {
    std::ofstream(data_ / "students" / student / kStateFile) << "algebra-tutor-state 1\n" << lines;
  }
  // Opens the folder anew at each call, so a test that has changed the files can call it again.
  ClassFolder folder() {
    std::string error;
    std::optional<ClassFolder> c = ClassFolder::open(data_.string(), false, &error);
    EXPECT_TRUE(c) << error;
    return *c;
  }
  // Replaces a file that is already there, since the stream opens it truncated. The stream is a
  // temporary, closed at the end of the statement, so the lines are in the file before a test
  // reads it.
  void write(const std::string& student, const std::string& file, const std::string& lines) {
    fs::create_directories(data_ / "students" / student);
    std::ofstream(data_ / "students" / student / file) << kHeader << lines;
  }
  // Goes the way of the report: read the class, pick the students, read their answers, tally them.
  // The name is filtered before the answers are read, so problems receives only what concerns the
  // chosen student; an empty name takes the whole class.
  std::vector<TopicTally> tallies(std::vector<std::string>& problems, const std::string& only = "") {
    std::string error;
    std::optional<ClassFolder> c = ClassFolder::open(data_.string(), false, &error);
    EXPECT_TRUE(c) << error;
    ClassReport report = read_class(*c);
    std::vector<StudentRecord> students;
    for (const StudentRecord& s : report.students)
      if (only.empty() || s.name == only) students.push_back(s);
    return tally_mistakes(read_class_answers(*c, students, problems));
  }
  fs::path data_;
};

TEST_F(MistakesReport, TheClassSeesItsMistakesPerTopicAndWhoMakesThem) {
  std::vector<std::string> problems;
  std::vector<TopicTally> t = tallies(problems);
  // Émile comes before Zoë, although the first byte of É is greater than Z: the order is not that
  // of the bytes.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "cannot read " + (data_ / "students" / "\u00c9mile" / "answers").string() +
                              ": is a symbolic link, not a plain file",
                          "Zo\u00eb's answers: 1 line that is no answer skipped",
                      }));
  // The share is of the topic's wrong answers, not of all its answers: 3 of 4 is 75%. Each share
  // is rounded by itself, so three times 33% need not make 100. The mistakes of 6.1 are equal at
  // one each and stand latest first: 10:01:00, 09:01:30, 09:01:00.
  EXPECT_EQ(class_mistakes_text(t, true),
            "Mistakes of the class, from every answer kept (tutor report --mistakes NAME: one student)\n"
            "\n"
            "5.3  SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION\n"
            "     4 wrong of 6 answers\n"
            "     Times  Share  Mistake                                       Made most by\n"
            "         3    75%  + for - when combining; x's numerator too     Ann 2, Zo\u00eb 1\n"
            "         1    25%  + for - when combining; y's numerator too     Ann 1\n"
            "\n"
            "6.1  SOLVING QUADRATIC EQUATIONS BY ROOT EXTRACTION\n"
            "     3 wrong of 3 answers\n"
            "     Times  Share  Mistake                                       Made most by\n"
            "         1    33%  no solution said for a positive right side    Zo\u00eb 1\n"
            "         1    33%  a root without its \u00b1                          Ann 1\n"
            "         1    33%  constant moved across with its sign kept      Ann 1\n");
  // The same counts as in the text, with the share as a bare whole number. A description that
  // begins with "+" gets an apostrophe in front, so that a spreadsheet does not take it for a
  // formula, and the list of students is quoted where it holds a comma.
  EXPECT_EQ(class_mistakes_csv(t),
            "topic,program,mistake,description,count,share,wrong_answers,answers,students\r\n"
            "5.3,topic53,plus-for-minus-x,'+ for - when combining; x's numerator too,3,75,4,6,\"Ann 2, Zo\u00eb 1\"\r\n"
            "5.3,topic53,plus-for-minus-y,'+ for - when combining; y's numerator too,1,25,4,6,Ann 1\r\n"
            "6.1,topic61,no-solution-for-positive,no solution said for a positive right side,1,33,3,3,Zo\u00eb 1\r\n"
            "6.1,topic61,one-root-only,a root without its \u00b1,1,33,3,3,Ann 1\r\n"
            "6.1,topic61,constant-sign-kept,constant moved across with its sign kept,1,33,3,3,Ann 1\r\n");
  // Without Unicode the glyphs are spelled out.
  EXPECT_NE(class_mistakes_text(t, false).find("a root without its +/-    "), std::string::npos);
}

TEST_F(MistakesReport, AStudentSeesTheirMistakesWithAnExampleEach) {
  std::vector<std::string> problems;
  std::vector<TopicTally> t = tallies(problems, "Ann");
  // The link and the damaged line belong to others, so nothing is reported when Ann alone is read.
  EXPECT_TRUE(problems.empty());
  // Ann made the x mistake in set 1, problem 1 on the 20th and in set 2, problem 2 on the 21st.
  // The example must be the second, which also shows that the rotated file does not count as the
  // newer one.
  EXPECT_EQ(student_mistakes_text("Ann", t, true),
            "Mistakes of Ann, from every answer kept\n"
            "\n"
            "5.3  SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION\n"
            "     3 wrong of 4 answers\n"
            "     Times  Mistake                                       Example (the latest)\n"
            "         2  + for - when combining; x's numerator too     -3x + 2y = 4; x - y = 3 (level 1, set 2, problem 2)\n"
            "         1  + for - when combining; y's numerator too     -2x + y = 1; x - 3y = 2 (level 1, set 2, problem 1)\n"
            "\n"
            "6.1  SOLVING QUADRATIC EQUATIONS BY ROOT EXTRACTION\n"
            "     2 wrong of 2 answers\n"
            "     Times  Mistake                                       Example (the latest)\n"
            "         1  a root without its \u00b1                          (y + 2)\u00b2 = 9 (level 2, set 3, problem 2)\n"
            "         1  constant moved across with its sign kept      (x - 3)\u00b2 = 80 (level 2, set 3, problem 1)\n");
  const std::string csv = student_mistakes_csv("Ann", t);
  // The inner find gives the end of the header and the outer one, starting two characters later,
  // the end of the first row; the last + 2 keeps its line end. So the header and one row are
  // compared.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
            "student,topic,program,mistake,description,count,wrong_answers,answers,example,example_time,"
            "example_level,example_set,example_problem\r\n"
            // A problem beginning with "-" is guarded, like every field, so that it stays text.
            "Ann,5.3,topic53,plus-for-minus-x,'+ for - when combining; x's numerator too,2,3,4,'-3x + 2y = 4; x - y = 3,"
            "2026-12-21T09:00:20+00:00,1,2,2\r\n");
  // The header and four rows, two mistakes on each of two topics. A line break inside a field
  // would raise the count.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
  // Bob has none yet.
  EXPECT_EQ(student_mistakes_text("Bob", tallies(problems, "Bob"), true),
            "Mistakes of Bob, from every answer kept\n\n(no answers kept yet)\n");
}

TEST_F(MistakesReport, TheReaderTakesTheLatestAnswersOfAFileTooLarge) {
  const fs::path file = data_ / "students" / "Bob" / "answers";
  {
    // The block closes the stream, so the whole file is written out before read_answers opens it.
    std::ofstream out(file);
    out << kHeader;
    const std::string line = "2026-12-21T09:00:00+00:00\t6.1\t1\t1\t1\t1\tx\u00b2 = 4\t1\t1\t\t3\n";
    // Only the repeated lines are counted towards the limit. The header and the last line come on
    // top, so the file is larger than the limit whatever its value.
    for (size_t written = 0; written < kAnswersReadLimit; written += line.size()) out << line;
    // Set 9 appears on this line alone and marks the newest answer: finding it at the end shows
    // that the start of the file was dropped and not its end.
    out << "2026-12-22T09:00:00+00:00\t6.1\t1\t9\t1\t1\tx\u00b2 = 9\t2\t1\tone-root-only\t3\n";
  }
  std::string error;
  std::optional<platform::Folder> bob = platform::Folder::open(file.parent_path().string(), &error);
  ASSERT_TRUE(bob) << error;
  StudentAnswers a = read_answers(*bob);
  EXPECT_TRUE(a.cut);
  EXPECT_EQ(a.damaged, 0) << "the piece of a line at the cut is no damage";
  // Stops the test here if nothing was read, because back() on an empty vector is undefined.
  ASSERT_FALSE(a.answers.empty());
  EXPECT_EQ(a.answers.back().set_number, 9);
  // The repeated line takes 53 bytes and the last one more, so the answers that fit in the limit
  // stay below one for each 40 bytes.
  EXPECT_LT(a.answers.size() * 40, kAnswersReadLimit);
}

TEST_F(MistakesReport, TheAnswersOfASessionAreFoundAfterARotationToo) {
  std::string error;
  std::optional<platform::Folder> bob = platform::Folder::open((data_ / "students" / "Bob").string(), &error);
  ASSERT_TRUE(bob) << error;
  const std::string line = "2026-12-21T09:00:00+00:00\t6.1\t1\t1\t1\t1\tx\u00b2 = 4\t1\t1\t\t3";
  // Eight lines a file: the session's twelve answers begin in one file and end in the next.
  const off_t limit = static_cast<off_t>(std::string(kAnswersHeader).size() + 1 + 8 * (line.size() + 1) + 1);
  const platform::LogRules rules{kAnswersHeader, kAnswersRotated, limit};
  // This answer comes before the mark and must not be counted later. The call gives a value that
  // tests false when the line was written.
  ASSERT_FALSE(bob->append_to_log(kAnswersFile, line, rules));
  // The mark must be taken before the session's answers. Seven of the twelve still fit beside the
  // first line, and the other five go into the new file.
  AnswersMark mark = answers_mark(*bob);
  for (int n = 0; n < 12; ++n) ASSERT_FALSE(bob->append_to_log(kAnswersFile, line, rules));
  // Without a rotation the count below would prove nothing about finding answers in two files.
  EXPECT_TRUE(fs::exists(data_ / "students" / "Bob" / kAnswersRotated));
  EXPECT_EQ(answers_since(*bob, mark).answers.size(), 12u);
  // A mark taken now stands behind the last answer, so nothing follows it.
  EXPECT_EQ(answers_since(*bob, answers_mark(*bob)).answers.size(), 0u);
}

// The JSON a teacher's page reads, checked against the fixture's files.
TEST_F(MistakesReport, TheTeachersDataIsTheClassAsThePageNeedsIt) {
  fs::create_directories(data_ / "students" / "Uwe\xff");  // a name that is no UTF-8
  // The parser throws on bytes that are not UTF-8, so parsing already shows that the folder's odd
  // name was replaced before it went into the text.
  const nlohmann::json j = nlohmann::json::parse(class_json(folder()));
  // The list holds the topics of the whole course, also those nobody has answered yet.
  ASSERT_EQ(j["topics"].size(), course_topics().size());
  const auto topic53 = std::find_if(j["topics"].begin(), j["topics"].end(),
                                    [](const nlohmann::json& t) { return t["program"] == "topic53"; });
  ASSERT_NE(topic53, j["topics"].end());
  EXPECT_EQ(*topic53, (nlohmann::json{{"program", "topic53"}, {"topic", "5.3"},
                                      {"title", "SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION"}}));
  std::vector<std::string> names;
  for (const auto& s : j["students"]) names.push_back(s["name"]);
  // Later checks use these places: Ann is 0, Uwe is 3 and Zoë is 4. The byte that is no UTF-8
  // comes out as the replacement character U+FFFD.
  EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "\u00c9mile", "Uwe\ufffd", "Zo\u00eb"}));
  const auto& ann = j["students"][0]["topics"];
  // Two sources meet here. State, level, sets, problems and sessions come from the state file;
  // answers, wrong and seconds are summed from both answers files, which is why 6 problems stand
  // beside 4 answers.
  EXPECT_EQ(ann["topic53"], (nlohmann::json{{"state", "in-progress"}, {"level", 1}, {"set", 3}, {"levelReached", 1},
                                           {"problems", 6}, {"sessions", 2}, {"lastSession", "2026-12-21T10:46:40+00:00"},
                                           {"answers", 4}, {"wrong", 3}, {"seconds", 10 + 8 + 12 + 9}}));
  // The state file does not mention 6.1, so it counts as not started and has no last session,
  // while its two wrong answers are still counted from the answers file.
  EXPECT_EQ(ann["topic61"]["state"], "not-started");
  EXPECT_EQ(ann["topic61"]["lastSession"], nullptr);
  EXPECT_EQ(ann["topic61"]["wrong"], 2);
  EXPECT_EQ(j["students"][4]["topics"]["topic53"]["answers"], 2);
  // The class's mistakes, as the report counts them.
  ASSERT_EQ(j["mistakes"].size(), 2u);
  const auto& m = j["mistakes"][0];
  EXPECT_EQ(m["program"], "topic53");
  EXPECT_EQ(m["wrong"], 4);
  EXPECT_EQ(m["answers"], 6);
  EXPECT_EQ(m["mistakes"][0]["key"], "plus-for-minus-x");
  EXPECT_EQ(m["mistakes"][0]["text"], "+ for - when combining; x's numerator too");
  EXPECT_EQ(m["mistakes"][0]["count"], 3);
  // A fraction here, where the CSV has the whole number 75.
  EXPECT_DOUBLE_EQ(m["mistakes"][0]["share"].get<double>(), 0.75);
  EXPECT_EQ(m["mistakes"][0]["students"], (nlohmann::json::array({{{"name", "Ann"}, {"count", 2}},
                                                                   {{"name", "Zo\u00eb"}, {"count", 1}}})));
  // The link and the damaged line; and the folder whose name is no student's, shown as such.
  EXPECT_EQ(j["problems"].size(), 3u);
  EXPECT_TRUE(j["students"][3].contains("unreadable"));

  const nlohmann::json ann_alone = nlohmann::json::parse(student_json(folder(), "Ann"));
  // One student's data must agree with that student's part of the class data, field by field.
  EXPECT_EQ(ann_alone["topics"], ann);
  ASSERT_EQ(ann_alone["sessions"].size(), 2u);
  // The sessions stand oldest first. "set" is where the session ended and "startSet" where it
  // began.
  EXPECT_EQ(ann_alone["sessions"][0]["when"], "2026-12-20T09:46:40+00:00");
  EXPECT_EQ(ann_alone["sessions"][0]["set"], 2);
  EXPECT_EQ(ann_alone["sessions"][0]["startSet"], 1);
  EXPECT_EQ(ann_alone["mistakes"][0]["mistakes"][0]["example"],
            (nlohmann::json{{"problemText", "-3x + 2y = 4; x - y = 3"}, {"when", "2026-12-21T09:00:20+00:00"},
                            {"level", 1}, {"set", 2}, {"problem", 2}, {"try", 1}}));
  // Only the student's own problems are given: none for Ann though the class has three, and for
  // Émile just the link.
  EXPECT_EQ(ann_alone["problems"].size(), 0u);
  EXPECT_EQ(nlohmann::json::parse(student_json(folder(), "\u00c9mile"))["problems"].size(), 1u);
}

// Kept between requests, the data follows the files: a student who answered since is read
// again, one who left is gone.
TEST_F(MistakesReport, TheTeachersDataKeptFollowsTheFiles) {
  // One object serves all the requests of this test, so whatever it keeps from the first has to
  // give way once the files change.
  TeacherData kept(folder());
  // Zoë is the last of the students before and after Bob goes, so back() finds her both times.
  auto zoe_wrong = [](const nlohmann::json& j) { return j["students"].back()["topics"]["topic53"]["wrong"].get<int>(); };
  nlohmann::json before = nlohmann::json::parse(kept.class_json());
  EXPECT_EQ(zoe_wrong(before), 1);
  // With no file changed, a second request must give the same data.
  EXPECT_EQ(nlohmann::json::parse(kept.class_json()), before);
  // Appended, as a new answer would be, so the file's earlier lines stay as they were. It is one
  // more wrong answer on 5.3: Zoë goes from 1 to 2 and the class from 4 to 5.
  std::ofstream(data_ / "students" / "Zo\u00eb" / "answers", std::ios::app)
      << "2026-12-22T10:00:00+00:00\t5.3\t2\t6\t1\t1\tx + y = 2; x - y = 0\t3\t1\tplus-for-minus-y-x-sign\t5\n";
  fs::remove_all(data_ / "students" / "Bob");
  nlohmann::json after = nlohmann::json::parse(kept.class_json());
  EXPECT_EQ(zoe_wrong(after), 2);
  EXPECT_EQ(after["students"].size(), before["students"].size() - 1);
  EXPECT_EQ(after["mistakes"][0]["wrong"], 5);
  EXPECT_EQ(nlohmann::json::parse(kept.student_json("Zo\u00eb"))["mistakes"][0]["wrong"], 2);
  // The page's downloads are the report's own CSV, of the files as they are now.
  ClassReport report = read_class(folder());
  std::vector<std::string> problems;
  EXPECT_EQ(kept.report_csv(), class_csv(report.students));
  // Compared with a reading made directly from the files, so data kept too long would show as a
  // difference.
  EXPECT_EQ(kept.mistakes_csv(), class_mistakes_csv(tally_mistakes(read_class_answers(folder(), report.students, problems))));
  const std::string answers = kept.answers_csv();
  EXPECT_EQ(answers.substr(0, answers.find("\r\n")), "student,time,topic,level,set,problem,try,problem_text,chosen,correct,mistake,seconds");
  // The line ends on both sides are part of the search, so the row must match whole and not as a
  // piece of another.
  EXPECT_NE(answers.find("\r\nZo\u00eb,2026-12-22T10:00:00+00:00,5.3,2,6,1,1,x + y = 2; x - y = 0,3,1,plus-for-minus-y-x-sign,5\r\n"),
            std::string::npos) << answers;
}

// Makes an answer without a file. An empty mistake leaves chosen and correct at their defaults,
// which counts as a right answer; a named mistake sets chosen to 2 so that the answer is wrong.
AnswerLine answer(const char* topic, const char* mistake, int problem = 1) {
  AnswerLine a;
  std::sscanf(topic, "%d.%d", &a.chapter, &a.section);
  a.problem = problem;
  a.mistake = mistake;
  if (*mistake) a.chosen = 2;
  return a;
}

TEST(SessionMistakeLine, NamesTheMistakeMadeMostInTheMenusWords) {
  const TopicEntry& t53 = *find_topic("topic53");
  // No value in line means that the menu says nothing, which differs from the praise for a session
  // without a wrong answer.
  struct Case {
    std::vector<AnswerLine> added;
    std::optional<std::string> line;
  };
  // The counts appear only when there is more than one wrong answer, and they leave out right
  // ones: four answers with one right give "2 of your 3". The line for "inconsistent" is exactly
  // 76 characters long and keeps the full count. The long name would reach 86 with it, and takes
  // 68 with the short one.
  const Case cases[] = {
      {{}, std::nullopt},
      {{answer("6.1", "one-root-only")}, std::nullopt},  // another topic's
      {{answer("5.3", ""), answer("5.3", "")}, "Not one wrong answer this time. Excellent work!"},
      {{answer("5.3", "dependent-for-unique")}, "Watch out for: one solution called dependent."},
      {{answer("5.3", "dependent-for-unique"), answer("5.3", ""), answer("5.3", "plus-for-minus-x"),
        answer("5.3", "dependent-for-unique")},
       "Watch out for: one solution called dependent (2 of your 3 wrong answers)."},
      // Of equals, the one made last.
      {{answer("5.3", "dependent-for-unique"), answer("5.3", "inconsistent-for-unique")},
       "Watch out for: one solution called inconsistent (1 of your 2 wrong answers)."},
      // A long name with the counts would not fit the menu's 76 columns: the short count.
      {{answer("5.3", "plus-for-minus-y-x-sign"), answer("5.3", "plus-for-minus-y-x-sign"), answer("5.3", "plus-for-minus-x")},
       "Watch out for: + for - in y's numerator; x's sign changed (2 times)."},
  };
  for (const Case& c : cases) {
    StudentAnswers a;
    a.answers = c.added;
    std::optional<std::string> line = session_mistake_line(t53, a);
    EXPECT_EQ(line, c.line);
    if (line) {
      // size() counts bytes, which equals columns here because the expected lines are plain ASCII.
      EXPECT_LE(line->size(), 76u);
    }
  }
  // A wrong answer of a program that names no mistake is wrong, and nothing is said of it.
  StudentAnswers unnamed;
  AnswerLine wrong = answer("5.3", "");
  // With chosen left alone this answer would count as right, and the session would get the praise
  // instead of no line.
  wrong.chosen = 3;
  unnamed.answers = {wrong};
  EXPECT_EQ(session_mistake_line(t53, unnamed), std::nullopt);
}

}  // namespace
