// The cases of the golden screens: a program, a level, a set number, the clock, the adapter,
// what disk.id holds, and the keys. Keys are named; "R1" picks the right answer of problem 2 of
// the set on the screen, "W1" a wrong one, and "Disk1" (no key) puts disk #1 in. Every program
// plays the common cases of its kind; a topic adds its own in its tests/checks.cpp.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "shell/shell.h"

namespace golden {

using Keys = std::vector<std::string>;
Keys operator+(Keys a, const Keys& b);

struct Case {
  std::string name;     // the golden file is <name>.txt in the program's screens folder
  std::string program;  // as the registry names it
  int level;
  int set_number;
  std::time_t clock;
  bool monochrome;
  const char* disk_id;
  Keys keys;
  // When set, the clock is the first from `clock` on whose set has a third problem like this
  // (for worked solutions that only some problems get).
  bool (*third_problem)(const Problem&) = nullptr;
};

// Key scripts the programs share.
extern const Keys kAllRight;           // R0 R1 R2
extern const Keys kQuitAndDisk;        // quit asked for and taken back, then quit with disk #2 in
Keys one_wrong();                      // the offer of the worked solution, its pages, help over it
Keys graph_one_wrong();                // the same where the solution is drawn a step per Enter
// None right at once, two put right at the second try: "better now", and a page of the worked
// solution of the one left wrong.
Keys partly_corrected_set();

// The correct answer of a problem names a special kind of system.
bool dependent(const Problem& p);
bool inconsistent(const Problem& p);

// The screens every program of its kind has: the text-mode ones, or the graphing program's.
std::vector<Case> common_cases(const std::string& program);
std::vector<Case> graphics_common_cases(const std::string& program);
// The worked solutions of a dependent and an inconsistent system at level 3, played with `keys`.
std::vector<Case> special_system_cases(const std::string& program, const Keys& keys);

}  // namespace golden
