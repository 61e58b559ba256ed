// The session shell shared by every program: the session state, the problem set the round
// plays, and the contract a topic module fulfils to plug into the round, the viewers and the
// session end.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// ---- Session state -------------------------------------------------------------------------

inline constexpr int kMaxNameLength = 10;

struct SessionState {
  std::string student_name;  // as the screen shows it (code page 437)
  std::string given_name;    // as the command line gave it, for "rec"; empty: student_name
  int16_t level = 0;
  int16_t set_number = 0;
  int16_t set_in_level = 1;
  int16_t fail_count = 0;
  int16_t outcome = 0;
  float level_score = 0;
  float level_result = 0;
  uint16_t frame_attribute = 0x70;
};
extern SessionState session;

// ---- Problem set ---------------------------------------------------------------------------

// What the shell reads and writes of one problem. A topic keeps its own problem data beside it.
struct Problem {
  std::vector<std::string> lines;                 // the problem text, one entry a screen line
  std::vector<std::vector<std::string>> choices;  // per choice, its texts
  int16_t correct_choice = 0;                     // 0-based
  int16_t chosen_choice = 0;  // 1-based while choosing (0-based with choices_from_zero), 0-based after Enter
};

struct ProblemSet {
  std::array<Problem, 3> problems;
};
extern ProblemSet problem_set;

// ---- Topic module contract -----------------------------------------------------------------

struct Place {
  int row = 0;
  int col = 0;
};
struct Rect {
  int top = 0, left = 0, bottom = 0, right = 0;
};
struct TextAt {
  int row = 0;
  int col = 0;
  std::string text;
};

// How the student moves through the choices.
enum class ChoiceSelection {
  highlight,  // a highlight bar on the line of the chosen choice
  page,       // one choice on view at a time; Up and Down scroll the text area by a choice
};

// The variants of the help viewer's status line.
enum class HelpStatus {
  keys_highlighted,  // "Use" ... "PgUp, PgDn, Home, End, ↑, ↓" ... "Esc" ...
  brackets,          // "Use [PgUp], [PgDn], ↑, ↓ to move the text. Press [Esc] to exit Help."
  brackets_no_home,  // "Use [PgUp],[PgDn], ↑, and ↓ ..." and Home/End sound the bell
};

struct HelpWindow {
  int handle = 0;
  int page = 0;    // rows moved by PgUp and PgDn
  int height = 0;  // rows of the help text
};

// The header of the solution screen: the problem box, the problem's lines, the explaining texts.
struct SolutionHeader {
  Rect box;
  std::string box_title;            // "" or the formatted " Problem %d "
  Place problem_text;               // first line; the others where problem_line_offset puts them
  std::vector<TextAt> problem_texts;  // more of the problem inside the box, in the problem's colours
  std::vector<TextAt> texts;        // "This is one of your problems." and the rest
  int window_top = 7;               // the solution window: its top row,
  int window_left = 3, window_right = 76;
  int visible_rows = 13;            // P; the bottom row is window_top + P + 1
  int text_cols = 70;
  std::string window_title = " Step-by-Step Solution: ";
};

// The evaluation screen of a session that did not master level 3.
struct ClosingAdvice {
  bool interrupted = true;  // "Sorry, %s, but I have to interrupt..." rather than "Well, %s, ..."
  std::vector<TextAt> recommendations;
};

// Where a program's round keeps its own ways; the defaults are those of the text-mode programs.
struct RoundRules {
  bool choices_from_zero = false;  // chosen_choice counts from 0 while the choice window is open
  // In the message waits, a declined quit (Esc) and the help (F1, before the second try) close
  // the message and end the wait, instead of hiding it and going on waiting.
  bool message_wait_ends_after_interrupt = false;
  bool correct_answer_before_message = false;  // two right at once: shown before the message
};

// A program's own wording of the prompts; an empty text keeps the common one.
struct PromptTexts {
  // Status lines, each one text from column 1.
  std::string when_ready, choose, solution, quit, help;
  // The second lines of the coaching messages: after all or two right at once, after one or
  // none right, after the second try.
  std::string all_right, two_right, try_again, after_retry;
  // The disk prompt: "%d" takes the disk number read first.
  std::string disk, disk_enter;
};

struct TopicModule {
  const char* title = "";
  int choice_count = 5;  // 4 or 5
  RoundRules rules;
  PromptTexts prompts;

  // Problems.
  std::function<void()> generate_set;  // reseeds and fills problem_set for session.level
  // The mistakes the wrong choices model, and which kind of its level problem i is (the
  // variant of the table's rules; unset: 0).
  const struct TopicMistakes* mistakes = nullptr;
  std::function<int(int i)> mistake_variant;

  // The set screen (all positions in the full-screen set window); i is the problem index.
  std::function<void(int level)> write_heading;  // the heading texts of the set screen
  std::function<Rect(int i, int level)> problem_box;
  std::function<Place(int i, int level)> problem_text;  // the first line of the problem
  // Where line n of a problem stands from its first line, on the set screen and on the solution
  // screen alike; unset: one row further down per line, in the same column.
  std::function<Place(int n, int level)> problem_line_offset;

  // The choice window of problem i.
  std::function<Rect(int i, int level)> choice_window;
  bool choice_window_titled = true;  // " Solutions for Problem %d "
  int choice_window_rows = 0;        // text area; 0 = the interior
  int choice_window_cols = 0;
  ChoiceSelection selection = ChoiceSelection::highlight;
  int choice_page_rows = 4;          // ChoiceSelection::page: rows of one choice
  // Where text n of choice p stands in the choice window.
  std::function<Place(int p, int n, int level)> choice_text;
  // Extra texts of the choice window (labels), written with the choices; may be empty.
  std::function<void(int level)> decorate_choices;

  // Answers in the set window. Text n of a choice stands at the place for (i, n).
  std::function<Place(int i, int n, int level)> echo_text;
  std::function<Place(int i, int level)> mark;
  std::function<Rect(int i, int level)> clear_before_retry;
  std::function<Place(int level)> correct_label;
  std::function<Place(int i, int n, int level)> correct_text;

  // Solution screen and help.
  std::function<SolutionHeader(int k, int level)> solution_header;
  std::function<int(int k)> solution_height;
  std::function<void(int k)> show_solution;  // writes into the current (solution) window
  std::function<HelpWindow()> help_text;     // opens the help window and writes into it
  HelpStatus help_status = HelpStatus::keys_highlighted;

  // Session end.
  std::function<std::optional<ClosingAdvice>(int level)> closing_advice;
  int exit_prompt_row = 19;  // "Press [Esc] key to exit to the system."

  // The set counter "Problem Set #%d" of the set screen; a reverse-video counter stands out as
  // a bar, with a blank either side of the text.
  Place set_counter{1, 32};
  bool set_counter_reverse = false;

  // Records: the quit line "%d %d C S" of "rec", the "record" line "topic C.S, ...", and
  // whether the session-end line of "rec" starts with the student's name.
  int chapter = 0;
  int section = 0;
  bool name_in_end_line = false;
};

// Where line n of a problem stands when its first line stands at `first`.
Place problem_line_place(const TopicModule& module, Place first, int n, int level);

// The topic of this program, installed by its entry before run_session.
const TopicModule& topic();
void install_topic(const TopicModule* module);
