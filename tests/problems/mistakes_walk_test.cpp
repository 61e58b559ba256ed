// The mistake tables against the generators, over every seed at every level: the name the
// program gives the choice at each position (what it writes to "answers") is rebuilt here, from
// the problem's numbers, into the text that mistake makes, and that must be the text at that
// position. A name attached to the wrong choice fails; so does a rule with no name, a name with
// no text, and a table row no problem ever uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/answers.h"
#include "shell/arith.h"
#include "shell/mistakes.h"
#include "shell/shell.h"
#include "shell/student_name.h"
#include "topics/mistake_tables.h"
#include "topics/topic41/ordered_pairs.h"
#include "topics/topic41/topic41.h"
#include "topics/topic44/line_problems.h"
#include "topics/topic44/topic44.h"
#include "topics/topic51/graphing_problems.h"
#include "topics/topic51/topic51.h"
#include "topics/topic52/topic52.h"
#include "topics/topic53/systems.h"
#include "topics/topic53/topic53.h"
#include "topics/topic54/cramer_problems.h"
#include "topics/topic54/topic54.h"
#include "topics/topic61/root_problems.h"
#include "topics/topic61/topic61.h"
#include "topics/topic62/factoring_problems.h"
#include "topics/topic62/topic62.h"
#include "topics/topic63/square_problems.h"
#include "topics/topic63/topic63.h"

namespace {

// A choice's texts, each without the blanks around it, blank ones left out, joined by "|".
std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) {
    size_t first = t.find_first_not_of(' '), last = t.find_last_not_of(' ');
    if (first == std::string::npos) continue;
    out += (out.empty() ? "" : "|") + t.substr(first, last - first + 1);
  }
  return out;
}

// What each mistake of problem i makes of it: its key, and the texts (joined) it may show.
using Rebuilt = std::map<std::string, std::set<std::string>>;
using Rebuild = Rebuilt (*)(int i, int level);

std::string sign(int v) { return v < 0 ? "-" : "+"; }
std::string num(int v) { return std::to_string(v); }
std::string frac(int n, int d) { return format_fraction(n, d); }

Rebuilt rebuild_topic41(int i, int level) {
  const topic41::PairProblem& p = topic41::pair_problems[i];
  auto pair = [&](int sx, int sy) { return "(" + frac(sx * p.xn, p.xd) + "," + frac(sy * p.yn, p.yd) + ")"; };
  if (level < 3) return {{"first-sign", {pair(-1, 1)}}, {"second-sign", {pair(1, -1)}}, {"both-signs", {pair(-1, -1)}}};
  // The missing coordinate over its own denominator; the other term is added, not taken away.
  const bool first = p.kind == topic41::kFirstAsked;
  const int asked = first ? p.xn : p.yn, other = first ? p.yn : p.xn, den = first ? p.xd : p.yd;
  return {{"answer-sign", {frac(-asked, den)}},
          {"term-sign-kept", {frac(asked + 2 * other, den)}},
          {"term-sign-kept-answer-sign", {frac(-asked - 2 * other, den)}}};
}

Rebuilt rebuild_topic44(int i, int level) {
  const auto& q = topic44::line_problems[i].params;
  auto A = [](int x, int y, int c) { return num(x) + "x + " + num(y) + "y = " + num(c); };
  auto B = [](int x, int y, int c) { return num(x) + "x " + sign(y) + " " + num(std::abs(y)) + "y = " + num(c); };
  if (level == 1) {
    const int a = q[0], b = q[1], c = q[2];
    return {{"coefficients-swapped", {B(b, -a, b * c)}},
            {"x-term-sign-kept", {A(a, b, b * c)}},
            {"swapped-and-x-term-sign", {B(b, a, b * c)}}};
  }
  if (level == 2) {
    const int a = q[0], b = q[1], c = q[2], d = q[3];
    return {{"coefficients-swapped", {B(b, -a, b * d - a * c)}},
            {"point-x-sign", {A(-a, b, b * d + a * c)}},
            {"swapped-and-point-x-sign", {B(b, a, b * d + a * c)}}};
  }
  const int x1 = q[0], y1 = q[1], x2 = q[2], y2 = q[3], c = y1 * x2 - x1 * y2;
  return {{"x-coefficient-sign", {B(y2 - y1, x2 - x1, c)}},
          {"y-coefficient-sign", {B(y1 - y2, x1 - x2, c)}},
          {"both-coefficient-signs", {B(y2 - y1, x1 - x2, c)}}};
}

Rebuilt rebuild_topic51(int i, int) {
  const GraphProblem& g = graph_problems[i];
  const int X = g.base_x, Y = g.base_y;
  auto pt = [](int x, int y) { return "(" + num(x) + "," + num(y) + ")"; };
  // The solution of a system with one, and the points the special systems offer.
  const int sx = g.graph_type >= 4 ? 2 * X : X, sy = g.graph_type >= 4 ? 2 * Y : Y;
  const std::set<std::string> points =
      g.graph_type >= 4 ? std::set<std::string>{pt(2 * X, 2 * Y), pt(2 * X, -2 * Y)} : std::set<std::string>{pt(-X, Y), pt(-X, -Y)};
  return {{"x-sign", {pt(-sx, sy)}},
          {"y-sign", {pt(sx, -sy)}},
          {"both-signs", {pt(-sx, -sy)}},
          {"dependent-for-unique", {"dependent"}},
          {"inconsistent-for-unique", {"inconsistent"}},
          {"point-for-dependent", points},
          {"inconsistent-for-dependent", {"inconsistent"}},
          {"point-for-inconsistent", points},
          {"dependent-for-inconsistent", {"dependent"}}};
}

// topic52 and topic53: the wrong values come from S = a1·b2 + a2·b1, worked out here again.
Rebuilt rebuild_systems(int i, int) {
  const SystemProblem& s = systems[i];
  const int a1 = s.coefficients[0][0], b1 = s.coefficients[0][1], c1 = s.coefficients[0][2];
  const int a2 = s.coefficients[1][0], b2 = s.coefficients[1][1], c2 = s.coefficients[1][2];
  const int S = a1 * b2 + a2 * b1, Sx = c1 * b2 + c2 * b1, Sy = a1 * c2 + a2 * c1;
  const int Dx = c1 * b2 - c2 * b1, Dy = a1 * c2 - a2 * c1;
  const char* L = pair_letters(s.pair_index);
  auto values = [&](int x, int y) { return joined({format_value(L[0], x, S), format_value(L[1], y, S)}); };
  const std::set<std::string> any_values = {values(Sx, Dy), values(-Dx, Sy), values(Sx, -Dy), values(Dx, Sy)};
  const std::string dependent = joined({" dependent", " system "}), inconsistent = joined({" inconsistent", " system "});
  return {{"plus-for-minus-x", {values(Sx, Dy)}},
          {"plus-for-minus-y-x-sign", {values(-Dx, Sy)}},
          {"plus-for-minus-x-y-sign", {values(Sx, -Dy)}},
          {"plus-for-minus-y", {values(Dx, Sy)}},
          {"dependent-for-unique", {dependent}},
          {"inconsistent-for-unique", {inconsistent}},
          {"values-for-dependent", any_values},
          {"inconsistent-for-dependent", {inconsistent}},
          {"values-for-inconsistent", any_values},
          {"dependent-for-inconsistent", {dependent}}};
}

Rebuilt rebuild_topic54(int i, int level) {
  using namespace topic54;
  const CramerProblem& s = cramer_problems[i];
  const int A1 = s.coefficients[a1], B1 = s.coefficients[b1], C1 = s.coefficients[c1];
  const int A2 = s.coefficients[a2], B2 = s.coefficients[b2], C2 = s.coefficients[c2];
  if (level == 1)
    return {{"plus-for-minus-negated", {num(-(A1 * B2 + B1 * A2))}},
            {"plus-for-minus", {num(A1 * B2 + B1 * A2)}},
            {"products-reversed", {num(B1 * A2 - A1 * B2)}}};
  const char* L = pair_letters(s.pair_index);
  const int D = A1 * B2 - B1 * A2, Dx = C1 * B2 - B1 * C2, Dy = A1 * C2 - C1 * A2;
  const int S = A1 * B2 + B1 * A2, Sx = C1 * B2 + B1 * C2, Sy = A1 * C2 + C1 * A2;
  auto over = [&](int x, int y, int d) { return format_answer_pair(L, x, d, y, d); };
  // A system with one solution may have S = 0; the special ones (whose wrong values it makes) never.
  const std::set<std::string> plus_values =
      S != 0 ? std::set<std::string>{over(Sx, Sy, S), over(-Sx, Sy, S)} : std::set<std::string>{};
  Rebuilt rebuilt;
  if (D != 0)  // the special systems have none
    rebuilt = {{"values-swapped", {over(Dy, Dx, D)}}, {"x-sign", {over(-Dx, Dy, D)}}, {"swapped-and-x-sign", {over(-Dy, Dx, D)}}};
  rebuilt.merge(Rebuilt{
          {"dependent-for-unique", {kDependentAnswer}},
          {"inconsistent-for-unique", {kInconsistentAnswer}},
          {"values-for-dependent", plus_values},
          {"inconsistent-for-dependent", {kInconsistentAnswer}},
          {"values-for-inconsistent", plus_values},
          {"dependent-for-inconsistent", {kDependentAnswer}}});
  return rebuilt;
}

// Code page 437: ± √ and the line of a fraction bar.
const std::string kPm = "\xF1", kRoot = "\xFB", kBar = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";

Rebuilt rebuild_topic61(int i, int level) {
  const topic61::RootProblem& p = topic61::root_problems[i];
  const std::string L(1, p.letter);
  const int b = p.b, c = p.c, k = p.k, r = std::abs(k);
  const std::string none = "no solution";
  if (level == 1) {
    // x = b·√r with a sign (" " for +), the bar over a radical.
    auto root = [&](const std::string& s) {
      return (r == 1 ? "" : "_|") + L + " = " + s + num(b) + (r == 1 ? "" : kRoot + num(r));
    };
    if (k > 0)
      return {{"one-root-only", {root(" "), root("-")}}, {"no-solution-for-positive", {none}}};
    return {{"root-of-negative-single", {root(" "), root("-")}}, {"root-of-negative", {root(kPm)}}};
  }
  // The roots -c ± b·√r, the shift written with its sign or a blank; and the wrong shift +c.
  const std::string right = (c > 0 ? "-" : " ") + num(std::abs(c)), wrong = (c < 0 ? "-" : " ") + num(std::abs(c));
  auto shifted = [&](const std::string& shift, const std::string& op) {
    if (level == 2) return "_|" + L + " = " + shift + " " + op + " " + num(b) + kRoot + num(r);
    std::string top = shift + " " + op + " " + num(b) + kRoot + num(r);
    return "_|" + top.substr(top.find_first_not_of(' ')) + "|" + L + " = " + kBar + "|" + num(p.a);
  };
  auto pair = [&](int r1, int r2) { return L + " = " + num(r1) + ", " + L + " = " + num(r2); };
  if (level == 2 && r == 1) {
    const std::string one = L + " = " + num(b - c);
    if (k > 0) return {{"one-root-only", {one}}, {"constant-sign-kept", {pair(b + c, -b + c)}}, {"no-solution-for-positive", {none}}};
    return {{"root-of-negative-single", {one}},
            {"root-of-negative-constant-sign", {pair(b + c, -b + c)}},
            {"root-of-negative", {pair(b - c, -b - c)}}};
  }
  if (k > 0)
    return {{"one-root-only", {shifted(right, "+")}},
            {"constant-sign-kept", {shifted(wrong, kPm)}},
            {"no-solution-for-positive", {none}}};
  return {{"root-of-negative-single", {shifted(right, "+")}},
          {"root-of-negative-constant-sign", {shifted(wrong, kPm)}},
          {"root-of-negative", {shifted(right, kPm)}}};
}

Rebuilt rebuild_topic62(int i, int level) {
  const topic62::FactoringProblem& f = topic62::factoring_problems[i];
  auto roots = [&](int n1, int d1, int n2, int d2) {
    return joined({topic62::format_root(f.letter, n1, d1), topic62::format_root(f.letter, n2, d2)});
  };
  if (level == 1) {
    const int g = gcd(f.a, std::abs(f.b));
    return {{"factor-set-to-one", {roots(1, g, -f.b, f.a)}},
            {"root-sign-kept", {roots(0, 1, f.b, f.a)}},
            {"factor-set-to-one-and-root-sign", {roots(1, g, f.b, f.a)}}};
  }
  // (m·L + p)(n·L + q) = 0; at level 2 m = n = 1, p = r, q = s.
  const int m = level == 2 ? 1 : f.m, p = level == 2 ? f.r : f.p, n = level == 2 ? 1 : f.n, q = level == 2 ? f.s : f.q;
  return {{"second-sign-kept", {roots(-p, m, q, n)}},
          {"first-sign-kept", {roots(p, m, -q, n)}},
          {"both-signs-kept", {roots(p, m, q, n)}}};
}

Rebuilt rebuild_topic63(int i, int level) {
  const topic63::SquareProblem& s = topic63::square_problems[i];
  const int A = s.a, B = s.b, C = s.c;
  const std::string L(1, s.letter);
  if (level == 1) {
    auto square = [&](int sign_of, int h, int k) { return "(" + L + " " + sign(sign_of) + " " + num(h) + ")\xFD = " + num(k); };
    return {{"whole-coefficient", {square(B, std::abs(B), B * B)}},
            {"half-sign", {square(-B, std::abs(B) / 2, B * B / 4)}},
            {"whole-coefficient-and-sign", {square(-B, std::abs(B), B * B)}}};
  }
  auto square = [&](int hn, int hd, int kn, int kd) { return topic63::format_completed_square(s.letter, hn, hd, kn, kd); };
  return {{"whole-coefficient", {square(B, A, B * B - A * C, A * A)}},
          {"constant-sign-kept", {square(B, 2 * A, B * B + 4 * A * C, 4 * A * A)}},
          {"whole-coefficient-and-constant-sign", {square(B, A, B * B + A * C, A * A)}}};
}

struct Topic {
  const char* name;
  const TopicModule& (*module)();
  Rebuild rebuild;
};

const Topic kTopics[] = {
    {"topic41", topic41_module, rebuild_topic41}, {"topic44", topic44_module, rebuild_topic44},
    {"topic51", topic51_module, rebuild_topic51}, {"topic52", topic52_module, rebuild_systems},
    {"topic53", topic53_module, rebuild_systems}, {"topic54", topic54_module, rebuild_topic54},
    {"topic61", topic61_module, rebuild_topic61}, {"topic62", topic62_module, rebuild_topic62},
    {"topic63", topic63_module, rebuild_topic63},
};

std::time_t walk_clock = 0;

// Over every seed (the odd clock remainders) at every level: the first few choices whose name
// does not rebuild into their text, and the table rows used.
struct Walk {
  std::vector<std::string> faults;
  std::set<std::pair<int, int>> rows_used;  // (level, variant)
};
Walk walk(const Topic& t, const TopicModule& module, int stride = 1) {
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
        const Rebuilt rebuilt = t.rebuild(i, level);
        for (int pos = 0; pos < module.choice_count && w.faults.size() < 5; ++pos) {
          const std::string key = mistake_of(i, pos), shown = joined(p.choices[pos]);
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

class MistakeTable : public ::testing::TestWithParam<Topic> {};

TEST_P(MistakeTable, NamesTheMistakeEveryWrongChoiceIsBuiltFrom) {
  const Topic& t = GetParam();
  const TopicModule& module = t.module();
  ASSERT_NE(module.mistakes, nullptr);
  EXPECT_EQ(module.mistakes, topic_mistakes(t.name)) << "the menu reads the table the program uses";
  Walk w = walk(t, module);
  for (const std::string& f : w.faults) ADD_FAILURE() << f;
  std::set<std::pair<int, int>> rows;
  for (const MistakeRule& r : module.mistakes->rules) rows.insert({r.level, r.variant});
  EXPECT_EQ(w.rows_used, rows) << "every kind of problem has its row, and every row a kind of problem";
}

// The walk finds a name on the wrong choice: two names of a row swapped fail it.
TEST_P(MistakeTable, FailsWhenTwoNamesAreSwapped) {
  const Topic& t = GetParam();
  TopicModule swapped = t.module();
  std::vector<MistakeRule> rules(swapped.mistakes->rules.begin(), swapped.mistakes->rules.end());
  auto row = std::find_if(rules.begin(), rules.end(), [](const MistakeRule& r) { return std::string(r.keys[0]) != r.keys[1]; });
  ASSERT_NE(row, rules.end());
  std::swap(row->keys[0], row->keys[1]);
  const TopicMistakes mutated{swapped.mistakes->program, swapped.mistakes->names, rules};
  swapped.mistakes = &mutated;
  EXPECT_FALSE(walk(t, swapped, 25).faults.empty());
}

INSTANTIATE_TEST_SUITE_P(Topics, MistakeTable, ::testing::ValuesIn(kTopics),
                         [](const auto& info) { return std::string(info.param.name); });

// The tables themselves: every key once, every text short enough for the menu's line and one
// the programs' screen can show, every rule's keys known and as many as the wrong choices.
TEST(MistakeTables, AreWellFormed) {
  EXPECT_EQ(all_topic_mistakes().size(), std::size(kTopics));
  for (const Topic& topic : kTopics) {
    const TopicMistakes* t = topic.module().mistakes;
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
