/*
 * Wraps another presenter and forwards every call to it, saving a numbered PNG before each key
 * read. The wrapper owns the inner presenter but only refers to the frame buffer, which must
 * outlive it.
 */
#include "platform/png/screenshots.h"

#include <cstdio>

#include "platform/png/png_file.h"

namespace platform {

namespace {

class ScreenshotOutput : public GraphicsOutput {
 public:
  ScreenshotOutput(std::unique_ptr<GraphicsOutput> inner, FrameBuffer& fb, std::string folder)
      : inner_(std::move(inner)), fb_(fb), folder_(std::move(folder)) {}

  void present() override { inner_->present(); }

  int read_key() override {
    char name[32];
    // The number advances even if the write then fails, leaving a gap in the sequence. Four digits
    // is a minimum width: picture 10000 becomes 10000.png.
    std::snprintf(name, sizeof name, "/%04d.png", ++count_);
    std::string error;
    // A picture that cannot be written must not stop the lesson; say so once.
    if (!write_png(fb_, folder_ + name, &error) && !warned_) {
      warned_ = true;
      std::fprintf(stderr, "ALGEBRA_TUTOR_SCREENSHOTS: %s\n", error.c_str());
    }
    return inner_->read_key();
  }

  void beep() override { inner_->beep(); }
  void restore() override { inner_->restore(); }
  const char* name() const override { return inner_->name(); }

 private:
  std::unique_ptr<GraphicsOutput> inner_;
  FrameBuffer& fb_;
  std::string folder_;
  int count_ = 0;
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<GraphicsOutput> with_screenshots(std::unique_ptr<GraphicsOutput> inner, FrameBuffer& fb,
                                                 std::string folder) {
  return std::make_unique<ScreenshotOutput>(std::move(inner), fb, std::move(folder));
}

}  // namespace platform
