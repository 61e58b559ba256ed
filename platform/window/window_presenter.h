// The graphics screen in a desktop window (SDL2): the frame buffer scaled into a resizable
// window at the 4:3 shape of the PC's screen, keys as PC key codes. Closing the window, SIGTERM,
// SIGINT or a hangup end the session from outside, as closing a terminal does.
#pragma once

#include <memory>
#include <string>

#include "platform/frame_buffer.h"
#include "platform/graphics_output.h"

namespace platform {

std::unique_ptr<GraphicsOutput> start_window_presenter(FrameBuffer& frame_buffer, std::string* error);

// The KeyCode of an SDL key press that is not a typed character (those come as text), or 0.
int window_key_code(int sdl_keycode, unsigned modifiers);

// The largest 4:3 rectangle centred in a window of that size: x, y, width, height.
struct ShownArea {
  int x, y, w, h;
};
ShownArea shown_area(int window_w, int window_h);

}  // namespace platform
