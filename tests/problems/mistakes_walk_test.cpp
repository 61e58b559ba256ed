// The mistake tables against the generators, over every seed at every level: the name the
// program gives the choice at each position (what it writes to "answers") is rebuilt, from the
// problem's numbers, into the text that mistake makes (each topic's tests/checks.cpp), and that
// must be the text at that position. A name attached to the wrong choice fails; so does a rule
// with no name, a name with no text, and a table row no problem ever uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "shell/answers.h"
#include "shell/arith.h"
#include "shell/mistakes.h"
#include "shell/shell.h"
#include "shell/student_name.h"
#include "tests/support/topic_checks.h"
#include "topics/mistake_tables.h"
#include "topics/programs.h"

namespace {

std::time_t walk_clock = 0;

// Over every seed (the odd clock remainders) at every level: the first few choices whose name
// does not rebuild into their text, and the table rows used.
struct Walk {
  std::vector<std::string> faults;
  std::set<std::pair<int, int>> rows_used;  // (level, variant)
};
Walk walk(MistakeRebuild rebuild, const TopicModule& module, int stride = 1) {
  Walk w;
  install_topic(&module);
  set_clock([] { return walk_clock; });
  for (int level = 1; level <= 3; ++level) {
    session.level = static_cast<int16_t>(level);
    for (int seed = 1; seed < 10000; seed += 2 * stride) {
      walk_clock = seed;
      module.generate_set();
      for (int i = 0; i < 3; ++i) {
        const Problem& p = problem_set.problems[i];
        w.rows_used.insert({level, module.mistake_variant ? module.mistake_variant(i) : 0});
        const RebuiltMistakes rebuilt = rebuild(i, level);
        for (int pos = 0; pos < module.choice_count && w.faults.size() < 5; ++pos) {
          const std::string key = mistake_of(i, pos), shown = joined_choice(p.choices[pos]);
          std::string fault;
          if (pos == p.correct_choice) {
            if (!key.empty()) fault = "the correct choice is named \"" + key + "\"";
          } else if (key.empty()) {
            fault = "no mistake named";
          } else if (!module.mistakes->find(key)) {
            fault = "\"" + key + "\" has no text";
          } else if (auto r = rebuilt.find(key); r == rebuilt.end() || !r->second.count(shown)) {
            fault = "\"" + key + "\" does not make \"" + shown + "\"" +
                    (r == rebuilt.end() ? " (no rebuild)" : " but \"" + *r->second.begin() + "\"");
          }
          if (!fault.empty())
            w.faults.push_back(format("level %d, seed %d, problem %d, position %d: ", level, seed, i + 1, pos) + fault);
        }
      }
    }
  }
  set_clock(nullptr);
  return w;
}

class MistakeTable : public ::testing::TestWithParam<TopicProgram> {
 protected:
  MistakeRebuild rebuild() const {
    const TopicChecks* checks = topic_checks(GetParam().name());
    return checks ? checks->rebuild_mistakes : nullptr;
  }
};

TEST_P(MistakeTable, NamesTheMistakeEveryWrongChoiceIsBuiltFrom) {
  const TopicModule& module = GetParam().module();
  ASSERT_NE(module.mistakes, nullptr);
  EXPECT_EQ(module.mistakes, topic_mistakes(GetParam().name())) << "the menu reads the table the program uses";
  ASSERT_NE(rebuild(), nullptr) << "its tests/checks.cpp rebuilds what its mistakes make";
  Walk w = walk(rebuild(), module);
  for (const std::string& f : w.faults) ADD_FAILURE() << f;
  std::set<std::pair<int, int>> rows;
  for (const MistakeRule& r : module.mistakes->rules) rows.insert({r.level, r.variant});
  EXPECT_EQ(w.rows_used, rows) << "every kind of problem has its row, and every row a kind of problem";
}

// The walk finds a name on the wrong choice: two names of a row swapped fail it.
TEST_P(MistakeTable, FailsWhenTwoNamesAreSwapped) {
  ASSERT_NE(rebuild(), nullptr);
  TopicModule swapped = GetParam().module();
  std::vector<MistakeRule> rules(swapped.mistakes->rules.begin(), swapped.mistakes->rules.end());
  auto row = std::find_if(rules.begin(), rules.end(), [](const MistakeRule& r) { return std::string(r.keys[0]) != r.keys[1]; });
  ASSERT_NE(row, rules.end());
  std::swap(row->keys[0], row->keys[1]);
  const TopicMistakes mutated{swapped.mistakes->program, swapped.mistakes->names, rules};
  swapped.mistakes = &mutated;
  EXPECT_FALSE(walk(rebuild(), swapped, 25).faults.empty());
}

INSTANTIATE_TEST_SUITE_P(Topics, MistakeTable, ::testing::ValuesIn(topic_programs()),
                         [](const auto& info) { return std::string(info.param.name()); });

// The tables themselves: every key once, every text short enough for the menu's line and one
// the programs' screen can show, every rule's keys known and as many as the wrong choices.
TEST(MistakeTables, AreWellFormed) {
  EXPECT_EQ(registered_mistakes().size(), topic_programs().size()) << "every topic names its mistakes";
  for (const TopicProgram& topic : topic_programs()) {
    const TopicMistakes* t = topic.module().mistakes;
    ASSERT_NE(t, nullptr) << topic.name();
    const int wrong = topic.module().choice_count - 1;
    SCOPED_TRACE(t->program);
    std::set<std::string> keys;
    for (const Mistake& m : t->names) {
      EXPECT_TRUE(keys.insert(m.key).second) << m.key << " twice";
      EXPECT_EQ(std::string(m.key).find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos) << m.key;
      const std::string text = m.text;
      size_t characters = 0;
      for (char c : text) characters += (c & 0xC0) != 0x80;
      EXPECT_LE(characters, kMistakeTextMax) << text;
      EXPECT_EQ(screen_text(text).find('?'), std::string::npos) << text;
    }
    std::set<std::string> used;
    for (const MistakeRule& r : t->rules) {
      for (int k = 0; k < 4; ++k) {
        if (k >= wrong) {
          EXPECT_EQ(r.keys[k], nullptr);
          continue;
        }
        ASSERT_NE(r.keys[k], nullptr) << "level " << r.level << " rule " << k + 1;
        EXPECT_TRUE(t->find(r.keys[k])) << r.keys[k];
        used.insert(r.keys[k]);
      }
    }
    EXPECT_EQ(used, keys) << "every name is used";
  }
}

}  // namespace
