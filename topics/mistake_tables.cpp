/*
 * Searches the registered tables by program name; the view that mistake_text returns may be the
 * caller's own key.
 */
#include "topics/mistake_tables.h"

const TopicMistakes* topic_mistakes(std::string_view program) {
  for (const TopicMistakes* t : registered_mistakes())
    if (program == t->program) return t;
  return nullptr;
}

std::string_view mistake_text(std::string_view program, std::string_view key) {
  const TopicMistakes* t = topic_mistakes(program);
  const Mistake* m = t ? t->find(key) : nullptr;
  return m ? std::string_view(m->text) : key;
}
