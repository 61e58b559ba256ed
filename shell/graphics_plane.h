// Drawing on the coordinate plane of the graphing program's solution window, in that window's
// colours: a line through its intercepts, and a point marked with its coordinates.
#pragma once

#include "graphics/graphics.h"

void draw_plane_line(const GraphRect& window, int x_intercept, int y_intercept);
// The point (u, v): segments to both axes, and its coordinates beside the axes, clear of the
// segments.
void mark_plane_point(int u, int v);
