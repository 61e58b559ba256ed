// topic44: the equation of a line in standard form, from its slope and y-intercept, its slope
// and a point, or two points.
#pragma once

#include "shell/shell.h"

const TopicModule& topic44_module();
