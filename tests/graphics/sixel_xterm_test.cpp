// The sixel presenter end to end: the graphics demo in an xterm that draws sixel graphics
// (xterm -ti vt340) on a virtual X display; what xterm shows must be the frame buffer, pixel
// for pixel, as the demo's own screenshot (ALGEBRA_TUTOR_SCREENSHOTS) has it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/png/png_file.h"
#include "tests/graphics/virtual_display.h"

#ifdef GRAPHICS_DEMO_PATH

namespace {

using namespace graphics_test;

// Sixel colours are given in whole percent, so a channel may come back one or two off.
bool same_colour(platform::Rgb a, platform::Rgb b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// Where in the screenshot the picture lies, if it does: sampled every few pixels.
bool find_picture(const platform::RgbImage& shot, const platform::RgbImage& picture, int* at_x, int* at_y) {
  for (int dy = 0; dy <= 16; ++dy) {
    for (int dx = 0; dx <= 16; ++dx) {
      if (dx + picture.width > shot.width || dy + picture.height > shot.height) continue;
      bool same = true;
      for (int y = 0; y < picture.height && same; y += 3) {
        for (int x = 0; x < picture.width && same; x += 3) same = same_colour(shot.at(dx + x, dy + y), picture.at(x, y));
      }
      if (same) {
        *at_x = dx;
        *at_y = dy;
        return true;
      }
    }
  }
  return false;
}

TEST(SixelInXterm, AnXtermWithSixelsShowsTheFrameBufferPixelForPixel) {
  if (run({"xterm", "-version"}) != 0) GTEST_SKIP() << "xterm is not installed";
  VirtualDisplay display;
  if (!display.running()) GTEST_SKIP() << "Xvfb could not start a virtual display (is the xvfb package installed?)";
  char name[] = "/tmp/gfx-xterm-XXXXXX";
  fs::path dir = mkdtemp(name);
  pid_t xterm = spawn({"xterm", "-display", display.name(), "-ti", "vt340", "-geometry", "110x32+0+0", "-e", "env",
                       "-u", "ALGEBRA_TUTOR_GRAPHICS", "ALGEBRA_TUTOR_SCREENSHOTS=" + dir.string(), GRAPHICS_DEMO_PATH});
  ASSERT_GT(xterm, 0);
  fs::path picture_file = dir / "0001.png", shot_file = dir / "shot.png";
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!fs::exists(picture_file) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(fs::exists(picture_file)) << "the demo never waited for a key";
  std::this_thread::sleep_for(200ms);  // the file is complete once the demo waits; read it whole
  platform::RgbImage picture, shot;
  std::string error;
  ASSERT_TRUE(platform::read_png(picture_file.string(), &picture, &error)) << error;
  bool found = false;
  int x = 0, y = 0;
  while (!found && std::chrono::steady_clock::now() < deadline) {
    ASSERT_EQ(run({"import", "-display", display.name(), "-window", "root", shot_file.string()}), 0);
    ASSERT_TRUE(platform::read_png(shot_file.string(), &shot, &error)) << error;
    found = find_picture(shot, picture, &x, &y);
    if (!found) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(found) << "xterm did not show the frame buffer's pixels (the screenshot is " << shot_file << ")";
  if (found) {
    int wrong = 0;
    for (int py = 0; py < picture.height; ++py) {
      for (int px = 0; px < picture.width; ++px) wrong += !same_colour(shot.at(x + px, y + py), picture.at(px, py));
    }
    EXPECT_EQ(wrong, 0);
    fs::remove_all(dir);
  }
  kill(xterm, SIGTERM);  // xterm hangs up on the demo, which ends
  waitpid(xterm, nullptr, 0);
}

}  // namespace

#endif
