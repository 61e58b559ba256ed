// topic53: systems of two linear equations in two variables, solved by substitution.
#pragma once

#include "shell/shell.h"

const TopicModule& topic53_module();
