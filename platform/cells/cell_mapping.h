// How the graphics screen looks on a character-cell terminal: every cell of the 80 x 25 grid
// becomes one character in PC colours. Text the driver drew shows as its characters (the same
// code page 437 glyphs as the text programs); a frame line as a box-drawing character; a split
// between two colours (a highlight's edge) as a block character; any other drawing (the plane's
// axes, grid points, lines, arrowheads) as braille dots in the drawing's colour. Attributes carry
// 16 background colours: bit 7 is a bright background here, never blinking.
#pragma once

#include <array>

#include "platform/backend.h"
#include "platform/frame_buffer.h"
#include "platform/terminal/terminal_screen.h"

namespace platform {

using CellPicture = std::array<ShownGlyph, kScreenRows * kScreenCols>;

CellPicture map_to_cells(const FrameBuffer& fb);

}  // namespace platform
