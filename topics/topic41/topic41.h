// topic41: which ordered pair solves a linear equation in two variables, and the missing
// coordinate of a solution.
#pragma once

#include "shell/shell.h"

const TopicModule& topic41_module();
