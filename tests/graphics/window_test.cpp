// The desktop window presenter on a virtual X display (Xvfb) the test starts itself.
#include "platform/window/window_presenter.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "graphics/driver.h"
#include "platform/keycodes.h"
#include "platform/png/png_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

pid_t spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int run(const std::vector<std::string>& argv) {
  pid_t pid = spawn(argv);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An X server of our own on the first free display number; stopped at the end.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    for (int n = 87; n < 120 && pid_ < 0; ++n) {
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      pid_t pid = spawn({"Xvfb", ":" + std::to_string(n), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
      if (pid < 0) return;
      auto deadline = std::chrono::steady_clock::now() + 15s;
      while (!fs::exists(socket) && std::chrono::steady_clock::now() < deadline) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up (display taken meanwhile)
        std::this_thread::sleep_for(20ms);
      }
      if (fs::exists(socket)) {
        pid_ = pid;
        name_ = ":" + std::to_string(n);
      } else {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
  }
  ~VirtualDisplay() {
    if (pid_ < 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool running() const { return pid_ >= 0; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

TEST(WindowKeys, KeysThatAreNotTypedCharactersGiveTheirPcCodes) {
  const std::pair<int, int> cases[] = {{SDLK_RETURN, key::kEnter}, {SDLK_KP_ENTER, key::kEnter},
                                       {SDLK_ESCAPE, key::kEsc},   {SDLK_F1, key::kF1},
                                       {SDLK_F10, key::kF10},      {SDLK_UP, key::kUp},
                                       {SDLK_DOWN, key::kDown},    {SDLK_PAGEUP, key::kPgUp},
                                       {SDLK_PAGEDOWN, key::kPgDn}, {SDLK_HOME, key::kHome},
                                       {SDLK_END, key::kEnd},      {SDLK_BACKSPACE, key::kBackspace},
                                       {SDLK_a, 0}};  // a typed character comes as text
  for (auto [sdl, code] : cases) EXPECT_EQ(platform::window_key_code(sdl, 0), code) << sdl;
  EXPECT_EQ(platform::window_key_code(SDLK_c, KMOD_LCTRL), 3);
}

TEST(WindowKeys, ThePictureKeepsTheScreensShapeInAnyWindow) {
  EXPECT_EQ(platform::shown_area(800, 600).w, 800);
  platform::ShownArea wide = platform::shown_area(1000, 600);
  EXPECT_EQ(wide.w, 800);
  EXPECT_EQ(wide.x, 100);
  platform::ShownArea tall = platform::shown_area(640, 1000);
  EXPECT_EQ(tall.h, 480);
  EXPECT_EQ(tall.y, 260);
}

// Sixteen blocks of the sixteen colours; compared at the blocks' centres, where scaling cannot
// blur them.
void draw_colour_blocks(platform::FrameBuffer& fb) {
  for (int y = 0; y < fb.height(); ++y) {
    for (int x = 0; x < fb.width(); ++x) fb.set(x, y, static_cast<uint8_t>((x / 160) + 4 * (y * 4 / fb.height())));
  }
}

TEST(WindowPresenter, TheWindowShowsTheFrameBufferScaledToFourByThree) {
  VirtualDisplay display;
  if (!display.running()) GTEST_SKIP() << "Xvfb could not start a virtual display (is the xvfb package installed?)";
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  gd_reset();
  platform::FrameBuffer& fb = gd_frame_buffer();
  std::string error;
  auto window = platform::start_window_presenter(fb, &error);
  ASSERT_NE(window, nullptr) << error;
  draw_colour_blocks(fb);
  window->present();
  window->beep();  // no sound device: a flash, and the picture again

  // The X server shows what it was given once it has answered a request after it.
  fs::path shot = fs::temp_directory_path() / ("window-" + std::to_string(getpid()) + ".png");
  platform::RgbImage image;
  bool matched = false;
  auto deadline = std::chrono::steady_clock::now() + 20s;
  platform::ShownArea area{};
  while (!matched && std::chrono::steady_clock::now() < deadline) {
    ASSERT_EQ(run({"import", "-display", display.name(), "-window", "root", shot.string()}), 0);
    ASSERT_TRUE(platform::read_png(shot.string(), &image, &error)) << error;
    // Where the window is: the picture's bounding box (the desktop around it is black, and so
    // is only the first block, at the top-left).
    int x1 = image.width, y1 = image.height, x2 = -1, y2 = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.at(x, y) == platform::Rgb{0, 0, 0}) continue;
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
      }
    }
    if (x2 < 0) continue;
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    area = {x1, y1, w, h};
    matched = true;
    for (int by = 0; by < 4 && matched; ++by) {
      for (int bx = 0; bx < 4 && matched; ++bx) {
        if (bx == 0 && by == 0) continue;
        int px = area.x + (bx * 2 + 1) * area.w / 8, py = area.y + (by * 2 + 1) * area.h / 8;
        matched = image.at(px, py) == platform::kPcPalette[bx + 4 * by];
      }
    }
    if (!matched) std::this_thread::sleep_for(100ms);
  }
  fs::remove(shot);
  EXPECT_TRUE(matched) << "the window did not show the sixteen colours";
  EXPECT_EQ(area.w * 3, area.h * 4) << area.w << " x " << area.h;
  window->restore();
}

}  // namespace
