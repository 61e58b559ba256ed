// The walk over every problem every program can pose: every clock remainder that gives a
// different seed, at every level. Each program joins with one entry in the table of
// problem_walk_test.cpp: its module, the sizes its texts must keep, and a judge that reads the
// problem and choice texts back and decides, with an exact solver of its own, which choices are
// right.
#pragma once

#include <ostream>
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

struct WalkEntry {
  const char* name;
  const TopicModule& (*module)();
  size_t line_room;    // the longest problem line its buffers hold
  size_t choice_room;  // the longest choice text
  Verdict (*judge)(const Problem& problem, int level);
  // A graphics program draws its frames as bands of pixels inside the edge cells of a box, so
  // its texts may stand in every cell of one.
  bool frames_inside_cells = false;
};

inline void PrintTo(const WalkEntry& entry, std::ostream* out) { *out << entry.name; }
