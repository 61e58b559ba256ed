// The session shell shared by every program: the session state, the problem set the round
// plays, and the contract a topic module fulfils to plug into the round, the viewers and the
// session end. A module is data (places, sizes, texts) with three pieces of code: the problem
// generator and the worked solution (written as text, or drawn step by step).
#pragma once

#include <array>
#include <cstdint>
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

// ---- Places, texts and their looks ---------------------------------------------------------

struct Place {
  int row = 0;
  int col = 0;
  friend bool operator==(const Place&, const Place&) = default;
};
struct Rect {
  int top = 0, left = 0, bottom = 0, right = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// How a text looks beyond its window's own colours. Looks become attributes only when drawn,
// since a monochrome adapter changes the palette after start-up.
enum class Ink {
  plain,      // the window's text colours
  problem,    // a problem's own lines, on the colour of its box
  mark,       // "right" and "wrong"
  reverse,    // black on light grey, standing out as a bar
  bright,     // bright white
  highlight,  // bright brown (yellow)
  frame,      // the colour of the problem boxes' frames (session.frame_attribute)
};

struct TextLine {
  int row = 0;
  int col = 0;
  std::string text;
  Ink ink = Ink::plain;
};
using TextLines = std::vector<TextLine>;

// Texts written one after another: a shared part followed by what varies.
TextLines operator+(TextLines first, const TextLines& more);

// A value for each level the round plays (1 to 3), or one value for all three.
template <typename T>
struct ByLevel {
  std::array<T, 3> values{};
  ByLevel() = default;
  ByLevel(T all) : values{all, all, all} {}
  ByLevel(T one, T two, T three) : values{std::move(one), std::move(two), std::move(three)} {}
  const T& at(int level) const { return values.at(static_cast<size_t>(level - 1)); }
};

// One value for each of the three problems of a set.
template <typename T>
using PerProblem = std::array<T, 3>;

// Places of the three problems, the first at `first` and each next one `rows` further down (or
// `cols` further right).
constexpr PerProblem<Place> down(Place first, int rows) {
  return {first, Place{first.row + rows, first.col}, Place{first.row + 2 * rows, first.col}};
}
constexpr PerProblem<Rect> down(Rect first, int rows) {
  return {first, Rect{first.top + rows, first.left, first.bottom + rows, first.right},
          Rect{first.top + 2 * rows, first.left, first.bottom + 2 * rows, first.right}};
}
constexpr PerProblem<Place> across(Place first, int cols) {
  return {first, Place{first.row, first.col + cols}, Place{first.row, first.col + 2 * cols}};
}
constexpr PerProblem<Rect> across(Rect first, int cols) {
  return {first, Rect{first.top, first.left + cols, first.bottom, first.right + cols},
          Rect{first.top, first.left + 2 * cols, first.bottom, first.right + 2 * cols}};
}

// ---- Topic module contract -----------------------------------------------------------------

// A program's fixed identity, one entry of the registry of topics (topics/registry.h).
struct TopicIdentity {
  const char* program;  // "topic53"
  const char* title;    // as the program shows it, blanks around it included
  int chapter;
  int section;
};

// How the student moves through the choices.
enum class ChoiceSelection {
  highlight,  // a highlight bar on the line of the chosen choice
  page,       // one choice on view at a time; Up and Down scroll the text area by a choice
};

// Where the texts of the choices stand in the choice window: choice p's text n at
// (first_row + p * rows_per_choice, 0) + texts[n]; texts past the list take its last offset
// one row further down for each.
struct ChoicePlaces {
  int first_row = 1;
  int rows_per_choice = 1;
  std::vector<Place> texts = {{0, 0}, {0, 14}};
  Place of(int p, int n) const;
};

// The variants of the help viewer's status line.
enum class HelpStatus {
  keys_highlighted,  // "Use" ... "PgUp, PgDn, Home, End, ↑, ↓" ... "Esc" ...
  brackets,          // "Use [PgUp], [PgDn], ↑, ↓ to move the text. Press [Esc] to exit Help."
  brackets_no_home,  // "Use [PgUp],[PgDn], ↑, and ↓ ..." and Home/End sound the bell
};

// The help window and its text.
struct HelpText {
  Rect window{};
  const char* title = " Help Screen ";
  ByLevel<int> rows{};  // the height of the text
  int cols = 0;       // the width of the text; 0 = the interior
  int page = 0;       // rows moved by PgUp and PgDn (a paged text: the rows of one page)
  ByLevel<TextLines> texts{};
};

// The help window as the screen opened it, for the viewer's keys.
struct HelpWindow {
  int handle = 0;
  int page = 0;    // rows moved by PgUp and PgDn
  int height = 0;  // rows of the help text
};

// The header of the solution screen: the problem box, the problem's lines, the explaining texts.
struct SolutionHeader {
  Rect box{1, 8, 4, 25};
  const char* box_title = "";  // a "%d" takes the problem's number
  Place problem_text{2, 9};    // first line; the others where problem_line_offsets put them
  // The problem's choices, joined by blanks, inside the box in the problem's colours.
  std::optional<Place> choices_line;
  TextLines texts = {{2, 30, "This is one of your problems."},
                     {3, 30, "You can see the solution in the window below."}};
  int window_top = 7;  // the solution window: its top row,
  int window_left = 3, window_right = 76;
  int visible_rows = 13;  // P; the bottom row is window_top + P + 1
  int text_cols = 70;
  const char* window_title = " Step-by-Step Solution: ";
};

// "This is one of your problems." and "You can see the solution in" / "the window below." on
// three rows from (row, col).
TextLines three_line_explanation(int row, int col);

// The worked solution of one problem as text: the lines in the order written, and how far down
// they reach, which is the height of the scrolled text.
class SolutionText {
 public:
  explicit SolutionText(int width) : width_(width) {}
  void put(int row, int col, std::string text, Ink ink = Ink::plain);
  void put(const TextLines& lines);
  int width() const { return width_; }  // the columns of the solution window's text
  int rows() const { return rows_; }
  const TextLines& lines() const { return lines_; }

 private:
  int width_;
  int rows_ = 0;
  TextLines lines_;
};

// The evaluation screen of a session that did not master level 3.
struct ClosingAdvice {
  bool interrupted = true;  // "Sorry, %s, but I have to interrupt..." rather than "Well, %s, ..."
  TextLines recommendations{};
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

// A topic module: one aggregate that sets what differs from these defaults, which are the
// places of the substitution program (the model where a topic is silent). Places of the set
// screen count in the full-screen set window; i is the problem index. A place of a text that
// has several lines or texts is that of the first one.
struct TopicModule {
  const TopicIdentity* identity = nullptr;  // program, title, chapter and section
  int choice_count = 5;                     // 4 or 5
  RoundRules rules{};
  PromptTexts prompts{};

  // ---- Problems: reseeds and fills problem_set for session.level.
  void (*generate_set)() = nullptr;

  // ---- The set screen.
  // The counter "Problem Set #%d"; a reverse-video counter stands out as a bar, with a blank
  // either side of the text.
  Place set_counter{1, 32};
  bool set_counter_reverse = false;
  ByLevel<TextLines> heading{};
  ByLevel<PerProblem<Rect>> problem_boxes = down(Rect{4, 5, 7, 22}, 6);
  ByLevel<PerProblem<Place>> problem_texts = down(Place{5, 6}, 6);
  // Where line n of a problem stands from its first line, on the set screen and on the solution
  // screen alike; empty: one row further down per line, in the same column.
  std::vector<Place> problem_line_offsets{};

  // ---- The choice window of problem i.
  PerProblem<Rect> choice_windows = down(Rect{5, 45, 13, 73}, 4);
  bool choice_window_titled = true;  // " Solutions for Problem %d "
  int choice_window_rows = 0;        // text area; 0 = the interior
  int choice_window_cols = 0;
  ChoiceSelection selection = ChoiceSelection::highlight;
  ByLevel<ChoicePlaces> choice_places{};
  TextLines choice_labels{};  // written with the choices (labels such as "#1")

  // ---- Answers in the set window; a choice's text n stands n rows below its first.
  ByLevel<PerProblem<Place>> echoes = down(Place{5, 24}, 6);
  ByLevel<PerProblem<Place>> marks = down(Place{6, 38}, 6);
  ByLevel<PerProblem<Rect>> cleared_before_retry = down(Rect{5, 25, 6, 45}, 6);
  Place correct_label{2, 52};
  ByLevel<PerProblem<Place>> correct_answers = down(Place{5, 56}, 6);

  // ---- The solution screen and the help.
  ByLevel<SolutionHeader> solution_header{};
  // The worked solution of problem k: written as text into the solution window's text area,
  void (*write_solution)(int k, SolutionText& text) = nullptr;
  // or, where that is not set, drawn one step at a time on the open solution screen.
  void (*draw_solution)(int k) = nullptr;
  HelpText help{};
  HelpStatus help_status = HelpStatus::keys_highlighted;

  // ---- Session end: the recommendations for levels 1 to 3 (none: no advice), the row of
  // "Press [Esc] key to exit to the system.", and whether the session-end line of "rec" starts
  // with the student's name.
  ByLevel<std::optional<ClosingAdvice>> closing_advice{};
  int exit_prompt_row = 19;
  bool name_in_end_line = false;

  const char* title() const { return identity->title; }
  int chapter() const { return identity->chapter; }
  int section() const { return identity->section; }
};

// Where line n of a problem stands when its first line stands at `first`.
Place problem_line_place(const TopicModule& module, Place first, int n);

// The topic of this program, installed by its entry before run_session.
const TopicModule& topic();
void install_topic(const TopicModule* module);
