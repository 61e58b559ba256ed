// Every topic program the build found, with its module: what the tests that play every program
// loop over (topics/CMakeLists.txt writes the list). In course order.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "shell/shell.h"

struct TopicProgram {
  const TopicIdentity* identity;
  const TopicModule& (*module)();
  bool graphics;  // draws on the graphics screen rather than the window library's
  const char* name() const { return identity->program; }
};

// Tests name a program by its name.
inline void PrintTo(const TopicProgram& p, std::ostream* out) { *out << p.name(); }

const std::vector<TopicProgram>& topic_programs();
// The programs of one kind: the text-mode ones, or those that draw on the graphics screen.
std::vector<TopicProgram> text_programs();
std::vector<TopicProgram> graphics_programs();
// The program of that name; throws std::out_of_range for one the build did not find.
const TopicProgram& topic_program(std::string_view name);

// The entries as the build wrote them, in folder order.
const std::vector<TopicProgram>& registered_programs();
