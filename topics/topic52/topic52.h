// topic52: systems of two linear equations in two variables, solved by addition (elimination).
#pragma once

#include "shell/shell.h"

const TopicModule& topic52_module();
