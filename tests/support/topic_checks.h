// What the tests that play every program need to know of one beyond its module: the judge of
// its problems and the room of its texts (the problem walk), and the golden screens of its own
// (every program also plays the common ones of its kind). A topic writes them in its
// tests/checks.cpp; topics/CMakeLists.txt lists every topic's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/golden/golden_cases.h"
#include "tests/problems/problem_walk.h"

struct TopicChecks {
  size_t line_room;    // the longest problem line its buffers hold
  size_t choice_room;  // the longest choice text
  Verdict (*judge)(const Problem& problem, int level);
  // A graphics program draws its frames as bands of pixels inside the edge cells of a box, so
  // its texts may stand in every cell of one.
  bool frames_inside_cells = false;
  std::vector<golden::Case> golden_cases{};
};

// The checks of a program; nullptr where its folder has no tests/checks.cpp.
const TopicChecks* topic_checks(std::string_view program);
// The folder of a program's golden screens: tests/screens in its topic folder.
std::string golden_folder(std::string_view program);
