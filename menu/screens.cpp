/*
 * Draws the tutor's name and topic screens in text windows and runs their key loops:
 * ask_student_name collects a name letter by letter, and choose_topic moves a highlight over the
 * topic list. Both close their windows before they return, and both give back nothing when the
 * student confirms leaving with a second Esc. The status row lies below the windows and is shared,
 * so after the question before leaving or the help has used it, the loop must write its own line
 * again. Typed letters stay one byte each until the name is accepted and converted to UTF-8.
 */
#include "menu/screens.h"

#include <algorithm>

#include "platform/keycodes.h"
#include "platform/text_wrap.h"
#include "shell/arith.h"
#include "shell/shell.h"
#include "shell/student_name.h"
#include "shell/text_screen.h"
#include "textwin/textwin.h"

namespace {

constexpr const char* kTitle = " ALGEBRA TUTOR ";
constexpr int kBrightWhite = palette::WHITE + palette::BRIGHT;
constexpr int kStatusRow = kMenuRows - 1;
constexpr int kListTop = kMenuListTop;      // the first topic's row in the menu window
constexpr int kDetailRow = kMenuDetailRow;  // the chosen topic's place, in words, two rows
constexpr int kMessageRow = 17;  // what the last session left, four rows
constexpr int kMessageRows = 4;
// The frame leaves 78 columns inside; text that starts at column 1 and is 76 wide keeps a blank
// column on either side.
constexpr int kTextWidth = 76;

void put_menu_status(const std::vector<StatusPart>& parts) { write_status_row(kStatusRow, parts); }

// A single frame, opened with the rings effect, as the programs' own windows.
constexpr uint16_t kMenuWindowFlags = kWinRings | kWinFrameSingle | kWinBordered;

int open_menu_window() { return win_open(0, 0, kStatusRow - 1, 79, kTitle, kMenuWindowFlags, 0, 0, 1, ' '); }

// Esc asks first, as in the programs; true when the second key is Esc too.
bool confirm_leave(const char* what) {
  put_menu_status({{3, format("To %s press [Esc] again. Press any other key to stay.", what).c_str(), -1}});
  // The second key is used up here: a key other than Esc only cancels and is not passed on to the
  // caller.
  return get_key() == key::kEsc;
}

// `utf8` wrapped into at most `rows` lines of `width` from (row, col); every word is shown
// unless the text is longer than the room, when the last line ends in "...".
void write_wrapped(const std::string& utf8, int row, int col, int rows, int width, int attr) {
  // A line end starts a new line.
  std::vector<std::string> lines;
  // The `<=` lets an empty text, or one that ends in a line end, still produce a last empty piece.
  // For "a", a line end and "b", the pieces start at 0 and 2, and `at` = 4 ends the loop.
  for (size_t at = 0; at <= utf8.size();) {
    size_t end = std::min(utf8.find('\n', at), utf8.size());
    for (std::string& line : platform::wrap_words(screen_text(utf8.substr(at, end - at)), width))
      lines.push_back(std::move(line));
    at = end + 1;
  }
  if (static_cast<int>(lines.size()) > rows) {
    lines.resize(static_cast<size_t>(rows));
    std::string& last = lines.back();
    // Cutting to width - 3 makes room for the dots: at width 76, 73 characters remain. A shorter
    // line keeps its words and still gains the dots, since text after it was dropped.
    last = last.substr(0, static_cast<size_t>(width - 3)) + "...";
  }
  for (const std::string& line : lines) {
    if (attr < 0)
      win_print_at(row++, col, line.c_str());
    else
      win_print_at_attr(row++, col, line.c_str(), attr);
  }
}

void show_help() {
  int h = win_open(3, 8, 20, 71, " Help ", kMenuWindowFlags, 0, 0, 3, ' ');
  const char* lines[] = {
      "Choose a topic with the arrow keys \x18 and \x19 (or Home, End)",
      "and press [Enter] to start it. The tutor goes on where you",
      "left off: quitting a topic (Esc twice) keeps your level and",
      "problem set for the next time.",
      "",
      "Inside a topic: F1 shows help, F10 a worked solution when",
      "offered, Esc twice quits. Where the terminal keeps F1 or",
      "F10 for itself, Alt-1 acts as F1 and Alt-0 as F10.",
      "",
      "Esc twice here lets the next student type a name.",
      "",
      "Press [Esc] to close this help.",
  };
  int row = 1;
  for (const char* line : lines) win_print_at(row++, 2, line);
  win_show(h);
  put_menu_status({{3, "Press [Esc] to close the help.", -1}});
  while (get_key() != key::kEsc) beep();
  win_close(h);
}

// Blank and DEL are left out, and so is 0xFF, the no-break space of code page 437.
bool name_key(int k) { return (k > ' ' && k < 0x7F) || (k >= 0x80 && k < 0xFF); }

std::string code_point_text(int cp) { return format("U+%04X", cp); }

}  // namespace

// A mastered topic that is being practised again shows "done; " before its place, as in "done;
// level 1, set 2".
std::string short_place(const TopicProgress& p) {
  const char* before = p.best_level >= 4 ? "done; " : "";
  switch (p.status) {
    case TopicStatus::not_started: return "not started";
    case TopicStatus::in_progress: return format("%slevel %d, set %d", before, p.level, p.set_number);
    case TopicStatus::finished: return "finished";
    case TopicStatus::interrupted: return format("%sinterrupted, level %d", before, p.level);
  }
  return "";
}

std::string topic_detail(const TopicEntry& t, const TopicProgress& p) {
  const char* next = p.status == TopicStatus::not_started   ? "Press [Enter] to begin at level 1."
                     : p.status == TopicStatus::in_progress ? "Press [Enter] to go on."
                     : p.status == TopicStatus::finished    ? "Press [Enter] to practise it again from level 1."
                                                            : "Press [Enter] to start it over at level 1.";
  std::string done = p.best_level >= 4 && p.status != TopicStatus::finished ? " (finished before)" : "";
  return format("Topic %d.%d: %s%s. %s", t.chapter, t.section, describe(p).c_str(), done.c_str(), next);
}

// Getting nothing back does not yet make the key a letter: the caller still asks name_key.
// `left_out` is a phrase that has to read well before "was left out".
std::optional<KeyRefusal> name_key_problem(int k, bool utf8_keys) {
  if (k == ' ' || k == key::kTab)
    return KeyRefusal{"Your name must be one word, without blanks (for example AnnLee).", "a blank"};
  if (key::is_unshowable(k)) {
    const std::string code = code_point_text(k - key::kUnshowableBase);
    return KeyRefusal{"The character you typed (" + code + ") cannot be shown here: please spell your name without it.",
                      "the character " + code};
  }
  if (!utf8_keys && k >= 0x80 && k < 0x100)
    return KeyRefusal{
        "This terminal's language setting is not UTF-8, so accented letters cannot be read: type your name "
        "without them, or start the tutor with LANG=C.UTF-8.",
        "an accented letter"};
  return std::nullopt;
}

std::optional<std::string> ask_student_name(const std::string& notice, bool utf8_keys) {
  std::string notice_now = notice;
  int back = open_menu_window();
  win_print_at(2, 23, "Welcome to the Algebra Tutor!");
  win_print_at(4, 8, "Each topic is a tutoring session that adapts to your answers.");
  win_print_at(5, 8, "Type your name to begin, or to go on where you left off.");
  win_show(back);
  int h = win_open(8, 7, 19, 72, nullptr, kMenuWindowFlags, 0, 0, 2, ' ');
  win_print_at(1, 2, "Please type your name and press [Enter].");
  win_print_at(3, 2, "Your name:");
  win_show(h);
  auto show_notice = [&] {
    // The five rows are wiped first, since a shorter notice would leave the end of an older one
    // standing.
    for (int r = 5; r <= 9; ++r) {
      win_goto(r, 0);
      win_clear_eol();
    }
    write_wrapped(notice_now, 5, 2, 5, 60, -1);
  };
  show_notice();
  std::string typed;  // code page 437, as the keys give it
  auto redraw = [&] {
    // The blanks wipe the old name, which is longer than the new one after Backspace. A letter is
    // one byte in `typed`, so its size is also the cursor's distance from the start of the field.
    win_print_at(3, 13, "           ");
    win_print_at(3, 13, typed.c_str());
    win_goto(3, 13 + static_cast<int>(typed.size()));
    win_cursor(1);
  };
  auto status = [] { put_menu_status({{3, "Type your name (up to 10 letters), then press [Enter].  [Esc]: leave.", -1}}); };
  status();
  redraw();
  std::optional<std::string> chosen;
  // A key refused while the name was typed (a blank or a character pasted with the rest): the
  // field is not the name as typed, so Enter waits until the student has corrected it.
  std::optional<std::string> left_out;
  auto refuse = [&](const std::string& why) {
    notice_now = why;
    show_notice();
    beep();
  };
  for (;;) {
    // Editing keys are tested first, then name_key_problem, then name_key, so a refused character
    // does not reach `typed`.
    int k = get_key();
    if (k == key::kEnter) {
      if (typed.empty())
        refuse("Please type your name first.");
      else if (left_out)
        refuse("Your name is not as you typed it: " + *left_out +
               " was left out. Correct it with Backspace, then press [Enter].");
      else {
        chosen = utf8_name(typed);
        break;
      }
    } else if (k == key::kBackspace) {
      if (!typed.empty()) typed.pop_back();
      // One Backspace counts as the correction, even when the field was empty.
      left_out.reset();
    } else if (k == key::kEsc) {
      // The cursor is hidden during the question; if the student stays, redraw at the end of the
      // loop brings it back.
      win_cursor(0);
      if (confirm_leave("leave the tutor")) break;
      status();
    } else if (auto why = name_key_problem(k, utf8_keys)) {
      left_out = why->left_out;
      refuse(why->notice);
    } else if (name_key(k) && typed.size() < kMaxNameLength) {
      typed.push_back(static_cast<char>(k));
    } else if (name_key(k)) {
      // A letter beyond the limit is treated like a refused character: Enter then does not accept
      // a name that was cut short without the student noticing.
      left_out = format("the letter after the %dth", static_cast<int>(kMaxNameLength));
      refuse(format("A name has at most %d letters.", static_cast<int>(kMaxNameLength)));
    } else {
      beep();
    }
    redraw();
  }
  win_cursor(0);
  win_close_all();
  return chosen;
}

std::optional<size_t> choose_topic(const std::string& name, const std::vector<InstalledTopic>& topics,
                                   const StudentState& state, const std::string& message, size_t& highlighted) {
  // `highlighted` belongs to the caller and follows the student's moves, so the position outlives
  // the call; an index beyond the list goes back to the top. The list must hold at least one
  // topic, because the highlighted entry is drawn straight away.
  if (highlighted >= topics.size()) highlighted = 0;
  int h = open_menu_window();
  const std::string hello = format("Hello, %s! Choose a topic.", screen_text(name).c_str());
  // The name is converted first, so size() counts screen columns; a greeting of 30 characters
  // starts at column (78 - 30) / 2 = 24.
  win_print_at(1, (78 - static_cast<int>(hello.size())) / 2, hello.c_str());
  win_print_at_attr(3, 1, "Topic", kBrightWhite + palette::BACKGROUND * palette::BLUE);
  win_print_at_attr(3, 58, "Your place", kBrightWhite + palette::BACKGROUND * palette::BLUE);
  int text_attr = window_record(h).text_attr;
  auto draw_line = [&](size_t i, bool lit) {
    const InstalledTopic& t = topics[i];
    std::string line = format(" %d.%d  %-51s %-20s", t.topic.chapter, t.topic.section, t.topic.title,
                              short_place(state.of(t.topic.program)).c_str());
    win_print_at(kListTop + static_cast<int>(i), 0, line.c_str());
    // Printing has moved the position along the row; it returns to column 0 so that the colour
    // covers the row's 78 cells.
    win_goto(kListTop + static_cast<int>(i), 0);
    win_set_attr(h, lit ? 0x70 : text_attr, 78);
  };
  auto draw_detail = [&] {
    const InstalledTopic& t = topics[highlighted];
    for (int r = kDetailRow; r < kDetailRow + 2; ++r) {
      win_goto(r, 0);
      win_clear_eol();
    }
    write_wrapped(topic_detail(t.topic, state.of(t.topic.program)), kDetailRow, 1, 2, kTextWidth, -1);
  };
  for (size_t i = 0; i < topics.size(); ++i) draw_line(i, i == highlighted);
  draw_detail();
  if (!message.empty())
    write_wrapped(message, kMessageRow, 1, kMessageRows, kTextWidth, kBrightWhite + palette::BACKGROUND * palette::BLUE);
  win_show(h);
  auto status = [] {
    put_menu_status({{1, "Use arrow keys ", -1},
                {16, "\x18", kBrightWhite},
                {18, "and ", -1},
                {22, "\x19", kBrightWhite},
                {24, "to choose, then press [Enter].  F1 help.  [Esc] done.", -1}});
  };
  status();
  for (;;) {
    int k = get_key();
    // `to` is the wanted line. Up on the first topic and Down on the last fail their tests and end
    // in the beep, while Home and End there are accepted and change nothing.
    size_t to = highlighted;
    if (k == key::kEnter) {
      win_close_all();
      return highlighted;
    } else if (k == key::kUp && highlighted > 0) {
      to = highlighted - 1;
    } else if (k == key::kDown && highlighted + 1 < topics.size()) {
      to = highlighted + 1;
    } else if (k == key::kHome) {
      to = 0;
    } else if (k == key::kEnd) {
      to = topics.size() - 1;
    } else if (k == key::kF1) {
      show_help();
      status();
      continue;
    } else if (k == key::kEsc) {
      if (confirm_leave("end your turn")) {
        win_close_all();
        return std::nullopt;
      }
      status();
      continue;
    } else {
      beep();
      continue;
    }
    if (to == highlighted) continue;
    // The old line is repainted before `highlighted` changes and the details afterwards, because
    // draw_detail reads the new value.
    draw_line(highlighted, false);
    highlighted = to;
    draw_line(highlighted, true);
    draw_detail();
  }
}
