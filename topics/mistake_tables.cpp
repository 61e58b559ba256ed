#include "topics/mistake_tables.h"

#include "topics/topic41/mistakes.h"
#include "topics/topic44/mistakes.h"
#include "topics/topic51/mistakes.h"
#include "topics/topic52/mistakes.h"
#include "topics/topic53/mistakes.h"
#include "topics/topic54/mistakes.h"
#include "topics/topic61/mistakes.h"
#include "topics/topic62/mistakes.h"
#include "topics/topic63/mistakes.h"

namespace {

constexpr const TopicMistakes* kTables[] = {
    &topic41::kMistakes, &topic44::kMistakes, &topic51::kMistakes, &topic52::kMistakes, &topic53::kMistakes,
    &topic54::kMistakes, &topic61::kMistakes, &topic62::kMistakes, &topic63::kMistakes,
};

}  // namespace

std::span<const TopicMistakes* const> all_topic_mistakes() { return kTables; }

const TopicMistakes* topic_mistakes(std::string_view program) {
  for (const TopicMistakes* t : kTables)
    if (program == t->program) return t;
  return nullptr;
}

std::string_view mistake_text(std::string_view program, std::string_view key) {
  const TopicMistakes* t = topic_mistakes(program);
  const Mistake* m = t ? t->find(key) : nullptr;
  return m ? std::string_view(m->text) : key;
}
