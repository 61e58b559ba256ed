// topic53 played whole through the real round, viewers and session end on the in-memory screen.
#include <gtest/gtest.h>

#include "platform/keycodes.h"
#include "shell/records.h"
#include "shell/round.h"
#include "tests/session/session_fixture.h"
#include "topics/topic53/topic53.h"

namespace {

using key::kDown, key::kEnter, key::kEsc, key::kF1, key::kF10, key::kUp;

class Topic53Session : public SessionTest {
 protected:
  const TopicModule& module = topic53_module();

  // Starts a run and returns the set the clock gives at that level.
  ProblemSet start(int level, int set_number, const std::string& name = "Ann") {
    prepare(module, name, level, set_number);
    return preview_set(module, level);
  }
  static std::vector<int> right(const ProblemSet& s, int i) { return pick(s.problems[i].correct_choice); }
  static std::vector<int> wrong(const ProblemSet& s, int i) { return pick((s.problems[i].correct_choice + 1) % 5); }
  // Index of the first screen whose row shows the text.
  size_t first_screen_with(const std::string& text, size_t from = 0) const {
    for (size_t n = from; n < screens().size(); ++n)
      if (screens()[n].contains(text)) return n;
    ADD_FAILURE() << "no screen shows \"" << text << "\"";
    return screens().size() - 1;
  }
};

TEST_F(Topic53Session, AllRightMastersLevelThreeAndEndsExcellent) {
  ProblemSet s = start(3, 1);
  auto keys = std::vector<int>{kEnter} + right(s, 0) + right(s, 1) + right(s, 2) + std::vector<int>{kF10, kEnter, kEsc};
  EXPECT_EQ(play(keys), 0);

  const Screen& set_screen = at_key(0);
  EXPECT_EQ(set_screen.text(0, 14, 52), " SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION ");
  EXPECT_EQ(set_screen.text(2, 33, 13), "Problem Set #");
  EXPECT_EQ(set_screen.text(3, 2, 28), "Solve the following systems:");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(set_screen.text(6 * i + 5, 6, 18), "\xDA\xC4\xC4\xC4 Problem " + std::to_string(i + 1) + " \xC4\xC4\xC4\xBF");
    EXPECT_EQ(set_screen.text(6 * i + 6, 7, 16), s.problems[i].lines[0]);
    EXPECT_EQ(set_screen.attr(6 * i + 6, 7), 0x6F);  // bright white on brown
    EXPECT_EQ(set_screen.attr(6 * i + 5, 6), 0x70);  // the box frame
  }
  EXPECT_EQ(set_screen.row(24), "   When ready, press [Enter].  Need help? Try key F1.  Press [Esc] to quit.      ");

  const Screen& marked = at_key(keys.size() - 3);  // the F10 press: three marks, praise
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(marked.text(6 * i + 7, 39, 5), "right");
    EXPECT_EQ(marked.attr(6 * i + 7, 39), 0x1F);
  }
  EXPECT_EQ(marked.text(23, 3, 26), "Press [Enter] to continue.");
  EXPECT_EQ(backend_->beeps(), 1);  // F10 with nothing to solve

  const Screen& evaluation = at_key(keys.size() - 1);
  EXPECT_EQ(evaluation.text(5, 10, 20), "Excellent work, Ann!");
  EXPECT_EQ(evaluation.text(7, 10, 20), "The session is over.");
  EXPECT_EQ(evaluation.text(20, 9, 38), "Press [Esc] key to exit to the system.");
  EXPECT_EQ(read_file("rec"), "Ann 1 1 0 0");
  EXPECT_EQ(read_file("record"), "topic 5.3, 3 problems, level 4\n");
}

TEST_F(Topic53Session, ChoiceWindowHighlightWrapsAndEchoesTheChoice) {
  ProblemSet s = start(1, 1);
  // Up from the first choice goes to the fifth, Down from the fifth back to the first.
  auto keys = std::vector<int>{kEnter, kUp, kDown, kUp} + std::vector<int>{kEnter} + right(s, 1) + right(s, 2) +
              std::vector<int>{kEnter};
  keys = keys + std::vector<int>{kEsc, kEsc};  // quit in the next set
  EXPECT_EQ(play(keys), 0);
  const Screen& opened = at_key(1);
  EXPECT_EQ(opened.text(5, 51, 25), " Solutions for Problem 1 ");
  EXPECT_EQ(opened.attr(6, 46), 0x70);  // line 1 highlighted across the window
  EXPECT_EQ(opened.attr(6, 72), 0x70);
  EXPECT_EQ(opened.attr(7, 46), 0x6F);
  EXPECT_EQ(opened.text(6, 46, 14), s.problems[0].choices[0][0]);
  EXPECT_EQ(opened.row(24).substr(3, 64), "Use arrow keys \x18 and \x19 to make a selection, then press [Enter].");
  EXPECT_EQ(opened.attr(24, 18), 0x0F);
  EXPECT_EQ(at_key(2).attr(10, 46), 0x70);  // Up: the fifth
  EXPECT_EQ(at_key(3).attr(6, 46), 0x70);   // Down: back to the first
  const Screen& echoed = at_key(5);         // after Enter on the fifth choice
  EXPECT_EQ(echoed.text(6, 25, 14), s.problems[0].choices[4][0]);
  EXPECT_EQ(echoed.text(7, 25, 14), s.problems[0].choices[4][1]);
}

TEST_F(Topic53Session, SecondTryCorrectsBothAndPraises) {
  ProblemSet s = start(1, 1);
  auto keys = std::vector<int>{kEnter} + right(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter} +
              right(s, 1) + right(s, 2) + std::vector<int>{kF10, kEnter} + std::vector<int>{kEsc, kEsc};
  EXPECT_EQ(play(keys), 0);
  size_t retry = first_screen_with("Try these problems again.");
  EXPECT_EQ(screens()[retry].text(23, 3, 49), "Press [Enter] when ready.  For help press F1 key.");
  EXPECT_EQ(screens()[retry].text(13, 39, 5), "wrong");
  // On the second try only problems 2 and 3 are asked, each on a fresh choice window, their old
  // echo and mark erased.
  const Screen& second = screens()[retry + 1];
  EXPECT_EQ(second.text(9, 51, 25), " Solutions for Problem 2 ");
  EXPECT_EQ(second.text(13, 26, 20), std::string(20, ' '));
  size_t praise = first_screen_with("It's much better now, Ann!");
  EXPECT_EQ(screens()[praise].text(23, 3, 28), "Press [Enter] to continue...");
  EXPECT_EQ(backend_->beeps(), 1);  // F10 is not offered after three right
  EXPECT_EQ(session.outcome, 2);
  EXPECT_EQ(read_file("rec"), "1 2 5 3");  // quit in the second set
}

TEST_F(Topic53Session, TwoRightShowsTheCorrectAnswerAndF10Solves) {
  ProblemSet s = start(1, 1);
  auto keys = std::vector<int>{kEnter} + right(s, 0) + wrong(s, 1) + right(s, 2) +
              std::vector<int>{kF10, key::kPgDn, key::kEnd, key::kHome, kEsc} + std::vector<int>{kEsc, kEsc};
  EXPECT_EQ(play(keys), 0);
  const Screen& first = at_key(keys.size() - 7);  // F10 press
  EXPECT_EQ(first.text(3, 53, 15), "Correct answer:");
  EXPECT_EQ(first.text(12, 57, 14), s.problems[1].choices[s.problems[1].correct_choice][0]);
  EXPECT_EQ(first.text(23, 3, 62), "To see the solution press key F10; press [Enter] to continue.");
  const Screen& solution = at_key(keys.size() - 6);
  EXPECT_EQ(solution.text(3, 31, 29), "This is one of your problems.");
  EXPECT_EQ(solution.text(4, 31, 45), "You can see the solution in the window below.");
  EXPECT_EQ(solution.text(3, 10, 16), s.problems[1].lines[0]);
  EXPECT_EQ(solution.text(8, 28, 24), " Step-by-Step Solution: ");
  EXPECT_EQ(solution.row(24).substr(0, 80),
            "[PgUp],[PgDn],\x18,\x19 - move text,[Esc] - return to the problem session,[F1] - help.");
  EXPECT_EQ(backend_->beeps(), 0);
  EXPECT_EQ(read_file("rec"), "1 2 5 3");
}

TEST_F(Topic53Session, FailureIsSolvedTogetherAndTheThirdInterrupts) {
  ProblemSet s = start(1, 4);
  auto all_wrong = std::vector<int>{kEnter} + wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter} +
                   wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter};
  auto keys = all_wrong + std::vector<int>{kEsc} + all_wrong + std::vector<int>{kEsc} + all_wrong +
              std::vector<int>{kF1, kEsc};
  EXPECT_EQ(play(keys), 0);
  size_t sorry = first_screen_with("Sorry about that, Ann! Let us solve one of your problems together.");
  EXPECT_EQ(screens()[sorry].text(3, 53, 16), "Correct answers:");
  // Problem 1 is the first one still wrong: its solution is shown.
  EXPECT_TRUE(screens()[sorry + 1].contains("This is one of your problems."));
  EXPECT_EQ(screens()[sorry + 1].text(3, 10, 16), s.problems[0].lines[0]);
  first_screen_with("Sorry about that, Ann! Let us solve another problem together.", sorry);
  size_t interrupt = first_screen_with("Sorry about that, Ann! I have to interrupt the session.", sorry);
  const Screen& evaluation = screens()[interrupt + 1];
  EXPECT_EQ(evaluation.text(3, 9, 48), "Sorry, Ann, but I have to interrupt the session.");
  EXPECT_EQ(evaluation.text(9, 25, 19), "My recommendations:");
  EXPECT_EQ(evaluation.text(11, 9, 53), "1. Study linear equations in one variable, especially,");
  EXPECT_EQ(evaluation.attr(11, 9), 0x1E);
  EXPECT_EQ(backend_->beeps(), 1);  // F1 at the evaluation screen
  EXPECT_EQ(read_file("rec"), "Ann 1 1 0 0");
  EXPECT_EQ(read_file("record"), "topic 5.3, 15 problems, level 1\n");  // sets 4, 5, 6 before the interrupting one
}

TEST_F(Topic53Session, FrankWarningBeforeTheProblemSolvedTogether) {
  // Outcome 4 three times fails on the score: the warning window, then the solution of the
  // first problem (all ended right, so the third).
  ProblemSet s = start(1, 1);
  auto outcome4 = std::vector<int>{kEnter} + wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter} +
                  right(s, 0) + right(s, 1) + right(s, 2) + std::vector<int>{kEnter};
  auto keys = outcome4 + outcome4 + outcome4 + std::vector<int>{kEsc, kEnter, kEsc} + std::vector<int>{kEsc, kEsc};
  EXPECT_EQ(play(keys), 0);
  size_t warning = first_screen_with("Frankly, Ann, I am not satisfied with the work done,");
  const Screen& w = screens()[warning];
  EXPECT_EQ(w.text(9, 11, 51), "Frankly, Ann, I am not satisfied with the work done,");
  EXPECT_EQ(w.text(15, 11, 26), "Press [Enter] key, please.");
  EXPECT_EQ(backend_->beeps(), 1);  // Esc in the warning window
  EXPECT_EQ(screens()[warning + 2].text(3, 10, 16), s.problems[2].lines[0]);
  EXPECT_EQ(read_file("rec"), "1 4 5 3");
}

struct QuitCase {
  const char* prompt;
  std::vector<int> before;  // keys that reach the prompt (the set is the clock's level-2 set)
};

TEST_F(Topic53Session, EscTwiceQuitsFromEveryPromptAndOtherKeysReturn) {
  ProblemSet s = preview_set(module, 2);
  auto wrong_all = std::vector<int>{kEnter} + wrong(s, 0) + wrong(s, 1) + wrong(s, 2);
  const std::vector<QuitCase> cases = {
      {"set display", {}},
      {"choice window", {kEnter}},
      {"wait before the second try", wrong_all},
      {"final wait", wrong_all + std::vector<int>{kEnter} + wrong(s, 0) + wrong(s, 1) + wrong(s, 2)},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.prompt);
    start(2, 5);
    std::remove("rec");
    std::remove("record");
    // Esc then another key stays in the same wait with the same status line; Esc twice quits.
    auto keys = c.before + std::vector<int>{kEsc, key::kF2, kEsc, kEsc};
    EXPECT_EQ(play(keys), 0);
    const Screen& confirm = at_key(c.before.size() + 1);
    EXPECT_EQ(confirm.row(24).substr(3, 72),
              "To quit press [Esc] again. Press any other key to continue this session.");
    EXPECT_EQ(at_key(c.before.size() + 2).row(24), at_key(c.before.size()).row(24));
    EXPECT_EQ(last_screen().row(12), std::string(80, ' '));  // the screen is cleared
    EXPECT_EQ(read_file("rec"), "2 5 5 3");
    EXPECT_EQ(read_file("record"), "topic 5.3, 12 problems, level 2\n");
    EXPECT_EQ(backend_->beeps(), 0);
  }
}

TEST_F(Topic53Session, HelpFromEveryPromptThatOffersIt) {
  ProblemSet s = start(1, 1);
  auto keys = std::vector<int>{kF1, key::kPgDn, kEnter, kEsc,       // set display (Enter beeps in help)
                               kEnter, kF1, kEsc}                   // choice window
              + wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kF1, kEsc, kEnter}  // before retry
              + right(s, 0) + right(s, 1) + right(s, 2) + std::vector<int>{kF1, kEnter}        // final wait: bell
              + std::vector<int>{kEsc, kEsc};
  EXPECT_EQ(play(keys), 0);
  const Screen& help = at_key(1);
  EXPECT_EQ(help.text(4, 59, 13), " Help Screen ");
  EXPECT_EQ(help.text(24, 1, 3), "Use");
  EXPECT_EQ(help.text(24, 5, 27), "PgUp, PgDn, Home, End, \x18, \x19");
  EXPECT_EQ(help.attr(24, 5), 0x0F);
  EXPECT_EQ(help.text(24, 57, 3), "Esc");
  EXPECT_EQ(help.text(24, 61, 13), "to exit Help.");
  EXPECT_EQ(at_key(4).row(24), at_key(0).row(24));  // the set display's status line is back
  EXPECT_TRUE(at_key(6).contains(" Help Screen "));  // from the choice window
  EXPECT_EQ(at_key(7).row(24).substr(3, 15), "Use arrow keys ");
  EXPECT_EQ(backend_->beeps(), 2);  // Enter in the help, F1 in the final wait
}

TEST_F(Topic53Session, DiskPromptWaitsForDiskOne) {
  start(2, 5);
  write_file("disk.id", "2\n");
  auto keys = std::vector<int>{kEsc, kEsc, key::kF2, kEnter, kEnter};
  backend_->set_before_key([this](int n) {
    screens_.push_back(capture());
    if (n == 3) write_file("disk.id", "7\n");  // another wrong disk: the text keeps showing 2
    if (n == 4) write_file("disk.id", "1\n");
  });
  EXPECT_EQ(play(keys), 0);
  const Screen& prompt = at_key(2);
  EXPECT_EQ(prompt.text(10, 15, 49), "Please, replace disk #2  in drive A with disk #1.");
  EXPECT_EQ(prompt.text(12, 15, 25), "Press [Enter] when ready.");
  EXPECT_EQ(prompt.attr(10, 15), 0x74);
  EXPECT_EQ(at_key(4).text(10, 15, 49), "Please, replace disk #2  in drive A with disk #1.");
  EXPECT_EQ(backend_->beeps(), 1);
  EXPECT_EQ(read_file("rec"), "2 5 5 3");
}

TEST_F(Topic53Session, MissingDiskIdPromptsWithABlankNumber) {
  start(2, 5);
  std::remove("disk.id");
  backend_->set_before_key([this](int n) {
    screens_.push_back(capture());
    if (n == 2) write_file("disk.id", "1");
  });
  EXPECT_EQ(play({kEsc, kEsc, kEnter}), 0);
  EXPECT_EQ(at_key(2).text(10, 15, 49), "Please, replace disk #   in drive A with disk #1.");
  EXPECT_EQ(read_file("rec"), "2 5 5 3");
}

TEST_F(Topic53Session, HangupSavesProgressWithoutTouchingTheScreen) {
  ProblemSet s = start(2, 5);
  EXPECT_EQ(play(std::vector<int>{kEnter} + right(s, 0) + std::vector<int>{platform::kKeyHangup}), 0);
  EXPECT_EQ(read_file("rec"), "2 5 5 3");
  EXPECT_EQ(read_file("record"), "topic 5.3, 12 problems, level 2\n");
  EXPECT_EQ(last_screen().dump(), screens()[screens().size() - 2].dump());
}

TEST_F(Topic53Session, HangupAtTheEvaluationSavesTheSessionEnd) {
  ProblemSet s = start(3, 1);
  EXPECT_EQ(play(std::vector<int>{kEnter} + right(s, 0) + right(s, 1) + right(s, 2) +
                 std::vector<int>{kEnter, platform::kKeyHangup}),
            0);
  EXPECT_EQ(read_file("rec"), "Ann 1 1 0 0");
  EXPECT_EQ(read_file("record"), "topic 5.3, 3 problems, level 4\n");
}

TEST_F(Topic53Session, MonochromeAdapterTurnsBackgroundsBlack) {
  prepare(module, "Ann", 1, 1, platform::kAdapterMonochrome);
  EXPECT_EQ(play({kEsc, kEsc}), 0);
  const Screen& set_screen = at_key(0);
  EXPECT_EQ(set_screen.attr(6, 7), 0x0F);  // problem text bright white on black
  EXPECT_EQ(set_screen.attr(5, 6), 0x0F);  // frame_attribute on monochrome
  EXPECT_EQ(set_screen.attr(0, 0), 0x0F);  // the monochrome scheme's border
  palette::BROWN = 6;
  palette::BACKGROUND = 16;
}

TEST_F(Topic53Session, LongNameMessagesAreReadableWhole) {
  // "You're having trouble with this concept, " + 10 letters + ". Try these problems again."
  // is 78 characters: the message window widens rather than losing the end of the line.
  ProblemSet s = start(1, 1, "Abcdefghij");
  auto all_wrong = std::vector<int>{kEnter} + wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter} +
                   wrong(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter, kEsc};
  // Each failed set draws one phrase; play failures until the session ends (three), then look
  // at every first-try line shown.
  EXPECT_EQ(play(all_wrong + all_wrong + all_wrong + std::vector<int>{kEsc}), 0);
  int seen = 0;
  for (const Screen& screen : screens()) {
    for (int r = 21; r <= 24; ++r) {
      std::string row = screen.row(r);
      size_t at = row.find("Abcdefghij. Try these problems again.");
      if (at == std::string::npos) continue;
      ++seen;
      EXPECT_NE(row.find(". Try these problems again."), std::string::npos);
      EXPECT_GE(at, 1u);
    }
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
