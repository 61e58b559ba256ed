// The graphics driver: drawing operations over a software frame buffer of 640 x 350 pixels in
// the 16 PC colours (platform/frame_buffer.h), with an 8 x 14 code page 437 font, so the
// 80 x 25 character grid has cells of 8 x 14 pixels. It draws into memory only; a graphics
// presenter (platform/graphics_output.h) shows the frame buffer.
//
// Coordinates are pixels counted right and down from the top-left corner; rectangles include
// their corners. Everything drawn is clipped to the clip rectangle (the whole screen at start).
// Colours are 0..15; a colour outside that range uses its low four bits.
#pragma once

#include <cstdint>

#include "platform/frame_buffer.h"

struct GraphRect {
  int16_t x1, y1, x2, y2;
};

// Bytes gd_save_state writes.
inline constexpr int kGdStateBytes = 30;

// gd_query indexes.
inline constexpr int16_t kGdQueryWidth = 10;
inline constexpr int16_t kGdQueryHeight = 12;
inline constexpr int16_t kGdQueryPlanes = 18;        // colour planes: 4, or 1 on monochrome
inline constexpr int16_t kGdQueryBitsPerPlane = 20;  // always 1

// gd_display modes.
inline constexpr int16_t kGdDisplayText = 0;
inline constexpr int16_t kGdDisplayGraphics = 256;

// gd_text_align values. Horizontal: where the text stands relative to the current x.
inline constexpr int16_t kGdAlignLeft = 0, kGdAlignCentre = 1, kGdAlignRight = 2;
// Vertical: which part of the character box lies on the current y.
inline constexpr int16_t kGdAlignTop = 0, kGdAlignBottom = 1, kGdAlignMiddle = 2;

void gd_fill_colour(int16_t colour);   // fills, erases and the text background
void gd_pen_colour(int16_t colour);    // lines, outlines, points and text
void gd_end();                          // graphics ends; the frame buffer keeps its pixels
void gd_set_clip(const GraphRect& rect);
void gd_draw_char(int16_t ch);          // code page 437 code at the current position; x advances
// At most `max_length` characters of a NUL-terminated string; x advances past them when the
// text is left-aligned.
void gd_draw_text(const char* text, int16_t max_length);
void gd_erase_rect(const GraphRect& rect);
void gd_fill_rect(const GraphRect& rect, int16_t pattern);  // pattern 0: solid (the only one)
void gd_frame_rect(const GraphRect& rect);
int16_t gd_query(int16_t index);        // 0 for an unknown index
void gd_save_state(uint8_t* buffer);    // kGdStateBytes bytes: colours, position, clip, alignment
void gd_restore_state(const uint8_t* buffer);  // ignores a buffer gd_save_state did not write
int32_t gd_image_size(const GraphRect& rect);  // 0 for an empty rect
void gd_invert_rect(const GraphRect& rect);    // every colour c becomes 15 - c
void gd_line_to(int16_t x, int16_t y);
void gd_move_to(int16_t x, int16_t y);
void gd_read_image(const GraphRect& rect, uint8_t* buffer);  // gd_image_size(rect) bytes
void gd_write_image(const GraphRect& rect, const uint8_t* buffer);  // at rect's top-left corner
void gd_screen_rect(GraphRect& rect);
// The contents of rect move by dx, dy; what moves out of rect is lost, what is uncovered is
// painted in the fill colour.
void gd_scroll_rect(const GraphRect& rect, int16_t dx, int16_t dy);
void gd_display(int16_t mode);
void gd_set_pixel(int16_t x, int16_t y);
void gd_set_rect(GraphRect& rect, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void gd_text_align(int16_t horizontal, int16_t vertical);

// Not part of the drawing operations: the frame buffer the driver draws into (for presenters
// and tests), and a fresh start in another screen size (the program uses the default 640 x 350;
// tests try other sizes). Resetting also resets colours, position, clip and alignment.
platform::FrameBuffer& gd_frame_buffer();
// Tells presenters that show characters that what the pen colour has drawn inside `area` (an
// arrowhead, say) reads as code page 437 character `ch`, in the cell of pixel (x, y). Draws
// nothing.
void gd_note_symbol(const GraphRect& area, int16_t x, int16_t y, int16_t ch);
void gd_reset(int width = 640, int height = 350, bool monochrome = false);
