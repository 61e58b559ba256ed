#include "shell/prompts.h"

#include "shell/arith.h"
#include "shell/session_end.h"
#include "shell/shell.h"
#include "textwin/textwin.h"

int message_window = 0;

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

constexpr int kStatusRow = 24;
constexpr int kBrightWhite = palette::WHITE + palette::BRIGHT;

}  // namespace

void put_status(const std::vector<StatusPart>& parts) {
  direct_output = 1;
  win_goto(kStatusRow, 0);
  win_clear_eol();
  for (const StatusPart& p : parts) {
    if (p.attr < 0)
      win_print_at(kStatusRow, p.col, p.text);
    else
      win_print_at_attr(kStatusRow, p.col, p.text, p.attr);
  }
  win_cursor(0);
  direct_output = 0;
}

void status_when_ready() {
  put_status({{3, "When ready, press [Enter].  Need help? Try key F1.  Press [Esc] to quit.", -1}});
}

void status_choose() {
  put_status({{3, "Use arrow keys ", -1},
              {18, "\x18", kBrightWhite},
              {20, "and ", -1},
              {24, "\x19", kBrightWhite},
              {26, "to make a selection, then press [Enter].", -1}});
}

void status_solution() {
  put_status({{0, "[PgUp],[PgDn],\x18,\x19 - move text,[Esc] - return to the problem session,[F1] - help.", -1}});
}

void confirm_quit() {
  put_status({{3, "To quit press [Esc] again. Press any other key to continue this session.", -1}});
  if (get_key() == key::kEsc) quit_session();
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
    col = static_cast<int>(line0.size()) > 77 ? 0 : 1;
  }
  win_close(message_window);
  message_window = win_open(21, left, 24, right, nullptr, 0x2022, 0, 0, 11, ' ');
  win_print_at(0, col, line0.c_str());
  win_print_at(1, col, line1.c_str());
  win_show(message_window);
}

void first_try_message(int c) {
  int p = random_int(0, 5);
  put_status({});  // an empty status line
  const bool failed_before = session.fail_count != 0;
  int group = 0;
  const char* line0 = "%s%s!";
  const char* line1 = "Press [Enter] to continue.";
  switch (c) {
    case 3:
      group = 0;
      break;
    case 2:
      group = 1;
      line1 = "To see the solution press key F10; press [Enter] to continue.";
      break;
    default:
      group = c == 1 ? (failed_before ? 3 : 2) : (failed_before ? 4 : 3);
      line0 = "%s%s. Try these problems again.";
      line1 = "Press [Enter] when ready.  For help press F1 key.";
      break;
  }
  open_message(format(line0, phrase_table[group][p], session.student_name.c_str()), line1);
}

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
  open_message(format(line0, session.student_name.c_str()), "Press [Enter] to continue...");
}

void show_frank_warning() {
  win_close(message_window);
  message_window = win_open(7, 8, 17, 71, nullptr, 0x2022, 0, 0, 11, ' ');
  win_print_at(1, 2, format("Frankly, %s, I am not satisfied with the work done,", session.student_name.c_str()).c_str());
  win_print_at(3, 2, "although you have corrected most of the problems.");
  win_print_at(5, 2, "Let us solve one of your problems together.");
  win_print_at(7, 2, "Press [Enter] key, please.");
  win_show(message_window);
  while (get_key() != key::kEnter) beep();
  win_close(message_window);
  message_window = 0;
}
