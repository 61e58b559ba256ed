/*
 * Runs the terminal menu and the teacher's commands behind one parsed command line, each path
 * ending in an exit status. The report commands read the class and print, while remove and rename
 * find the student, check the lock, ask, and then act. The menu takes the terminal, opens the data
 * folder, and for each student opens the folder, takes its lock and checks that the folder is
 * still in place before a turn begins. A turn alternates between the menu's screen and a topic
 * program, so the screen is stopped before a topic and started again after it. Errors go to
 * standard error, results to standard output.
 */
#include "menu/menu_app.h"

#include <pwd.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "menu/catalogue.h"
#include "menu/class_folder.h"
#include "menu/mistakes_report.h"
#include "menu/names.h"
#include "menu/options.h"
#include "menu/report.h"
#include "menu/screens.h"
#include "menu/student_files.h"
#include "menu/topic_run.h"
#include "platform/files/standard_output.h"
#include "platform/program_exit.h"
#include "platform/terminal/character_set.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/arith.h"
#include "shell/screen.h"
#include "shell/text_screen.h"
#include "textwin/textwin.h"

namespace {

// Printed after the reason when a command line is refused. The command lines are repeated at the
// head of kHelp, so a change to a command's form belongs in both texts.
constexpr const char* kUsage =
    "usage: tutor [--data DIR]\n"
    "       tutor report [NAME] [--csv | --long] [--data DIR]\n"
    "       tutor report --mistakes [NAME] [--csv] [--data DIR]\n"
    "       tutor init DIR [--group GROUP] [--names login]\n"
    "       tutor remove NAME [--yes] [--data DIR]\n"
    "       tutor rename OLD NEW [--yes] [--data DIR]\n"
    "       tutor serve [OPTIONS]\n"
    "       (try 'tutor --help')\n";

constexpr const char* kHelp =
    "usage: tutor [--data DIR]\n"
    "       tutor report [NAME] [--csv | --long] [--data DIR]\n"
    "       tutor report --mistakes [NAME] [--csv] [--data DIR]\n"
    "       tutor init DIR [--group GROUP] [--names login]\n"
    "       tutor remove NAME [--yes] [--data DIR]\n"
    "       tutor rename OLD NEW [--yes] [--data DIR]\n"
    "       tutor serve [OPTIONS]   (the same menu in a browser: tutor serve --help;\n"
    "                               the options after serve are serve's own)\n"
    "\n"
    "The class menu of the algebra tutor. It asks the student's name, lists the\n"
    "topics with the student's place in each, starts the chosen topic's program and,\n"
    "when it ends, keeps the level and problem set reached, so the next start goes\n"
    "on from there. The menu needs a terminal of at least 80 x 24, the topics\n"
    "80 x 25.\n"
    "\n"
    "  --data DIR   the class's data folder (each student's files are in\n"
    "               DIR/students/NAME/); default ALGEBRA_TUTOR_DATA, else\n"
    "               $XDG_DATA_HOME/algebra-tutor or $HOME/.local/share/algebra-tutor\n"
    "  report       for the teacher: one line a student, a column a topic (L2 s5: at\n"
    "               level 2, problem set 5; done: level 3 mastered; L2 s5*: mastered\n"
    "               before, practised again; the view fits 80 columns); --long:\n"
    "               state, level reached, problems done and last session of every\n"
    "               topic; with NAME, that student's sessions (--long and NAME need\n"
    "               about 100 columns). --csv gives CSV (UTF-8,\n"
    "               commas, CRLF line ends): in LibreOffice open it as \"Text CSV\"\n"
    "               with the character set UTF-8; in Excel use Data > From Text/CSV\n"
    "               with the file origin \"65001: Unicode (UTF-8)\".\n"
    "  report --mistakes  the mistakes behind the wrong answers, from every answer\n"
    "               the programs kept: per topic, those the class makes most (how\n"
    "               often, their share of the wrong answers, who makes them most);\n"
    "               with NAME, that student's, with an example problem each.\n"
    "  init DIR     prepares DIR as a class folder for the students' accounts of\n"
    "               GROUP (--group; default the folder's group): each student's\n"
    "               folder is the student's own, readable by the group (the\n"
    "               teacher). --names login: the login name is the student's name.\n"
    "  remove NAME  moves the student's folder aside (never deletes it), asking first\n"
    "  rename OLD NEW  renames a student, keeping the progress, asking first\n"
    "  --yes        do not ask\n"
    "  --           ends the options (for a name that begins with \"-\")\n"
    "\n"
    "Keys: arrow keys and Enter choose, F1 shows help, Esc twice ends a student's\n"
    "turn (and, at the name prompt, leaves the tutor). In the topics, F10 shows a\n"
    "worked solution when offered and Esc twice quits to the menu. Alt-1 acts as F1\n"
    "and Alt-0 as F10, for terminals that keep F1 or F10 for themselves.\n"
    "\n"
    "The topic programs are looked for in the folders of ALGEBRA_TUTOR_PROGRAMS\n"
    "(colon-separated), then beside tutor itself; the menu lists those it finds.\n"
    "NO_COLOR set, or a terminal without colours, selects the monochrome colours.\n"
    "\n"
    "Exit status: 0 when done, 1 when the terminal, the data folder or a student's\n"
    "files cannot be used (the report: when anything could not be read), 2 for a\n"
    "refused command line.\n";

// Also sets the program's character type from the environment as a side effect, so it is more than
// a query.
bool utf8_output() { return platform::use_character_type_from_environment() == "UTF-8"; }

// Returns the status it was given so that callers can write `return fail(...)`, or `status =
// fail(...)` to report a problem and carry on with the next one.
int fail(const std::string& why, int status = 1) {
  std::fprintf(stderr, "tutor: %s\n", why.c_str());
  return status;
}

// Used by the report, remove and rename commands, all with `create` false, so a mistyped --data
// does not leave a new empty class behind. The menu makes the same two steps itself, because it
// starts the terminal between them.
std::optional<ClassFolder> open_class(const MenuOptions& o, bool create, std::string* error) {
  std::optional<std::string> data = data_folder(o.data, error);
  if (!data) return std::nullopt;
  return ClassFolder::open(*data, create, error);
}

// `tutor report --mistakes [NAME] [--csv]`.
int run_mistakes_report(const MenuOptions& o, const ClassFolder& c, bool utf8) {
  std::string error;
  std::vector<std::string> problems;
  // With a name, the student is looked up first, and the answers are read for a list of that one
  // student, so the same tally serves one student and the whole class.
  if (!o.operands.empty()) {
    std::optional<std::string> name = existing_student(c, o.operands[0], &error);
    if (!name) return fail(error);
    StudentRecord s = read_student(c, *name);
    std::vector<NamedAnswers> one = read_class_answers(c, {s}, problems);
    std::vector<TopicTally> tallies = tally_mistakes(one);
    // The result is printed before any problem is reported: what could be read still reaches the
    // teacher, and the problems go to standard error, so redirected CSV holds no error lines.
    int status = platform::print_text("tutor", o.csv ? student_mistakes_csv(*name, tallies)
                                                     : student_mistakes_text(*name, tallies, utf8));
    // For a misnamed folder `unreadable` is used as the whole message; otherwise it follows
    // "cannot read". Either way the status becomes 1 although the report was printed.
    if (!s.unreadable.empty()) status = fail(printable(s.misnamed ? s.unreadable : "cannot read " + s.unreadable));
    for (const std::string& p : problems) status = fail(printable(p));
    return status;
  }
  ClassReport report = read_class(c);
  std::vector<NamedAnswers> all = read_class_answers(c, report.students, problems);
  std::vector<TopicTally> tallies = tally_mistakes(all);
  int status = platform::print_text("tutor", o.csv ? class_mistakes_csv(tallies) : class_mistakes_text(tallies, utf8));
  // Two lists of problems: those met while reading the students, and those met while reading their
  // answers. One entry in either is enough for status 1.
  for (const std::string& p : report.problems) status = fail(printable(p));
  for (const std::string& p : problems) status = fail(printable(p));
  return status;
}

int run_report(const MenuOptions& o) {
  std::string error;
  std::optional<ClassFolder> c = open_class(o, false, &error);
  if (!c) return fail("cannot read the class folder: " + error);
  // Worked out before the branches because the mistakes report and the plain views all need it,
  // and it sets the character type on the way.
  const bool utf8 = utf8_output();
  if (o.mistakes) return run_mistakes_report(o, *c, utf8);
  if (!o.operands.empty()) {
    std::optional<std::string> name = existing_student(*c, o.operands[0], &error);
    if (!name) return fail(error);
    StudentRecord s = read_student(*c, *name);
    int status = platform::print_text("tutor", o.csv ? student_history_csv(s) : student_history(s, utf8));
    if (!s.unreadable.empty()) status = fail(printable(s.misnamed ? s.unreadable : "cannot read " + s.unreadable));
    // Damage differs from `unreadable`: the sessions printed above are the part that was
    // understood, and the message says so. Both can be reported for one student.
    if (!s.damage.empty()) status = fail(printable(s.damage + " (shown as far as it could be read)"));
    return status;
  }
  ClassReport report = read_class(*c);
  // CSV is tested first, so it wins over the long view if both are set; with neither, the grid is
  // printed.
  const std::string text = o.csv ? class_csv(report.students)
                           : o.long_view ? class_table(report.students, utf8)
                                         : class_grid(report.students, utf8);
  int status = platform::print_text("tutor", text);
  for (const std::string& p : report.problems) status = fail(printable(p));
  return status;
}

// Reads operands[0] without a test, so the parsed options must hold the folder by the time this
// runs; remove and rename rely on their operands in the same way.
int run_init(const MenuOptions& o) {
  std::string error;
  std::optional<std::string> said = init_class_folder(o.operands[0], o.group, o.login_names, &error);
  if (!said) return fail("cannot prepare the class folder: " + error);
  return platform::print_text("tutor", *said);
}

// A yes from the teacher, unless --yes said it already.
bool confirmed(const MenuOptions& o, const std::string& question) {
  // With --yes nothing is printed and standard input is not read, so the command can run in a
  // script.
  if (o.yes) return true;
  // The question goes to standard error, which keeps standard output for the result alone. There
  // is no line end after it, hence the flush.
  std::fprintf(stderr, "%s [y/N] ", question.c_str());
  std::fflush(stderr);
  std::string answer;
  // End of input counts as no, so a command run without anyone to answer changes nothing. The line
  // end finishes the line the question left open.
  if (!std::getline(std::cin, answer)) {
    std::fprintf(stderr, "\n");
    return false;
  }
  // Just these five spellings agree. An empty line is a no, as the capital N in the prompt
  // promises, and so is "y " with a trailing space.
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes";
}

int run_remove(const MenuOptions& o) {
  std::string error;
  std::optional<ClassFolder> c = open_class(o, false, &error);
  if (!c) return fail("cannot use the class folder: " + error);
  // From here on the folder's own spelling is used, not the typed one: a teacher who types "bob"
  // for the folder "Bob" is asked about "Bob".
  std::optional<std::string> name = existing_student(*c, o.operands[0], &error);
  if (!name) return fail(error);
  const std::string shown = printable(*name);
  // Told at once while the student is at work; taken again for the move itself.
  if (!lock_student(*c, *name, &error)) return fail("cannot remove \"" + shown + "\": " + error);
  if (!confirmed(o, "Remove the student \"" + shown + "\"? The folder is moved aside in " +
                        printable(c->students().path()) + ", not deleted."))
    return fail("nothing was removed");
  // The time goes into the name of the folder moved aside. The folder may have changed while the
  // question waited, so this step can still fail after the check above passed.
  std::optional<std::string> aside = remove_student(*c, *name, std::time(nullptr), &error);
  if (!aside) return fail("cannot remove \"" + shown + "\": " + error);
  return platform::print_text("tutor", "Removed \"" + shown + "\": the folder is now " +
                                           printable(c->students().shown(*aside)) + " (move it back to undo).\n");
}

int run_rename(const MenuOptions& o) {
  std::string error;
  std::optional<ClassFolder> c = open_class(o, false, &error);
  if (!c) return fail("cannot use the class folder: " + error);
  std::optional<std::string> name = existing_student(*c, o.operands[0], &error);
  if (!name) return fail(error);
  const std::string shown = printable(*name), to = o.operands[1];
  // Checked before the lock and the question, so the teacher is not asked to confirm a rename that
  // is bound to be refused.
  if (auto why = rename_problem(*c, *name, to)) return fail("cannot rename \"" + shown + "\": " + printable(*why));
  // The lock is a temporary here and is released as soon as the condition is evaluated, so it is
  // not held while the teacher thinks. rename_student takes it again for the change itself.
  if (!lock_student(*c, *name, &error)) return fail("cannot rename \"" + shown + "\": " + error);
  if (!confirmed(o, "Rename the student \"" + shown + "\" to \"" + to + "\"?")) return fail("nothing was renamed");
  if (!rename_student(*c, *name, to, &error)) return fail("cannot rename \"" + shown + "\": " + printable(error));
  return platform::print_text("tutor", "Renamed \"" + shown + "\" to \"" + to + "\"; the progress goes with it.\n");
}

// The terminal, taken for the menu's screens and given back while a topic runs.
class MenuScreen {
 public:
  // Called once at the beginning and again after each topic. On failure `backend_` is empty, so a
  // later stop() does nothing and the destructor still gives back the user's modes.
  bool start(std::string* error) {
    // A program killed in the middle of its session leaves the terminal as it had it (raw, no
    // echo); the screen starts from the user's own modes, which it gives back at the end.
    if (!modes_saved_) modes_saved_ = ::tcgetattr(STDIN_FILENO, &user_modes_) == 0;
    // Must come before the backend starts. On the first call it sets the modes just read; after a
    // topic it undoes whatever that program left.
    restore_user_modes();
    textwin_reset();
    backend_ = platform::start_terminal_backend(error, platform::TerminalOptions{kMenuRows});
    if (!backend_) return false;
    // The window library gets a plain pointer; `backend_` remains the owner, so the object has to
    // live as long as the screens are in use.
    platform::install_backend(backend_.get());
    screen_init(0);
    use_adapter_palette();
    // The menu's status lines are the shell's, on the window library's screen.
    install_shell_screen(&text_screen());
    return true;
  }
  // May be called twice: the second call finds no backend and returns. The windows are closed
  // while the backend still exists, and only then is the terminal given back.
  void stop() {
    if (!backend_) return;
    win_close_all();
    backend_->restore();
    backend_.reset();
  }
  // Covers the early returns, where nobody has called stop(). The user's modes are set last, so
  // they are what remains.
  ~MenuScreen() {
    stop();
    restore_user_modes();
  }

 private:
  void restore_user_modes() {
    // TCSADRAIN lets output already written reach the terminal before the modes change. When the
    // modes could not be read, as when standard input is no terminal, nothing is set.
    if (modes_saved_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &user_modes_);
  }
  std::unique_ptr<platform::Backend> backend_;
  termios user_modes_{};
  // True once `user_modes_` holds the modes of the first successful read. They are not read again,
  // since after a topic the terminal could show that program's modes instead of the user's.
  bool modes_saved_ = false;
};

// What a program wrote on its error output, as one line for the message area.
std::string said_text(const std::string& program, const std::string& said) {
  std::string text;
  // Line ends and tabs become spaces and trailing spaces are dropped: "no file\n" from the program
  // "lines" gives " lines said: no file". The leading space lets the caller append it to a message
  // directly; output of white space alone gives an empty text.
  for (char c : said) text += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.empty() ? "" : " " + program + " said: " + text;
}

// The state to start a turn from; a file not understood in full is kept aside first.
std::optional<StudentState> starting_state(const StudentFolder& student, std::string* message) {
  StateRead read = read_state(student.folder);
  // A refused file ends the attempt before anything is written, so the folder stays as it was
  // found.
  if (read.refused) {
    *message = "Cannot use your folder: " + read.error + "; ask your teacher.";
    return std::nullopt;
  }
  if (!read.damage.empty()) {
    std::string error;
    // The damaged file is kept before write_state puts the readable part in its place. In the
    // other order, the part that could not be read would be lost.
    std::optional<std::string> kept = keep_state_aside(student.folder, std::time(nullptr), &error);
    if (!kept) {
      *message = "Cannot use your folder: " + student.folder.shown(kStateFile) + " is damaged and cannot be kept aside (" +
                 error + "); ask your teacher.";
      return std::nullopt;
    }
    // Saves the readable part at once, so the state on disk agrees with the one the turn starts
    // from.
    if (auto e = write_state(student.folder, read.state)) {
      *message = "Cannot use your folder: " + *e;
      return std::nullopt;
    }
    *message = "Part of your saved places could not be read (" + read.damage + "); the file is kept as " + *kept +
               " and you go on from what could be read.";
  }
  return read.state;
}

// One student's turn: topics chosen and played until the student is done. False when the menu
// must stop (the terminal was closed or the menu told to end). `notice`: why the turn could not
// begin, for the name prompt.
bool student_turn(MenuScreen& screen, const StudentFolder& student, const std::vector<InstalledTopic>& topics,
                  std::string* notice) {
  std::string message;
  // The message may be filled even when a state is returned: it then tells of damage and is shown
  // with the first list of topics. Without a state it is the reason for the name prompt.
  std::optional<StudentState> state = starting_state(student, &message);
  if (!state) {
    *notice = message;
    // True although no turn took place: the trouble is this student's alone, so the menu goes on
    // and asks for another name.
    return true;
  }
  // An earlier run is settled before the first list of topics is shown. Its text is added after a
  // damage message, not put in its place.
  if (auto settled = settle_earlier_run(student.name, student.folder, *state))
    message += (message.empty() ? "" : " ") + *settled;
  size_t highlighted = 0;
  for (;;) {
    std::optional<size_t> chosen = choose_topic(student.name, topics, *state, message, highlighted);
    if (!chosen) return true;
    // The topic program needs the terminal for itself, so the menu lets go of it first.
    screen.stop();
    PlayOutcome outcome = play_topic(topics[*chosen], student.name, student.folder, *state);
    // Tested before the screen is started again, because the terminal may be gone by then.
    if (outcome.stop_requested) return false;
    std::string error;
    // Without a screen no message can be shown in the menu, so the reason goes to standard error
    // and the menu ends.
    if (!screen.start(&error)) {
      std::fprintf(stderr, "tutor: %s\n", error.c_str());
      return false;
    }
    // An error has two meanings, told apart by `ran`: the topic was played but its result was not
    // saved, or it did not start. The message is replaced on each round, so the notes from the
    // start of the turn are shown once.
    if (outcome.error)
      message = (outcome.ran ? "Could not keep your place: " : "Could not start the topic: ") + *outcome.error;
    else
      message = outcome.verdict.message;
    message += said_text(topics[*chosen].topic.program, outcome.program_said);
    if (outcome.mistake_line) message += "\n" + *outcome.mistake_line;
  }
}

// Uses the effective user, the one whose rights apply to files this process makes. Gives an empty
// text when the account has no entry.
std::string login_name() {
  struct passwd* pw = ::getpwuid(::geteuid());
  return pw ? pw->pw_name : "";
}

int run_menu(const MenuOptions& o) {
  std::vector<std::string> folders = program_folders();
  std::vector<InstalledTopic> topics = installed_topics(folders);
  // Tested before the terminal is taken, so the reason appears as ordinary output. The folders
  // searched are joined for the message: "/a" and "/b" read "/a, /b".
  if (topics.empty()) {
    std::string where;
    for (const std::string& f : folders) where += (where.empty() ? "" : ", ") + f;
    return fail("no topic programs found (looked in " + where + "); set ALGEBRA_TUTOR_PROGRAMS to their folder");
  }
  std::string error;
  // Only the path is worked out here; the folder is opened, and made if missing, once the screen
  // has started.
  std::optional<std::string> data = data_folder(o.data, &error);
  if (!data) return fail(error);
  // The terminal first: nothing is made on the disk by a menu that cannot run.
  const bool trusted_keys = platform::use_character_type_from_environment() != "ANSI_X3.4-1968";
  // While the terminal changes hands (the menu's screen stopped, the topic not yet started, and
  // back), it is in the user's own modes, where Ctrl-C and Ctrl-\ are signals: they must not end
  // the menu then. On the menu's screens they are keys, and the topic sets its own.
  ::signal(SIGINT, SIG_IGN);
  ::signal(SIGQUIT, SIG_IGN);
  // Declared outside the try block, so it outlives an exception caught below and can still be
  // stopped afterwards.
  MenuScreen screen;
  if (!screen.start(&error)) return fail(error);
  std::optional<ClassFolder> c = ClassFolder::open(*data, true, &error);
  if (!c) {
    // The screen must be stopped before fail() prints, or the reason would be written onto the
    // menu's screen. The same order is kept at the end of a login-name turn.
    screen.stop();
    return fail("cannot use the data folder: " + error);
  }
  int status = 0;
  try {
    std::string notice;
    if (c->login_names()) {
      // Names are login names here: nobody can borrow another's progress by typing a name.
      const std::string name = login_name();
      std::optional<StudentFolder> student = open_student(*c, name, NameFrom::login, &error);
      // The lock is null only when there is no student, and the first branch below catches that
      // before `lock` is used. It is held until this block is left, so it covers the whole turn.
      std::unique_ptr<StudentLock> lock = student ? StudentLock::for_student(student->folder, c->teacher()) : nullptr;
      if (!student) {
        notice = error;
      } else if (lock->status() == StudentLock::Status::failed) {
        notice = "Cannot use your folder: " + lock->error() + "; ask your teacher";
      } else if (!lock->held()) {
        notice = "the tutor runs in another terminal of yours right now";
      } else if (!still_in_place(*c, *student)) {
        // Asked only once the lock is held. The teacher's remove and rename work under the same
        // lock, so from then on they cannot move the folder during the turn.
        notice = "your folder was moved meanwhile (by your teacher?); start the tutor again";
      } else {
        // The result is not needed: with a login name there is no prompt to go back to, so the
        // menu ends after one turn either way.
        student_turn(screen, *student, topics, &notice);
      }
      screen.stop();
      // A notice means that the turn did not begin, which gives status 1. In the loop for typed
      // names the notice is shown at the next prompt instead, and the status stays 0.
      if (!notice.empty()) status = fail(notice);
      return status;
    }
    // Student and lock belong to one round, so both are released before the next name is asked,
    // and a student who has finished can start at another terminal.
    for (;;) {
      std::optional<std::string> name = ask_student_name(notice, trusted_keys);
      if (!name) break;
      // Cleared once the prompt has shown it, so an old reason does not come back after a turn
      // that went well.
      notice.clear();
      std::optional<StudentFolder> student = open_student(*c, *name, NameFrom::typed, &error);
      if (!student) {
        notice = error + ".";
        continue;
      }
      std::unique_ptr<StudentLock> lock = StudentLock::for_student(student->folder, c->teacher());
      if (lock->status() == StudentLock::Status::failed) {
        notice = "Cannot use your folder: " + lock->error() + "; ask your teacher.";
        continue;
      }
      if (!lock->held()) {
        notice = student->name + " is using the tutor in another terminal right now.";
        continue;
      }
      if (!still_in_place(*c, *student)) {
        notice = "Your folder was moved meanwhile (by your teacher?); please type your name again.";
        continue;
      }
      // False ends the loop; after true the prompt returns, with the notice if the turn could not
      // begin.
      if (!student_turn(screen, *student, topics, &notice)) break;
    }
  } catch (const platform::ProgramExit&) {
    // The terminal was closed or the menu told to end: every place is already saved.
  }
  // Reached from the loop and from the exception alike, with the screen possibly stopped already,
  // which stop() allows for.
  screen.stop();
  return status;
}

}  // namespace

// Turns the arguments into options and runs the one command they name; the value returned is the
// exit status. Help and version need neither the data folder nor a terminal.
int menu_main(int argc, char** argv) {
  MenuOptions o = parse_menu_options(std::vector<std::string>(argv + 1, argv + argc));
  // A refused command line ends here with status 2 before any command has touched the disk;
  // failures of the commands themselves give 1.
  if (!o.error.empty()) {
    std::fprintf(stderr, "tutor: %s\n%s", o.error.c_str(), kUsage);
    return 2;
  }
  switch (o.command) {
    case MenuOptions::Command::help: return platform::print_text("tutor", kHelp);
    case MenuOptions::Command::version: return platform::print_text("tutor", std::string("tutor ") + TUTOR_VERSION + "\n");
    case MenuOptions::Command::report: return run_report(o);
    case MenuOptions::Command::init: return run_init(o);
    case MenuOptions::Command::remove: return run_remove(o);
    case MenuOptions::Command::rename: return run_rename(o);
    case MenuOptions::Command::menu: break;
  }
  return run_menu(o);
}
