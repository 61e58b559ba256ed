/*
 * Holds the program-wide session state; topic() needs install_topic to run first.
 */
#include "shell/shell.h"

SessionState session;
ProblemSet problem_set;

namespace {
const TopicModule* g_topic = nullptr;
}

const TopicModule& topic() { return *g_topic; }
void install_topic(const TopicModule* module) { g_topic = module; }
