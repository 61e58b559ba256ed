// topic62: quadratic equations solved by factoring and the Zero Product Property.
#pragma once

#include "shell/shell.h"

const TopicModule& topic62_module();
