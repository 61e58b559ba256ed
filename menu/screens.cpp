#include "menu/screens.h"

#include "menu/student_files.h"
#include "platform/text_wrap.h"
#include "shell/arith.h"
#include "shell/prompts.h"
#include "shell/shell.h"
#include "shell/student_name.h"
#include "textwin/textwin.h"

namespace {

constexpr const char* kTitle = " ALGEBRA TUTOR ";
constexpr int kBrightWhite = palette::WHITE + palette::BRIGHT;
constexpr int kListTop = 5;      // the first topic's row in the menu window
constexpr int kDetailRow = 16;   // the chosen topic's place, in words
constexpr int kMessageRow = 18;  // what the last session left, two rows
constexpr int kTextWidth = 76;

int open_menu_window() { return win_open(0, 0, 23, 79, kTitle, 0x2022, 0, 0, 1, ' '); }

// Esc asks first, as in the programs; true when the second key is Esc too.
bool confirm_leave(const char* what) {
  put_status({{3, format("To %s press [Esc] again. Press any other key to stay.", what).c_str(), -1}});
  return get_key() == key::kEsc;
}

void show_help() {
  int h = win_open(3, 8, 20, 71, " Help ", 0x2022, 0, 0, 3, ' ');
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
  put_status({{3, "Press [Esc] to close the help.", -1}});
  while (get_key() != key::kEsc) beep();
  win_close(h);
}

void write_message(const std::string& utf8, int row, int attr) {
  int r = row;
  for (const std::string& line : platform::wrap_words(screen_text(utf8), kTextWidth)) {
    if (r > row + 1) break;
    win_print_at_attr(r++, 1, line.c_str(), attr);
  }
}

bool name_key(int k) { return (k > ' ' && k < 0x7F) || (k >= 0x80 && k < 0xFF); }

}  // namespace

std::string short_place(const TopicProgress& p) {
  switch (p.status) {
    case TopicStatus::not_started: return "not started";
    case TopicStatus::in_progress: return format("level %d, set %d", p.level, p.set_number);
    case TopicStatus::finished: return "finished";
    case TopicStatus::interrupted: return format("interrupted, level %d", p.level);
  }
  return "";
}

std::optional<std::string> ask_student_name(const std::string& notice) {
  std::string notice_now = notice;
  for (;;) {
    int back = open_menu_window();
    win_print_at(2, 23, "Welcome to the Algebra Tutor!");
    win_print_at(4, 8, "Each topic is a tutoring session that adapts to your answers.");
    win_print_at(5, 8, "Type your name to begin, or to go on where you left off.");
    win_show(back);
    int h = win_open(9, 14, 17, 65, nullptr, 0x2022, 0, 0, 2, ' ');
    win_print_at(1, 2, "Please type your name and press [Enter].");
    win_print_at(3, 2, "Your name:");
    if (!notice_now.empty()) {
      int r = 5;
      for (const std::string& line : platform::wrap_words(screen_text(notice_now), 46))
        if (r <= 6) win_print_at(r++, 2, line.c_str());
    }
    win_show(h);
    std::string typed;  // code page 437, as the keys give it
    auto redraw = [&] {
      win_print_at(3, 13, "           ");
      win_print_at(3, 13, typed.c_str());
      win_goto(3, 13 + static_cast<int>(typed.size()));
      win_cursor(1);
    };
    put_status({{3, "Type your name (up to 10 letters), then press [Enter].  [Esc]: leave.", -1}});
    redraw();
    std::optional<std::string> chosen;
    bool leave = false;
    for (;;) {
      int k = get_key();
      if (k == key::kEnter && !typed.empty()) {
        std::string name = utf8_name(typed);
        if (auto why = name_problem(name)) {
          notice_now = "That name cannot be used: " + *why + ".";
          break;
        }
        chosen = name;
        break;
      }
      if (k == key::kBackspace && !typed.empty()) {
        typed.pop_back();
      } else if (k == key::kEsc) {
        win_cursor(0);
        if (confirm_leave("leave the tutor")) {
          leave = true;
          break;
        }
        put_status({{3, "Type your name (up to 10 letters), then press [Enter].  [Esc]: leave.", -1}});
      } else if (name_key(k) && typed.size() < kMaxNameLength) {
        typed.push_back(static_cast<char>(k));
      } else {
        beep();
      }
      redraw();
    }
    win_cursor(0);
    win_close_all();
    if (leave) return std::nullopt;
    if (chosen) return chosen;
  }
}

std::optional<size_t> choose_topic(const std::string& name, const std::vector<InstalledTopic>& topics,
                                   const StudentState& state, const std::string& message, size_t& highlighted) {
  if (highlighted >= topics.size()) highlighted = 0;
  int h = open_menu_window();
  const std::string hello = format("Hello, %s! Choose a topic.", screen_text(name).c_str());
  win_print_at(1, (78 - static_cast<int>(hello.size())) / 2, hello.c_str());
  win_print_at_attr(3, 1, "Topic", kBrightWhite + palette::BACKGROUND * palette::BLUE);
  win_print_at_attr(3, 58, "Your place", kBrightWhite + palette::BACKGROUND * palette::BLUE);
  int text_attr = window_record(h).text_attr;
  auto draw_line = [&](size_t i, bool lit) {
    const InstalledTopic& t = topics[i];
    std::string line = format(" %d.%d  %-51s %-20s", t.topic.chapter, t.topic.section, t.topic.title,
                              short_place(state.of(t.topic.program)).c_str());
    win_print_at(kListTop + static_cast<int>(i), 0, line.c_str());
    win_goto(kListTop + static_cast<int>(i), 0);
    win_set_attr(h, lit ? 0x70 : text_attr, 78);
  };
  auto draw_detail = [&] {
    const InstalledTopic& t = topics[highlighted];
    win_goto(kDetailRow, 0);
    win_clear_eol();
    const TopicProgress p = state.of(t.topic.program);
    const char* next = p.status == TopicStatus::not_started   ? "Press [Enter] to begin at level 1."
                       : p.status == TopicStatus::in_progress ? "Press [Enter] to go on."
                       : p.status == TopicStatus::finished    ? "Press [Enter] to practise it again from level 1."
                                                              : "Press [Enter] to start it over at level 1.";
    std::string detail = format("Topic %d.%d: %s. %s", t.topic.chapter, t.topic.section, describe(p).c_str(), next);
    win_print_at(kDetailRow, 1, detail.c_str());
  };
  for (size_t i = 0; i < topics.size(); ++i) draw_line(i, i == highlighted);
  draw_detail();
  if (!message.empty()) write_message(message, kMessageRow, kBrightWhite + palette::BACKGROUND * palette::BLUE);
  win_show(h);
  auto status = [] {
    put_status({{1, "Use arrow keys ", -1},
                {16, "\x18", kBrightWhite},
                {18, "and ", -1},
                {22, "\x19", kBrightWhite},
                {24, "to choose, then press [Enter].  F1 help.  [Esc] done.", -1}});
  };
  status();
  for (;;) {
    int k = get_key();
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
    draw_line(highlighted, false);
    highlighted = to;
    draw_line(highlighted, true);
    draw_detail();
  }
}
