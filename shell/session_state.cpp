#include "shell/shell.h"

SessionState session;
ProblemSet problem_set;

namespace {
const TopicModule* g_topic = nullptr;
}

const TopicModule& topic() { return *g_topic; }
void install_topic(const TopicModule* module) { g_topic = module; }

Place problem_line_place(const TopicModule& module, Place first, int n, int level) {
  const Place offset = module.problem_line_offset ? module.problem_line_offset(n, level) : Place{n, 0};
  return Place{first.row + offset.row, first.col + offset.col};
}
