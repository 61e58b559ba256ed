// The desktop window presenter on a virtual X display (Xvfb) the test starts itself.
#include "platform/window/sdl_library.h"
#include "platform/window/window_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/driver.h"
#include "platform/backend.h"
#include "platform/keycodes.h"
#include "platform/png/png_file.h"
#include "tests/graphics/virtual_display.h"

namespace {

using namespace graphics_test;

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
  EXPECT_EQ(platform::window_key_code(SDLK_KP_8, 0), key::kUp);  // the keypad without Num Lock
  EXPECT_EQ(platform::window_key_code(SDLK_KP_8, KMOD_NUM), 0);  // with it, the digit comes as text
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

  // Keys: typed characters by their text, other keys by their key code; Ctrl-C ends it.
  SDL_Event typed;
  typed = SDL_Event{};
  typed.type = SDL_TEXTINPUT;
  std::strcpy(typed.text.text, "\xC2\xB1");  // ± is 0xF1 in code page 437
  platform::sdl().PushEvent(&typed);
  SDL_Event pressed;
  pressed = SDL_Event{};
  pressed.type = SDL_KEYDOWN;
  pressed.key.keysym.sym = SDLK_F10;
  platform::sdl().PushEvent(&pressed);
  EXPECT_EQ(window->read_key(), 0xF1);
  EXPECT_EQ(window->read_key(), key::kF10);
  // Ctrl-C typed in the window ends the session from outside, as SIGINT does.
  SDL_Event interrupt;
  interrupt = SDL_Event{};
  interrupt.type = SDL_KEYDOWN;
  interrupt.key.keysym.sym = SDLK_c;
  interrupt.key.keysym.mod = KMOD_LCTRL;
  platform::sdl().PushEvent(&interrupt);
  EXPECT_EQ(window->read_key(), platform::kKeyHangup);
  EXPECT_EQ(window->read_key(), platform::kKeyHangup);
  window->restore();
}

}  // namespace
