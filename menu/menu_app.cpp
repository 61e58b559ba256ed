#include "menu/menu_app.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "menu/catalogue.h"
#include "menu/report.h"
#include "menu/screens.h"
#include "menu/student_files.h"
#include "menu/topic_run.h"
#include "platform/program_exit.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/screen.h"
#include "shell/text_screen.h"
#include "textwin/textwin.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: tutor [--data DIR]\n"
    "       tutor report [NAME] [--csv] [--data DIR]\n"
    "       tutor serve [OPTIONS]\n"
    "       (try 'tutor --help')\n";

constexpr const char* kHelp =
    "usage: tutor [--data DIR]\n"
    "       tutor report [NAME] [--csv] [--data DIR]\n"
    "       tutor serve [OPTIONS]   (the same menu in a browser: tutor serve --help)\n"
    "\n"
    "The class menu of the algebra tutor. It asks the student's name, lists the\n"
    "topics with the student's place in each, starts the chosen topic's program and,\n"
    "when it ends, keeps the level and problem set reached, so the next start goes\n"
    "on from there. Needs a terminal of at least 80 x 25.\n"
    "\n"
    "  --data DIR   the class's data folder (each student's files are in\n"
    "               DIR/students/NAME/); default ALGEBRA_TUTOR_DATA, else\n"
    "               $XDG_DATA_HOME/algebra-tutor or ~/.local/share/algebra-tutor\n"
    "  report       for the teacher: every student against every topic (state, level\n"
    "               reached, problems done, last session); with NAME, that student's\n"
    "               sessions; --csv gives CSV instead of the table\n"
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
    "Exit status: 0 when done, 1 when the terminal or the data folder cannot be used,\n"
    "2 for a refused command line.\n";

struct Options {
  bool help = false, version = false, report = false, csv = false;
  std::string data;
  std::string student;  // report NAME
  std::string error;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data" && i + 1 < argc && argv[i + 1][0] != '\0') {
      o.data = argv[++i];
    } else if (a.rfind("--data=", 0) == 0 && a.size() > 7) {
      o.data = a.substr(7);
    } else if (a == "--csv" && o.report) {
      o.csv = true;
    } else if (a == "report" && !o.report) {
      o.report = true;
    } else if (o.report && o.student.empty() && a[0] != '-') {
      o.student = a;
    } else {
      o.error = a == "--data" ? "--data needs a folder" : "unexpected argument \"" + a + "\"";
      return o;
    }
  }
  return o;
}

bool utf8_output() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

int run_report(const Options& o) {
  const std::string data = data_folder(o.data);
  std::error_code ec;
  if (!fs::is_directory(students_folder(data), ec)) {
    std::fprintf(stderr, "tutor: no students in %s (the folder %s does not exist)\n", data.c_str(),
                 students_folder(data).c_str());
    return 1;
  }
  if (o.student.empty()) {
    std::vector<StudentRecord> students = read_class(data);
    std::fputs((o.csv ? class_csv(students) : class_table(students, utf8_output())).c_str(), stdout);
    return 0;
  }
  if (auto why = name_problem(o.student)) {
    std::fprintf(stderr, "tutor: %s\n", why->c_str());
    return 2;
  }
  const std::string folder = (fs::path(students_folder(data)) / o.student).string();
  if (!fs::is_directory(folder, ec)) {
    std::fprintf(stderr, "tutor: no student \"%s\" in %s\n", o.student.c_str(), data.c_str());
    return 1;
  }
  StudentRecord s{o.student, read_state(folder)};
  std::fputs((o.csv ? student_history_csv(s) : student_history(s, utf8_output())).c_str(), stdout);
  return 0;
}

// The terminal, taken for the menu's screens and given back while a topic runs.
class MenuScreen {
 public:
  bool start(std::string* error) {
    // A program killed in the middle of its session leaves the terminal as it had it (raw, no
    // echo); the screen starts from the user's own modes, which it gives back at the end.
    if (!modes_saved_) modes_saved_ = ::tcgetattr(STDIN_FILENO, &user_modes_) == 0;
    restore_user_modes();
    textwin_reset();
    backend_ = platform::start_terminal_backend(error);
    if (!backend_) return false;
    platform::install_backend(backend_.get());
    screen_init(0);
    use_adapter_palette();
    // The menu's status lines are the shell's, on the window library's screen.
    install_shell_screen(&text_screen());
    return true;
  }
  void stop() {
    if (!backend_) return;
    win_close_all();
    backend_->restore();
    backend_.reset();
  }
  ~MenuScreen() {
    stop();
    restore_user_modes();
  }

 private:
  void restore_user_modes() {
    if (modes_saved_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &user_modes_);
  }
  std::unique_ptr<platform::Backend> backend_;
  termios user_modes_{};
  bool modes_saved_ = false;
};

// One student's turn: topics chosen and played until the student is done. False when the menu
// must stop (the terminal was closed or the menu told to end).
bool student_turn(MenuScreen& screen, const std::string& name, const std::string& folder,
                  const std::vector<InstalledTopic>& topics) {
  StudentState state = read_state(folder);
  std::string message = settle_pending_run(name, folder, state).value_or("");
  size_t highlighted = 0;
  for (;;) {
    std::optional<size_t> chosen = choose_topic(name, topics, state, message, highlighted);
    if (!chosen) return true;
    screen.stop();
    PlayOutcome outcome = play_topic(topics[*chosen], name, folder, state);
    if (outcome.stop_requested) return false;
    std::string error;
    if (!screen.start(&error)) {
      std::fprintf(stderr, "tutor: %s\n", error.c_str());
      return false;
    }
    message = outcome.error ? "Could not keep your place: " + *outcome.error : outcome.verdict.message;
  }
}

int run_menu(const Options& o) {
  std::vector<std::string> folders = program_folders();
  std::vector<InstalledTopic> topics = installed_topics(folders);
  if (topics.empty()) {
    std::string where;
    for (const std::string& f : folders) where += (where.empty() ? "" : ", ") + f;
    std::fprintf(stderr, "tutor: no topic programs found (looked in %s); set ALGEBRA_TUTOR_PROGRAMS to their folder\n",
                 where.c_str());
    return 1;
  }
  const std::string data = data_folder(o.data);
  std::error_code ec;
  fs::create_directories(students_folder(data), ec);
  if (ec) {
    std::fprintf(stderr, "tutor: cannot use the data folder %s: %s\n", students_folder(data).c_str(),
                 ec.message().c_str());
    return 1;
  }
  MenuScreen screen;
  std::string error;
  if (!screen.start(&error)) {
    std::fprintf(stderr, "tutor: %s\n", error.c_str());
    return 1;
  }
  try {
    std::string notice;
    for (;;) {
      std::optional<std::string> name = ask_student_name(notice);
      if (!name) break;
      notice.clear();
      const std::string folder = (fs::path(students_folder(data)) / *name).string();
      if (auto e = prepare_student_folder(folder)) {
        notice = "Cannot use your folder: " + *e;
        continue;
      }
      StudentLock lock(folder);
      if (!lock.held()) {
        notice = *name + " is using the tutor in another terminal right now.";
        continue;
      }
      if (!student_turn(screen, *name, folder, topics)) break;
    }
  } catch (const platform::ProgramExit&) {
    // The terminal was closed or the menu told to end: every place is already saved.
  }
  screen.stop();
  return 0;
}

}  // namespace

int menu_main(int argc, char** argv) {
  Options o = parse(argc, argv);
  if (!o.error.empty()) {
    std::fprintf(stderr, "tutor: %s\n%s", o.error.c_str(), kUsage);
    return 2;
  }
  if (o.help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (o.version) {
    std::printf("tutor %s\n", TUTOR_VERSION);
    return 0;
  }
  return o.report ? run_report(o) : run_menu(o);
}
