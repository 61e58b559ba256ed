#pragma once

#include "shell/shell.h"

// The round's places, rules and prompts of the graphing program.
void use_graphing_round_layout(TopicModule& module);
