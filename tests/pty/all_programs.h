// The nine programs as the pseudo-terminal tests start them, with what quitting at level 2,
// set 5 leaves behind.
#pragma once

#include <ostream>
#include <vector>

// Builds the list of topic programs for tests to loop over, leaving out a topic whose path macro
// the build did not define. PrintTo lets GoogleTest name a failing program instead of dumping the
// struct's bytes.
struct BuiltProgram {
  const char* name;
  const char* path;
  const char* quit_rec;  // at level 2, set 5
  const char* record;
};

inline void PrintTo(const BuiltProgram& p, std::ostream* out) { *out << p.name; }

inline std::vector<BuiltProgram> all_built_programs() {
  std::vector<BuiltProgram> programs;
// Adjacent string literals join at compile time, so chapter and section must be literals, not
// variables. "5" and "3" give the rec "2 5 5 3" and a record line beginning "topic 5.3".
#define TUTOR_PROGRAM(name, path, chapter, section) \
  programs.push_back({name, path, "2 5 " chapter " " section, "topic " chapter "." section ", 12 problems, level 2\n"})
#ifdef TOPIC41_PATH
  TUTOR_PROGRAM("topic41", TOPIC41_PATH, "4", "1");
#endif
#ifdef TOPIC44_PATH
  TUTOR_PROGRAM("topic44", TOPIC44_PATH, "4", "4");
#endif
#ifdef TOPIC51_PATH
  TUTOR_PROGRAM("topic51", TOPIC51_PATH, "5", "1");
#endif
#ifdef TOPIC52_PATH
  TUTOR_PROGRAM("topic52", TOPIC52_PATH, "5", "2");
#endif
#ifdef TOPIC53_PATH
  TUTOR_PROGRAM("topic53", TOPIC53_PATH, "5", "3");
#endif
#ifdef TOPIC54_PATH
  TUTOR_PROGRAM("topic54", TOPIC54_PATH, "5", "4");
#endif
#ifdef TOPIC61_PATH
  TUTOR_PROGRAM("topic61", TOPIC61_PATH, "6", "1");
#endif
#ifdef TOPIC62_PATH
  TUTOR_PROGRAM("topic62", TOPIC62_PATH, "6", "2");
#endif
#ifdef TOPIC63_PATH
  TUTOR_PROGRAM("topic63", TOPIC63_PATH, "6", "3");
#endif
#undef TUTOR_PROGRAM
  return programs;
}
