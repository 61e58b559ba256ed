/*
 * Sorts a copy of the build's entries on first use and serves lookups from that one static list.
 */
#include "topics/registry.h"

#include <algorithm>

const std::vector<const TopicIdentity*>& topic_registry() {
  static const std::vector<const TopicIdentity*> in_course_order = [] {
    std::vector<const TopicIdentity*> topics = registered_identities();
    // Being stable, the sort leaves entries with equal chapter and section in folder order.
    std::stable_sort(topics.begin(), topics.end(), [](const TopicIdentity* a, const TopicIdentity* b) {
      return a->chapter != b->chapter ? a->chapter < b->chapter : a->section < b->section;
    });
    return topics;
  }();
  return in_course_order;
}

const TopicIdentity* find_registered_topic(std::string_view program) {
  for (const TopicIdentity* t : topic_registry())
    if (program == t->program) return t;
  return nullptr;
}

std::string bare_title(const TopicIdentity& topic) {
  std::string title = topic.title;
  const size_t first = title.find_first_not_of(' ');
  // A title of blanks alone ends here, since there is no first character to cut from.
  if (first == std::string::npos) return "";
  return title.substr(first, title.find_last_not_of(' ') - first + 1);
}
