// The tutor's and the programs' command lines where standard output fails (a full disk, a closed
// pipe) and where the menu cannot run: an error with a message and status 1, never a cut text
// and status 0, and nothing made on the disk. The CSV report read back by Python's csv module.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "menu/catalogue.h"
#include "tests/pty/run_to_end.h"

#if defined(TUTOR_PATH)

namespace {

namespace fs = std::filesystem;

// Runs the tutor and the topic programs to their end without a terminal and compares exit status,
// output and what is left on the disk. Each test works in a temporary folder of its own, made
// before it and deleted after it, and hands that folder to the tutor as its data folder. Students
// are seeded by writing their state files directly, so a test can start from progress that no
// program had to produce first.
class CommandLineFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/cli-faults-XXXXXX";
    root_ = ::mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(root_); }
  // An empty state leaves just the header line, which the report shows as not started. The
  // temporary stream closes at the end of the statement, so the file is complete before a program
  // reads it.
  void student(const std::string& name, const std::string& state) {
    fs::create_directories(root_ / "students" / name);
    std::ofstream(root_ / "students" / name / "tutor-state") << "algebra-tutor-state 1\n" << state;
  }
  fs::path root_;
};

TEST_F(CommandLineFaults, AFailedWriteToStandardOutputIsAnErrorForEveryProgram) {
  student("Ann", "topic topic53 in-progress 2 5 2 12 2 1797900000\n");
  std::vector<std::vector<std::string>> commands = {
      {TUTOR_PATH, "--help"},
      {TUTOR_PATH, "--version"},
      {TUTOR_PATH, "serve", "--help"},
      {TUTOR_PATH, "report", "--data", root_.string()},
      {TUTOR_PATH, "report", "--csv", "--data", root_.string()},
      {TUTOR_PATH, "report", "Ann", "--data", root_.string()},
  };
  for (const InstalledTopic& t : installed_topics({fs::path(TUTOR_PATH).parent_path().string()})) {
    commands.push_back({t.path, "--help"});
    commands.push_back({t.path, "--version"});
  }
  // Six tutor commands plus --help and --version for nine programs make 24. Without this check,
  // programs missing from the tutor's folder would go untested and the loop would still pass.
  ASSERT_GE(commands.size(), 6u + 2 * 9);
  for (const auto& command : commands) {
    SCOPED_TRACE(testing::PrintToString(command));
    // Opening /dev/full succeeds but writing to it fails with "No space left on device", so the
    // error can first show when output is written or flushed.
    int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    Ran r = run_to_end(command, {.out_fd = full});
    ::close(full);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(": cannot write to standard output: No space left on device\n"), std::string::npos) << r.err;

    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    ::close(pipe_fds[0]);  // nobody reads: the reader went away
    // With the read end closed, a write raises SIGPIPE, which by default kills the process.
    // Getting status 1 and a message therefore needs the program to outlive the signal and see the
    // failed write.
    r = run_to_end(command, {.out_fd = pipe_fds[1]});
    ::close(pipe_fds[1]);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(": cannot write to standard output: Broken pipe\n"), std::string::npos) << r.err;
  }
}

TEST_F(CommandLineFaults, AMenuThatCannotRunMakesNothing) {
  const fs::path data = root_ / "new-class";
  Ran r = run_to_end({TUTOR_PATH, "--data", data.string()});  // standard input is no terminal
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("tutor: standard input and output must be a terminal"), std::string::npos) << r.err;
  // The terminal check has to come before the data folder is created; otherwise a failed start
  // would leave an empty class behind.
  EXPECT_FALSE(fs::exists(data));

  // Names without "=" take the variables out of the child's environment. ALGEBRA_TUTOR_DATA has to
  // go as well, since it could supply the folder that HOME cannot.
  r = run_to_end({TUTOR_PATH}, {.env = {"HOME", "XDG_DATA_HOME", "ALGEBRA_TUTOR_DATA"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "tutor: HOME is not set, so there is no data folder: give one with --data DIR or ALGEBRA_TUTOR_DATA\n");
  r = run_to_end({TUTOR_PATH, "report"}, {.env = {"HOME=relative", "XDG_DATA_HOME", "ALGEBRA_TUTOR_DATA"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("HOME (relative) is not a full path"), std::string::npos) << r.err;
}

TEST_F(CommandLineFaults, TheCsvReadsBackInPythonWithFormulasGuarded) {
  if (::system("command -v python3 >/dev/null") != 0) GTEST_SKIP() << "python3 is not installed";
  // These names cover both hazards of a CSV: a leading "=", "@" or "-" that a spreadsheet may take
  // for a formula, and a comma with quotes that needs escaping.
  student("=1+1", "topic topic53 in-progress 2 5 2 12 2 1797900000\n");
  student("@SUM", "");
  student("-x", "");
  student("Zo\u00e9", "topic topic41 finished 3 1 4 27 3 1797800000\n");
  student("a,\"b\"", "");
  // The fixed time zone makes the expected times independent of the machine: 1797900000 is 00:40
  // UTC on 22 December 2026, so 01:40 with +01:00.
  Ran csv = run_to_end({TUTOR_PATH, "report", "--csv", "--data", root_.string()}, {.env = {"TZ=Europe/Paris"}});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::ofstream(root_ / "report.csv", std::ios::binary) << csv.out;
  // Python's reader, strict, as a spreadsheet's import would be: each row's cells, joined by '|'.
  const std::string script =
      "import csv, sys\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "    data = f.read()\n"
      "assert '\\n' not in data.replace('\\r\\n', ''), 'a bare LF'\n"
      "for row in csv.reader(data.splitlines(keepends=True), strict=True):\n"
      "    print('|'.join(row))\n";
  std::ofstream(root_ / "read.py") << script;
  Ran read = run_to_end({"/usr/bin/python3", (root_ / "read.py").string(), (root_ / "report.csv").string()});
  ASSERT_EQ(read.status, 0) << read.err;
  std::istringstream rows(read.out);
  std::vector<std::string> lines;
  for (std::string l; std::getline(rows, l);) lines.push_back(l);
  // One header row, then a row for each of the five students and each course topic, including
  // topics never started.
  ASSERT_EQ(lines.size(), 1u + 5 * course_topics().size());
  EXPECT_EQ(lines[0], "student|topic|program|state|level|set|level_reached|problems|sessions|last_session");
  auto has = [&](const std::string& row) { return std::find(lines.begin(), lines.end(), row) != lines.end(); };
  EXPECT_TRUE(has("'=1+1|5.3|topic53|in-progress|2|5|2|12|2|2026-12-22T01:40:00+01:00")) << read.out;
  // The leading apostrophe is the formula guard. A topic not started leaves level, set and last
  // session empty, while the three counts are 0.
  EXPECT_TRUE(has("'@SUM|4.1|topic41|not-started|||0|0|0|"));
  EXPECT_TRUE(has("'-x|4.1|topic41|not-started|||0|0|0|"));
  EXPECT_TRUE(has("a,\"b\"|4.1|topic41|not-started|||0|0|0|"));
  // The state file holds set 1 for this finished topic, but the report leaves the set cell empty.
  EXPECT_TRUE(has("Zo\u00e9|4.1|topic41|finished|3||4|27|3|2026-12-20T21:53:20+01:00")) << read.out;
}

TEST_F(CommandLineFaults, RemoveAndRenameAskFirstAndKeepEverything) {
  student("Ann", "topic topic53 in-progress 2 5 2 12 2 1797900000\n");
  const std::string data = root_.string();
  // "ann" finds the folder "Ann", and the question uses the stored spelling. It is asked on
  // standard error, and answering "n" ends with status 1.
  Ran r = run_to_end({TUTOR_PATH, "remove", "ann", "--data", data}, {.input = "n\n"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Remove the student \"Ann\"? The folder is moved aside"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("tutor: nothing was removed"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(root_ / "students" / "Ann" / "tutor-state"));

  r = run_to_end({TUTOR_PATH, "rename", "Ann", "Anna", "--data", data}, {.input = "yes\n"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Renamed \"Ann\" to \"Anna\"; the progress goes with it.\n");
  r = run_to_end({TUTOR_PATH, "report", "anna", "--data", data});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("in progress at level 2 (set 5)"), std::string::npos) << r.out;

  // "--" ends the options, so what follows is read as a name; --yes skips the question, so no
  // input is given.
  r = run_to_end({TUTOR_PATH, "remove", "--yes", "--data", data, "--", "Anna"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Removed \"Anna\": the folder is now " + data + "/students/.removed-"), std::string::npos)
      << r.out;
  int kept = 0;
  // Adds 1 for a folder that was moved aside and still holds its state file, so the total of 1
  // shows that removing kept the progress.
  for (auto& e : fs::directory_iterator(root_ / "students"))
    kept += e.path().filename().string().rfind(".removed-", 0) == 0 && fs::exists(e.path() / "tutor-state");
  EXPECT_EQ(kept, 1);
  r = run_to_end({TUTOR_PATH, "report", "--data", data});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("(no students yet)"), std::string::npos) << r.out;
}

}  // namespace

#endif
