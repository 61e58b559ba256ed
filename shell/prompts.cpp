/*
 * Words the shell's prompts and coaching and puts them on the status line or in the message
 * window. A topic's own text replaces the common one where it is not empty. The round calls
 * first_try_message after the first answers and second_try_message after a retry; both depend on
 * the fail count as it stands before the level loop raises it. They end in open_message, which
 * leaves the window open for the caller's wait.
 */
#include "shell/prompts.h"

#include "shell/arith.h"
#include "shell/session_end.h"
#include "shell/shell.h"
#include "platform/keycodes.h"
#include "shell/screen.h"

const char* const phrase_table[5][6] = {
    {"Well done, ", "Very good, ", "Great, ", "Fantastic, ", "Wonderful, ", "Excellent, "},
    {"Good work, ", "Good job, ", "Keep it up, ", "You're coming along great, ", "You're on the right track, ",
     "Way to go, "},
    {"You're almost on the right track, ", "There's some work to be done here, ", "Let's take another look at these, ",
     "Your answers are not the same as mine, ", "You don't quite have it, ", "Your answers are different from mine, "},
    {"Let's roll up our sleeves, ", "Time to get down to business, ", "Let's get down to brass tacks, ",
     "Close, but no cigar, ", "Let's not mention the obvious, ", "Let's put on our thinking caps, "},
    {"You're having trouble with this concept, ", "We're not on the same wavelength, ",
     "We may have a communication problem, ", "Things seem to be getting out of hand, ", "Let's not give up hope, ",
     "We need to do some serious work here, "},
};

namespace {

constexpr int kBrightWhite = 0x0F;  // the highlighted parts of a status line

// Returns a reference to one of its arguments. A literal passed as `common` becomes a temporary,
// so the result must be copied or used up within the same statement.
const std::string& own_or(const std::string& own, const std::string& common) { return own.empty() ? common : own; }

}  // namespace

void put_status(const std::vector<StatusPart>& parts) { shell_screen().put_status(parts); }

void put_status(const std::string& own_text, const std::vector<StatusPart>& common_parts) {
  if (own_text.empty())
    put_status(common_parts);
  else
    put_status({{1, own_text.c_str(), -1}});
}

void status_when_ready() {
  put_status(topic().prompts.when_ready,
             {{3, "When ready, press [Enter].  Need help? Try key F1.  Press [Esc] to quit.", -1}});
}

// The columns follow from the text lengths: 15 characters from column 3 put the first highlighted
// symbol at 18. A change of wording has to move the parts after it.
void status_choose() {
  put_status(topic().prompts.choose,
             {{3, "Use arrow keys ", -1},
              {18, "\x18", kBrightWhite},
              {20, "and ", -1},
              {24, "\x19", kBrightWhite},
              {26, "to make a selection, then press [Enter].", -1}});
}

void status_solution() {
  put_status(topic().prompts.solution,
             {{0, "[PgUp],[PgDn],\x18,\x19 - move text,[Esc] - return to the problem session,[F1] - help.", -1}});
}

// After a declined quit the question is still on the status line; show_set and choose_answer put
// their own line back.
void confirm_quit() {
  put_status(topic().prompts.quit,
             {{3, "To quit press [Esc] again. Press any other key to continue this session.", -1}});
  if (shell_screen().get_key() == key::kEsc) quit_session();
}

// The message window spans columns 1..78 and its lines start at column 1, leaving 75 cells.
// A few praise lines with a long name are longer; for those the window takes the full width
// and the line starts where it fits, so the student reads every word.
void open_message(const std::string& line0, const std::string& line1) {
  constexpr int kNormalRoom = 75;
  int left = 1, right = 78, col = 1;
  if (static_cast<int>(line0.size()) > kNormalRoom) {
    left = 0;
    right = 79;
    // The full-width window has 78 cells inside its frame, 77 from column 1. A line of 76
    // characters therefore starts at column 1, and one of 78 needs column 0 to fit exactly. Only
    // line0 is measured.
    col = static_cast<int>(line0.size()) > 77 ? 0 : 1;
  }
  ShellScreen& screen = shell_screen();
  screen.open_window(ShellWindow::message, Rect{21, left, 24, right}, nullptr);
  screen.write(ShellWindow::message, {0, col}, line0);
  screen.write(ShellWindow::message, {1, col}, line1);
  screen.show_window(ShellWindow::message);
}

// The phrase group gets sterner with fewer right answers and after an earlier failure at this
// level: one right gives group 2, or 3 after a failure; none right gives 3 or 4.
void first_try_message(int c) {
  int p = random_int(0, 5);
  put_status({});  // an empty status line
  const bool failed_before = session.fail_count != 0;
  const PromptTexts& own = topic().prompts;
  int group = 0;
  const char* line0 = "%s%s!";
  std::string line1 = own_or(own.all_right, "Press [Enter] to continue.");
  switch (c) {
    case 3:
      group = 0;
      break;
    case 2:
      group = 1;
      line1 = own_or(own.two_right, "To see the solution press key F10; press [Enter] to continue.");
      break;
    default:
      group = c == 1 ? (failed_before ? 3 : 2) : (failed_before ? 4 : 3);
      line0 = "%s%s. Try these problems again.";
      line1 = own_or(own.try_again, "Press [Enter] when ready.  For help press F1 key.");
      break;
  }
  open_message(format(line0, phrase_table[group][p], session.student_name.c_str()), line1);
}

// r counts the problems right after both tries, f the failures before this set. With r below 2 the
// outcome is 6 or 7, which run_level_loop fails at once, so the text can announce what follows: a
// solution together for f of 0 or 1, the end of the session after that.
void second_try_message(int r, int f) {
  const char* line0;
  if (r == 3)
    line0 = "It's much better now, %s!";
  else if (r == 2)
    line0 = "It's better now, %s. To see the solution press key F10.";
  else if (f == 0)
    line0 = "Sorry about that, %s! Let us solve one of your problems together.";
  else if (f == 1)
    line0 = "Sorry about that, %s! Let us solve another problem together.";
  else
    line0 = "Sorry about that, %s! I have to interrupt the session.";
  open_message(format(line0, session.student_name.c_str()),
               own_or(topic().prompts.after_retry, "Press [Enter] to continue..."));
}

// Shown for a failed set whose outcome is below 6, which means at least two of the three problems
// ended up right, as the text says. Only Enter leaves; Esc beeps like other keys.
void show_frank_warning() {
  ShellScreen& screen = shell_screen();
  screen.open_window(ShellWindow::message, Rect{7, 8, 17, 71}, nullptr);
  screen.write(ShellWindow::message, {1, 2},
               format("Frankly, %s, I am not satisfied with the work done,", session.student_name.c_str()));
  screen.write(ShellWindow::message, {3, 2}, "although you have corrected most of the problems.");
  screen.write(ShellWindow::message, {5, 2}, "Let us solve one of your problems together.");
  screen.write(ShellWindow::message, {7, 2}, "Press [Enter] key, please.");
  screen.show_window(ShellWindow::message);
  while (screen.get_key() != key::kEnter) screen.beep();
  screen.close_window(ShellWindow::message);
}
