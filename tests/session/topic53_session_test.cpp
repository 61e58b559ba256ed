// topic53 played whole through the real round, viewers and session end on the in-memory screen.
#include <gtest/gtest.h>

#include "platform/keycodes.h"
#include "shell/records.h"
#include "shell/prompts.h"
#include "shell/round.h"
#include "tests/session/session_fixture.h"
#include "topics/topic53/topic.h"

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
  EXPECT_TEXT(set_screen, 0, 13, " SOLVING SYSTEMS OF LINEAR EQUATIONS BY SUBSTITUTION ");
  EXPECT_TEXT(set_screen, 2, 33, "Problem Set #");
  EXPECT_TEXT(set_screen, 3, 2, "Solve the following systems:");
  for (int i = 0; i < 3; ++i) {
    // Window text positions are one row and one column inside the frame on the screen.
    EXPECT_EQ(set_screen.text(6 * i + 5, 6, 18), "\xDA\xC4\xC4 Problem " + std::to_string(i + 1) + " \xC4\xC4\xC4\xBF");
    const std::string& line = s.problems[i].lines[0];
    EXPECT_EQ(set_screen.text(6 * i + 6, 7, static_cast<int>(line.size())), line);
    EXPECT_EQ(set_screen.attr(6 * i + 6, 7), 0x6F);  // bright white on brown
    EXPECT_EQ(set_screen.attr(6 * i + 5, 6), 0x70);  // the box frame
  }
  EXPECT_EQ(set_screen.row(24), "   When ready, press [Enter].  Need help? Try key F1.  Press [Esc] to quit.     ");

  const Screen& marked = at_key(keys.size() - 3);  // the F10 press: three marks, praise
  for (int i = 0; i < 3; ++i) {
    EXPECT_TEXT(marked, 6 * i + 7, 39, "right");
    EXPECT_EQ(marked.attr(6 * i + 7, 39), 0x1F);
  }
  EXPECT_TEXT(marked, 23, 3, "Press [Enter] to continue.");
  EXPECT_EQ(backend_->beeps(), 1);  // F10 with nothing to solve

  const Screen& evaluation = at_key(keys.size() - 1);
  EXPECT_TEXT(evaluation, 5, 10, "Excellent work, Ann!");
  EXPECT_TEXT(evaluation, 7, 10, "The session is over.");
  EXPECT_TEXT(evaluation, 20, 9, "Press [Esc] key to exit to the system.");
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
  EXPECT_TEXT(opened, 5, 47, " Solutions for Problem 1 ");
  EXPECT_EQ(opened.attr(7, 46), 0x70);  // line 1 highlighted across the window
  EXPECT_EQ(opened.attr(7, 72), 0x70);
  EXPECT_EQ(opened.attr(8, 46), 0x6F);
  const std::string& first = s.problems[0].choices[0][0];
  EXPECT_EQ(opened.text(7, 46, static_cast<int>(first.size())), first);
  EXPECT_TEXT(opened, 24, 3, "Use arrow keys \x18 and \x19 to make a selection, then press [Enter].");
  EXPECT_EQ(opened.attr(24, 18), 0x0F);
  EXPECT_EQ(at_key(2).attr(11, 46), 0x70);  // Up: the fifth
  EXPECT_EQ(at_key(2).attr(7, 46), 0x6F);
  EXPECT_EQ(at_key(3).attr(7, 46), 0x70);  // Down: back to the first
  const Screen& echoed = at_key(5);         // after Enter on the fifth choice
  for (int n = 0; n < 2; ++n) {
    const std::string& text = s.problems[0].choices[4][n];
    EXPECT_EQ(echoed.text(6 + n, 25, static_cast<int>(text.size())), text);
  }
}

TEST_F(Topic53Session, SecondTryCorrectsBothAndPraises) {
  ProblemSet s = start(1, 1);
  auto keys = std::vector<int>{kEnter} + right(s, 0) + wrong(s, 1) + wrong(s, 2) + std::vector<int>{kEnter} +
              right(s, 1) + right(s, 2) + std::vector<int>{kF10, kEnter} + std::vector<int>{kEsc, kEsc};
  EXPECT_EQ(play(keys), 0);
  size_t retry = first_screen_with("Try these problems again.");
  EXPECT_TEXT(screens()[retry], 23, 3, "Press [Enter] when ready.  For help press F1 key.");
  EXPECT_TEXT(screens()[retry], 13, 39, "wrong");
  // On the second try only problems 2 and 3 are asked, each on a fresh choice window, their old
  // echo and mark erased.
  const Screen& second = screens()[retry + 1];
  EXPECT_TEXT(second, 9, 47, " Solutions for Problem 2 ");
  EXPECT_EQ(second.text(12, 26, 19), std::string(19, ' '));  // up to the choice window's frame
  EXPECT_EQ(second.text(13, 26, 19), std::string(19, ' '));
  size_t praise = first_screen_with("It's much better now, Ann!");
  EXPECT_TEXT(screens()[praise], 23, 3, "Press [Enter] to continue...");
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
  EXPECT_TEXT(first, 3, 53, "Correct answer:");
  const std::string& answer = s.problems[1].choices[s.problems[1].correct_choice][0];
  EXPECT_EQ(first.text(12, 57, static_cast<int>(answer.size())), answer);
  EXPECT_TEXT(first, 23, 3, "To see the solution press key F10; press [Enter] to continue.");
  const Screen& solution = at_key(keys.size() - 6);
  EXPECT_TEXT(solution, 3, 31, "This is one of your problems.");
  EXPECT_TEXT(solution, 4, 31, "You can see the solution in the window below.");
  EXPECT_EQ(solution.text(3, 10, static_cast<int>(s.problems[1].lines[0].size())), s.problems[1].lines[0]);
  EXPECT_TEXT(solution, 7, 27, " Step-by-Step Solution: ");
  EXPECT_EQ(solution.row(24).substr(0, 80),
            "[PgUp],[PgDn],\x18,\x19 - move text,[Esc] - return to the problem session,[F1] - help.");
  EXPECT_EQ(backend_->beeps(), 0);
  EXPECT_EQ(read_file("rec"), "1 2 5 3");
}

TEST_F(Topic53Session, OneLeftWrongAfterTheRetryIsTheOneF10Solves) {
  // Problems 1 and 2 wrong at first; on the retry problem 1 is corrected and problem 2 stays
  // wrong: the correct answer and the worked solution are those of problem 2.
  ProblemSet s = start(1, 1);
  auto keys = std::vector<int>{kEnter} + wrong(s, 0) + wrong(s, 1) + right(s, 2) + std::vector<int>{kEnter} +
              right(s, 0) + wrong(s, 1) + std::vector<int>{kEsc, key::kF2, kF10, kEsc} + std::vector<int>{kEsc, kEsc};
  EXPECT_EQ(play(keys), 0);
  const size_t final_wait = keys.size() - 6;  // the first Esc of the final wait
  const Screen& marked = at_key(final_wait);
  EXPECT_TEXT(marked, 3, 53, "Correct answer: ");
  EXPECT_EQ(marked.text(6, 57, 14), std::string(14, ' '));  // problem 1 was corrected
  for (int n = 0; n < 2; ++n) {
    const std::string& answer = s.problems[1].choices[s.problems[1].correct_choice][n];
    EXPECT_EQ(marked.text(12 + n, 57, static_cast<int>(answer.size())), answer);
  }
  EXPECT_TEXT(marked, 7, 39, "right");
  EXPECT_TEXT(marked, 13, 39, "wrong");
  EXPECT_TEXT(marked, 22, 3, "It's better now, Ann. To see the solution press key F10.");
  EXPECT_TEXT(marked, 23, 3, "Press [Enter] to continue...");
  // A declined quit puts the message back and F10 still solves problem 2.
  EXPECT_EQ(at_key(final_wait + 2).dump(), marked.dump());
  const Screen& solution = at_key(final_wait + 3);
  EXPECT_EQ(solution.text(3, 10, static_cast<int>(s.problems[1].lines[0].size())), s.problems[1].lines[0]);
  EXPECT_EQ(backend_->beeps(), 0);
  EXPECT_EQ(session.outcome, 3);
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
  EXPECT_TEXT(screens()[sorry], 3, 53, "Correct answers:");
  // Problem 1 is the first one still wrong: its solution is shown.
  EXPECT_TRUE(screens()[sorry + 1].contains("This is one of your problems."));
  EXPECT_EQ(screens()[sorry + 1].text(3, 10, static_cast<int>(s.problems[0].lines[0].size())), s.problems[0].lines[0]);
  first_screen_with("Sorry about that, Ann! Let us solve another problem together.", sorry);
  size_t interrupt = first_screen_with("Sorry about that, Ann! I have to interrupt the session.", sorry);
  const Screen& evaluation = screens()[interrupt + 1];
  EXPECT_TEXT(evaluation, 3, 9, "Sorry, Ann, but I have to interrupt the session.");
  EXPECT_TEXT(evaluation, 9, 25, "My recommendations:");
  EXPECT_TEXT(evaluation, 11, 9, "1. Study linear equations in one variable, especially,");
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
  EXPECT_TEXT(w, 9, 11, "Frankly, Ann, I am not satisfied with the work done,");
  EXPECT_TEXT(w, 15, 11, "Press [Enter] key, please.");
  EXPECT_EQ(backend_->beeps(), 1);  // Esc in the warning window
  EXPECT_EQ(screens()[warning + 2].text(3, 10, static_cast<int>(s.problems[2].lines[0].size())), s.problems[2].lines[0]);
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
    EXPECT_TEXT(confirm, 24, 3, "To quit press [Esc] again. Press any other key to continue this session.");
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
  EXPECT_TEXT(help, 4, 45, " Help Screen ");
  EXPECT_TEXT(help, 24, 1, "Use");
  EXPECT_TEXT(help, 24, 5, "PgUp, PgDn, Home, End, \x18, \x19");
  EXPECT_EQ(help.attr(24, 5), 0x0F);
  EXPECT_TEXT(help, 24, 57, "Esc");
  EXPECT_TEXT(help, 24, 61, "to exit Help.");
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
  EXPECT_TEXT(prompt, 10, 15, "Please, replace disk #2  in drive A with disk #1.");
  EXPECT_TEXT(prompt, 12, 15, "Press [Enter] when ready.");
  EXPECT_EQ(prompt.attr(10, 15), 0x74);
  EXPECT_TEXT(at_key(4), 10, 15, "Please, replace disk #2  in drive A with disk #1.");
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
  EXPECT_TEXT(at_key(2), 10, 15, "Please, replace disk #   in drive A with disk #1.");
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
  // With a 10-letter name, "You're having trouble with this concept, " + name + ". Try these
  // problems again." is 78 characters, more than the 75 cells from column 1 of the message
  // window: the window widens to the full screen rather than losing the end of the line.
  prepare(module, "Abcdefghij", 1, 1);
  screen_init(0);
  session.fail_count = 1;
  struct Case {
    int c, group, phrase;
  };
  for (Case m : {Case{0, 4, 0}, Case{0, 4, 3}, Case{1, 2, 3}, Case{0, 3, 1}}) {
    session.fail_count = m.group == 2 ? 0 : (m.group == 4 ? 1 : 0);
    // The seed whose next draw picks the phrase.
    for (seed = 1; static_cast<int>((seed * 15625u % 65536u) / 65536.0 * 6) != m.phrase; seed += 2) {
    }
    first_try_message(m.c);
    const std::string line = std::string(phrase_table[m.group][m.phrase]) + "Abcdefghij. Try these problems again.";
    Screen screen = capture();
    const std::string row = screen.row(22);
    size_t at = row.find(line);
    EXPECT_NE(at, std::string::npos) << row;
    // Lines that fit keep the window's place: columns 1..78, text from column 2 of the screen.
    if (line.size() <= 75) {
      EXPECT_EQ(at, 3u);
      EXPECT_EQ(screen.text(21, 1, 1), "\xDA");
    }
    EXPECT_TEXT(screen, 23, static_cast<int>(at), "Press [Enter] when ready.  For help press F1 key.");
  }
}

}  // namespace
