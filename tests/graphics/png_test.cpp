/*
 * Draws in the one frame buffer that the graphics driver keeps, passes it through the PNG writer,
 * the screenshot wrapper or the headless output, and checks the files, error texts and grid text
 * that come back. Because that buffer is shared, each test calls gd_reset before it uses it.
 */
#include "platform/png/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "graphics/driver.h"
#include "platform/headless/headless_graphics.h"
#include "platform/keycodes.h"
#include "platform/png/screenshots.h"
#include "tools/graphics_shapes.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the final name over the six X's, so this must be a writable array.
    char name[] = "/tmp/gfx-png-XXXXXX";
    path = mkdtemp(name);
  }
  ~TempDir() { fs::remove_all(path); }
};

void expect_png_is_frame_buffer(const std::string& file, const platform::FrameBuffer& fb) {
  platform::RgbImage image;
  std::string error;
  // An ASSERT leaves only this helper, so an unread or wrongly sized image never reaches the pixel
  // loop, but the calling test goes on.
  ASSERT_TRUE(platform::read_png(file, &image, &error)) << error;
  ASSERT_EQ(image.width, fb.width());
  ASSERT_EQ(image.height, fb.height());
  for (int y = 0; y < fb.height(); ++y) {
    for (int x = 0; x < fb.width(); ++x) {
      ASSERT_EQ(image.at(x, y), platform::kPcPalette[fb.at(x, y)]) << file << " at " << x << "," << y;
    }
  }
}

TEST(Screenshots, EveryKeyWaitWritesTheNextNumberedPicture) {
  TempDir dir;
  gd_reset();
  platform::FrameBuffer& fb = gd_frame_buffer();
  auto headless = std::make_unique<platform::HeadlessGraphics>(fb);
  // Taken before the move below gives the object away; valid only while output lives.
  platform::HeadlessGraphics* keys = headless.get();
  keys->push_keys({key::kEnter, key::kEsc});
  auto output = platform::with_screenshots(std::move(headless), fb, dir.path.string());

  graphics_shapes::draw_window(0, 0, 80, 24, " FIRST ", 7, 0, 1);
  EXPECT_EQ(output->read_key(), key::kEnter);
  // A copy, since fb is a reference: the line drawn next would otherwise show up in what 0001.png
  // is compared with.
  platform::FrameBuffer first = fb;
  graphics_shapes::draw_line(0, 0, 639, 349, 14);
  EXPECT_EQ(output->read_key(), key::kEsc);
  EXPECT_EQ(keys->presents(), 2);

  expect_png_is_frame_buffer((dir.path / "0001.png").string(), first);
  expect_png_is_frame_buffer((dir.path / "0002.png").string(), fb);
  EXPECT_FALSE(fs::exists(dir.path / "0003.png"));
}

TEST(Screenshots, AFileThatCannotBeWrittenIsAnError) {
  gd_reset();
  std::string error;
  EXPECT_FALSE(platform::write_png(gd_frame_buffer(), "/nonexistent-folder/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

TEST(Screenshots, TheFolderIsCheckedAtStart) {
  setenv("ALGEBRA_TUTOR_SCREENSHOTS", "/nonexistent-folder", 1);
  std::string error;
  gd_reset();
  EXPECT_EQ(platform::start_graphics_output(gd_frame_buffer(), &error), nullptr);
  EXPECT_NE(error.find("/nonexistent-folder"), std::string::npos);
  // Cleared so that the next error can come only from the output's name.
  unsetenv("ALGEBRA_TUTOR_SCREENSHOTS");
  setenv("ALGEBRA_TUTOR_GRAPHICS", "teletype", 1);
  EXPECT_EQ(platform::start_graphics_output(gd_frame_buffer(), &error), nullptr);
  EXPECT_EQ(error, "ALGEBRA_TUTOR_GRAPHICS must be sixel, cells or window, not \"teletype\"");
  unsetenv("ALGEBRA_TUTOR_GRAPHICS");
}

TEST(HeadlessGraphics, ShowsTheTextOfTheGridAndFailsLoudlyWhenTheScriptEnds) {
  gd_reset();
  platform::HeadlessGraphics out(gd_frame_buffer());
  GraphRect w = graphics_shapes::draw_window(0, 0, 80, 24, " T ", 7, 0, 1);
  graphics_shapes::draw_text(w, 3, 4, "3x - y = 7", 1, 15);
  out.push_keys({key::kDown});
  EXPECT_EQ(out.read_key(), key::kDown);
  EXPECT_EQ(out.row_text(5).substr(4, 10), "3x - y = 7");
  // Background 1 in the high four bits, foreground 15 in the low four: 1 * 16 + 15 = 0x1F.
  EXPECT_EQ(out.text_attr(5, 4), 0x1F);
  EXPECT_EQ(out.presented_regions().front(), gd_frame_buffer().bounds());
  // The one pushed key is used up, so a second read throws instead of waiting forever.
  EXPECT_THROW(out.read_key(), platform::KeyScriptExhausted);
}

}  // namespace
