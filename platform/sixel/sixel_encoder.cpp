#include "platform/sixel/sixel_encoder.h"

#include <chafa.h>

#include <vector>

namespace platform {

std::string encode_sixel(const FrameBuffer& fb, const PixelRect& region, int out_width, int out_height) {
  int w = region.x2 - region.x1 + 1, h = region.y2 - region.y1 + 1;
  if (w <= 0 || h <= 0 || out_width <= 0 || out_height <= 0) return {};
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      int px = region.x1 + x, py = region.y1 + y;
      Rgb c = fb.bounds().contains(px, py) ? kPcPalette[fb.at(px, py) & 15] : Rgb{0, 0, 0};
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = 255;
    }
  }
  // One "cell" the size of the whole picture: the canvas is then exactly out_width x out_height.
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_cell_geometry(config, out_width, out_height);
  chafa_canvas_config_set_geometry(config, 1, 1);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), w, h, w * 4);
  ChafaTermDb* db = chafa_term_db_get_default();
  ChafaTermInfo* info = chafa_term_db_get_fallback_info(db);
  GString* printed = chafa_canvas_print(canvas, info);
  std::string sixel(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return sixel;
}

}  // namespace platform
