// topic61: quadratic equations solved by extracting square roots, with radical answers.
#pragma once

#include "shell/shell.h"

const TopicModule& topic61_module();
