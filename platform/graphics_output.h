// How the graphics screen reaches the student: a presenter shows the frame buffer the graphics
// driver draws into, reads keys and sounds the bell. Three show a real screen (sixel pictures in
// a terminal that has them, character cells in any other terminal, a desktop window); a headless
// one serves tests. Which one runs is chosen once at start-up (start_graphics_output).
#pragma once

#include <memory>
#include <string>

#include "platform/frame_buffer.h"

namespace platform {

class GraphicsOutput {
 public:
  virtual ~GraphicsOutput() = default;
  // Shows what changed in the frame buffer since the last call (its damage region). Called
  // before every key wait and wherever the picture must be seen.
  virtual void present() = 0;
  // Blocks until a key arrives (no busy-wait); presents first. Returns a KeyCode
  // (platform/keycodes.h) or kKeyHangup (platform/backend.h) once the session was ended from
  // outside; from then on it keeps returning kKeyHangup.
  virtual int read_key() = 0;
  virtual void beep() = 0;
  // Gives the terminal or the desktop back. Safe to call more than once.
  virtual void restore() = 0;
  // The presenter's name as ALGEBRA_TUTOR_GRAPHICS spells it ("sixel", "cells", "window",
  // "headless").
  virtual const char* name() const = 0;
};

// Starts the presenter for `frame_buffer`, which must outlive it: the one
// ALGEBRA_TUTOR_GRAPHICS names (sixel, cells or window), else sixel when the terminal answers
// that it has sixel graphics, cells in any other terminal, a window when there is no terminal
// but a display. With ALGEBRA_TUTOR_SCREENSHOTS=DIR every key wait first writes the frame buffer
// into DIR as a PNG file, numbered 0001.png on. Returns null, with the reason in `error`, when no
// presenter can start.
std::unique_ptr<GraphicsOutput> start_graphics_output(FrameBuffer& frame_buffer, std::string* error);

}  // namespace platform
