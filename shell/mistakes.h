// The mistakes behind the wrong choices. Every wrong choice a topic offers is built by one rule
// from the problem's numbers, each rule modelling one typical mistake; a topic's table names
// them, so that an answer can say which mistake the student made. Plain constant data: the
// programs, the menu and the report read the same tables.
#pragma once

#include <array>
#include <span>
#include <string_view>

// One mistake: a short stable key for the files and a text for people (at most
// kMistakeTextMax characters, so that the menu's line about it fits its window).
struct Mistake {
  const char* key;
  const char* text;
};
inline constexpr size_t kMistakeTextMax = 44;

// The mistakes of the wrong choices of one kind of problem: the choice k places after the
// correct one (cyclically, k = 1 .. choices - 1) models keys[k - 1]. A level may pose several
// kinds (`variant`, which the topic reads from the problem: a system's kind, the sign of a
// right side); a level with one kind has variant 0.
struct MistakeRule {
  int level;
  int variant;
  std::array<const char*, 4> keys;
};

struct TopicMistakes {
  const char* program;  // "topic53"
  std::span<const Mistake> names;
  std::span<const MistakeRule> rules;

  // The rule of a level and variant, or nothing.
  constexpr const MistakeRule* rule(int level, int variant) const {
    for (const MistakeRule& r : rules)
      if (r.level == level && r.variant == variant) return &r;
    return nullptr;
  }
  // The mistake of the choice k places after the correct one; "" for the correct one itself
  // or a rule the table does not know.
  constexpr const char* key(int level, int variant, int k) const {
    const MistakeRule* r = rule(level, variant);
    if (!r || k < 1 || k > static_cast<int>(r->keys.size()) || !r->keys[k - 1]) return "";
    return r->keys[k - 1];
  }
  constexpr const Mistake* find(std::string_view key) const {
    for (const Mistake& m : names)
      if (key == m.key) return &m;
    return nullptr;
  }
};
