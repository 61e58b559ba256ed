#include "platform/sixel/sixel_encoder.h"

#include <sixel.h>

#include <vector>

namespace platform {

namespace {

int append(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
  return 0;
}

}  // namespace

// The frame buffer's colour numbers go to libsixel as they are, with the 16 PC colours as the
// palette: no quantising, so every pixel keeps its exact colour. Scaling picks the nearest pixel.
std::string encode_sixel(const FrameBuffer& fb, const PixelRect& region, int out_width, int out_height) {
  int w = region.x2 - region.x1 + 1, h = region.y2 - region.y1 + 1;
  if (w <= 0 || h <= 0 || out_width <= 0 || out_height <= 0) return {};
  std::vector<unsigned char> indexes(static_cast<size_t>(out_width) * out_height, 0);
  for (int y = 0; y < out_height; ++y) {
    int py = region.y1 + y * h / out_height;
    for (int x = 0; x < out_width; ++x) {
      int px = region.x1 + x * w / out_width;
      indexes[static_cast<size_t>(y) * out_width + x] = fb.bounds().contains(px, py) ? fb.at(px, py) & 15 : 0;
    }
  }
  unsigned char palette[16 * 3];
  for (int i = 0; i < 16; ++i) {
    palette[i * 3] = kPcPalette[i].r;
    palette[i * 3 + 1] = kPcPalette[i].g;
    palette[i * 3 + 2] = kPcPalette[i].b;
  }
  std::string sixel;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_SUCCEEDED(sixel_output_new(&output, append, &sixel, nullptr)) &&
      SIXEL_SUCCEEDED(sixel_dither_new(&dither, 16, nullptr))) {
    sixel_output_set_8bit_availability(output, 0);  // 7-bit introducers: safe through any link
    sixel_output_set_palette_type(output, SIXEL_PALETTETYPE_RGB);
    sixel_dither_set_palette(dither, palette);
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    if (SIXEL_FAILED(sixel_encode(indexes.data(), out_width, out_height, 8, dither, output))) sixel.clear();
  }
  if (dither) sixel_dither_unref(dither);
  if (output) sixel_output_unref(output);
  return sixel;
}

}  // namespace platform
