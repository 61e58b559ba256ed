/*
 * Puts the build's programs into course order once and answers every later query by walking that
 * list. The kind filters return copies, while topic_program returns a reference into the static
 * list.
 */
#include "topics/programs.h"

#include <stdexcept>
#include <string>

#include "topics/registry.h"

const std::vector<TopicProgram>& topic_programs() {
  // The registry's order.
  static const std::vector<TopicProgram> in_course_order = [] {
    std::vector<TopicProgram> programs;
    // The outer loop sets the order; a program whose identity pointer is not in the registry is
    // dropped.
    for (const TopicIdentity* identity : topic_registry())
      for (const TopicProgram& p : registered_programs())
        if (p.identity == identity) programs.push_back(p);
    return programs;
  }();
  return in_course_order;
}

namespace {

std::vector<TopicProgram> of_kind(bool graphics) {
  std::vector<TopicProgram> programs;
  for (const TopicProgram& p : topic_programs())
    if (p.graphics == graphics) programs.push_back(p);
  return programs;
}

}  // namespace

std::vector<TopicProgram> text_programs() { return of_kind(false); }
std::vector<TopicProgram> graphics_programs() { return of_kind(true); }

const TopicProgram& topic_program(std::string_view name) {
  for (const TopicProgram& p : topic_programs())
    if (name == p.name()) return p;
  throw std::out_of_range("no topic program " + std::string(name));
}
