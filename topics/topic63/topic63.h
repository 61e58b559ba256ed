// topic63: completing the square of a quadratic equation.
#pragma once

#include "shell/shell.h"

const TopicModule& topic63_module();
