// What the walk of the mistake tables asks of each topic (its tests/checks.cpp): for problem i
// of the set just generated, the text each mistake's rule makes of it, rebuilt from the
// problem's numbers independently of the generator, so that the name the program gives a
// choice can be checked against the choice at that position.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// A mistake's key, and the texts (a choice's texts joined) its rule may make: more than one where
// one mistake stands behind several choices (a point offered for dependent equations).
using RebuiltMistakes = std::map<std::string, std::set<std::string>>;
using MistakeRebuild = RebuiltMistakes (*)(int i, int level);

// A choice's texts, each without the blanks around it, blank ones left out, joined by "|".
inline std::string joined_choice(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) {
    size_t first = t.find_first_not_of(' '), last = t.find_last_not_of(' ');
    if (first == std::string::npos) continue;
    out += (out.empty() ? "" : "|") + t.substr(first, last - first + 1);
  }
  return out;
}
