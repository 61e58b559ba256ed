// The graphing program in a desktop window, as the real program: with no display it says so
// and ends before drawing anything; a display that goes away mid-session, and the signals that
// end a session, save the student's place as a hang-up does.
#include <gtest/gtest.h>
#include <fcntl.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "tests/graphics/virtual_display.h"

#ifdef TOPIC51_PATH

namespace {

using namespace graphics_test;

class WindowSession : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/window-session-XXXXXX";
    dir_ = mkdtemp(name);
    std::ofstream(dir_ / "disk.id") << "1\n";
    fs::create_directory(dir_ / "shots");
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  // topic51 in the folder, no terminal, with the environment changed as `env` says ("NAME=value"
  // sets, "NAME" removes); its standard error goes to a file.
  void start(const std::vector<std::string>& env) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) vars.push_back(*e);
    auto remove = [&](const std::string& name) {
      std::erase_if(vars, [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
    };
    for (const char* n : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ALGEBRA_TUTOR_GRAPHICS"}) remove(n);
    vars.push_back("ALGEBRA_TUTOR_GRAPHICS=window");
    vars.push_back("ALGEBRA_TUTOR_CLOCK=1234567");
    vars.push_back("SDL_AUDIODRIVER=dummy");
    vars.push_back("ALGEBRA_TUTOR_SCREENSHOTS=" + (dir_ / "shots").string());  // a picture at each key wait
    for (const std::string& e : env) {
      remove(e.substr(0, e.find('=')));
      if (e.find('=') != std::string::npos) vars.push_back(e);
    }
    std::vector<char*> envp, argv;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = TOPIC51_PATH, name = "Ann", level = "1", set = "1";
    for (std::string* a : {&program, &name, &level, &set}) argv.push_back(a->data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir_ / "stderr").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
  }

  // Its exit status, or -1 if it still runs after `seconds` (then it is killed).
  int wait_exit(int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }

  // Until the program waits for its first key (its first picture is written then).
  bool wait_for_first_key() {
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!fs::exists(dir_ / "shots" / "0001.png") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(20ms);
    return fs::exists(dir_ / "shots" / "0001.png");
  }

  std::string read(const char* name) {
    std::ifstream in(dir_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  pid_t pid_ = -1;
};

TEST_F(WindowSession, WithoutAUsableDisplayItSaysSoAndEndsBeforeDrawing) {
  struct Case {
    const char* what;
    std::vector<std::string> env;
    const char* says;
  } cases[] = {
      {"no display named", {}, "no desktop display is set"},
      {"a display nobody serves", {"DISPLAY=:65000"}, "no desktop display could be reached (DISPLAY=\":65000\""},
      {"SDL's invisible driver", {"DISPLAY=:65000", "SDL_VIDEODRIVER=offscreen"}, "invisible \"offscreen\" driver"},
      {"SDL's dummy driver", {"SDL_VIDEODRIVER=dummy"}, "invisible \"dummy\" driver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.env);
    EXPECT_EQ(wait_exit(20), 1);
    const std::string error = read("stderr");
    EXPECT_NE(error.find("topic51: cannot open a window: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir_ / "rec")) << "nothing may have happened";
    EXPECT_FALSE(fs::exists(dir_ / "shots" / "0001.png")) << "nothing may have been drawn";
  }
}

TEST_F(WindowSession, ATestMaySetTheInvisibleWindowItself) {
  start({"SDL_VIDEODRIVER=offscreen", "ALGEBRA_TUTOR_INVISIBLE_WINDOW=1"});
  ASSERT_TRUE(wait_for_first_key()) << read("stderr");
  kill(pid_, SIGTERM);
  EXPECT_EQ(wait_exit(20), 0);
  EXPECT_EQ(read("rec"), "1 1 5 1");
}

TEST_F(WindowSession, ADisplayThatGoesAwaySavesThePlaceAsAHangUpDoes) {
  VirtualDisplay display;
  ASSERT_TRUE(display.running()) << "Xvfb could not start a virtual display";
  start({"DISPLAY=" + display.name()});
  ASSERT_TRUE(wait_for_first_key()) << read("stderr");
  display.stop(SIGKILL);
  EXPECT_EQ(wait_exit(20), 0) << read("stderr");
  EXPECT_EQ(read("rec"), "1 1 5 1");
  EXPECT_EQ(read("record"), "topic 5.1, 0 problems, level 1\n");
  EXPECT_EQ(read("stderr").find("X connection"), std::string::npos) << read("stderr");
}

// Each signal that ends a session from outside, SIGINT too where it was ignored when the
// program started (a job started in the background of a shell script).
TEST_F(WindowSession, EndSignalsSaveThePlaceAndLeave) {
  VirtualDisplay display;
  ASSERT_TRUE(display.running()) << "Xvfb could not start a virtual display";
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    fs::remove(dir_ / "rec");
    fs::remove(dir_ / "record");
    for (const auto& shot : fs::directory_iterator(dir_ / "shots")) fs::remove(shot.path());
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &previous);  // inherited by the program
    start({"DISPLAY=" + display.name()});
    sigaction(SIGINT, &previous, nullptr);
    ASSERT_TRUE(wait_for_first_key()) << read("stderr");
    kill(pid_, sig);
    EXPECT_EQ(wait_exit(20), 0) << read("stderr");
    EXPECT_EQ(read("rec"), "1 1 5 1");
  }
}

}  // namespace

#endif
