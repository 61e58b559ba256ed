// topic54: 2 x 2 determinants and systems of two linear equations solved by Cramer's rule.
#pragma once

#include "shell/shell.h"

const TopicModule& topic54_module();
