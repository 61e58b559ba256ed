// The walk over every problem every program can pose: every clock remainder that gives a
// different seed, at every level. Each program joins through its tests/checks.cpp: the sizes
// its texts must keep, and a judge that reads the problem and choice texts back and decides,
// with an exact solver of its own, which choices are right.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/shell.h"

struct Verdict {
  std::string error;        // a text that did not read back as the form it promises
  std::vector<bool> right;  // per choice position
  // Pairs of positions allowed to show the same text, where the program says so.
  std::set<std::pair<int, int>> may_repeat;
};
