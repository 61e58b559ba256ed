/*
 * Works out from a problem's printed text alone which of its choices are right, for three topics
 * built on linear equations in two letters. Each judge first parses the problem lines strictly,
 * then parses each choice and tests it with exact rational arithmetic, adding one flag to the
 * verdict per choice in the order given. Text that does not fit the expected form puts a message
 * in the verdict's error, mostly with an immediate return, so the flags may then be fewer than the
 * choices. The parsers share a position that moves through the string as pieces are taken, and one
 * equation reader serves all three judges.
 */
#include "tests/problems/line_checks.h"

#include <cctype>

#include "tests/problems/system_checks.h"

namespace checks {

namespace {

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }

// "(p,q)" of two reduced fractions.
std::optional<std::pair<Rational, Rational>> read_pair(const std::string& text) {
  // The shortest pair is five characters, as in "(1,2)". In "(1/2,3)" the comma is at 4 and the
  // size is 7, so the pieces are three characters from 1 and one character from 5.
  const size_t comma = text.find(',');
  if (text.size() < 5 || text.front() != '(' || text.back() != ')' || comma == std::string::npos) return std::nullopt;
  auto p = read_fraction(text.substr(1, comma - 1));
  auto q = read_fraction(text.substr(comma + 1, text.size() - comma - 2));
  if (!p || !q) return std::nullopt;
  return std::pair{*p, *q};
}

// Exact fractions, so equality needs no tolerance: 2x - 3y = 6 at (3/2,-1) gives 3 + 3 = 6.
bool solves(const LinearEquation& e, const Rational& x, const Rational& y) {
  return Rational(e.a) * x + Rational(e.b) * y == Rational(e.c);
}

std::optional<LinearEquation> read_line(const Problem& problem, size_t line, std::string* error) {
  if (problem.lines.size() <= line) {
    *error = "a problem line is missing";
    return std::nullopt;
  }
  return read_linear(problem.lines[line], error);
}

}  // namespace

// A coefficient before a letter: a number, or with `bare_units` none ("x") or a lone '-'.
std::optional<int> take_coefficient(const std::string& t, size_t& pos, bool bare_units, bool sign_allowed) {
  // For "x" the position stays put, and for "-x" it moves past the sign only; either way it ends
  // on the letter, which the caller reads next.
  if (bare_units) {
    if (pos < t.size() && is_letter(t[pos])) return 1;
    if (sign_allowed && pos + 1 < t.size() && t[pos] == '-' && is_letter(t[pos + 1])) return ++pos, -1;
  }
  // A second coefficient has its sign standing apart, so "2x + -3y" is refused here.
  if (!sign_allowed && pos < t.size() && t[pos] == '-') return std::nullopt;
  auto value = take_integer(t, pos, true);
  // Where bare units are in use, a written 1 is refused: "1x" must be "x".
  if (value && bare_units && std::abs(*value) == 1) return std::nullopt;
  return value;
}

// Accepts exactly one layout. "2x - 3y = 6" gives a = 2, b = -3, c = 6 with letters x and y; the
// sign between the terms goes into b. On failure the error quotes the whole text.
std::optional<LinearEquation> read_linear(const std::string& t, std::string* error, bool bare_units) {
  auto fail = [&](const char* why) {
    *error = "equation \"" + t + "\": " + why;
    return std::nullopt;
  };
  LinearEquation e;
  size_t pos = 0;
  auto a = take_coefficient(t, pos, bare_units, true);
  if (!a || *a == 0) return fail("no first coefficient");
  if (pos >= t.size() || !is_letter(t[pos])) return fail("no first letter");
  e.a = *a;
  e.first = t[pos++];
  // The position is at most the string's length here, which compare allows; a remainder that is
  // too short simply compares unequal.
  if (t.compare(pos, 3, " + ") != 0 && t.compare(pos, 3, " - ") != 0) return fail("no sign standing apart");
  const int sign = t[pos + 1] == '-' ? -1 : 1;
  pos += 3;
  auto b = take_coefficient(t, pos, bare_units, false);
  // The magnitude must be at least 1, so with the check on a above, neither coefficient of a
  // returned equation is zero.
  if (!b || *b < 1) return fail("no second magnitude");
  if (pos >= t.size() || !is_letter(t[pos]) || t[pos] == e.first) return fail("no second letter");
  e.b = sign * *b;
  e.second = t[pos++];
  if (t.compare(pos, 3, " = ") != 0) return fail("no \" = \"");
  pos += 3;
  auto c = take_integer(t, pos, true);
  if (!c || pos != t.size()) return fail("no constant at the end");
  e.c = *c;
  // Success wipes any earlier message, so a caller that rejects the equation afterwards must set
  // its own.
  error->clear();
  return e;
}

// Levels 1 and 2: a choice is right when the pair solves the equation (a zero right side would
// let the pair with both signs flipped solve it too). Level 3: when the missing coordinate, with
// the given one, solves it.
Verdict judge_topic41(const Problem& problem, int level) {
  Verdict v;
  auto e = read_line(problem, 0, &v.error);
  if (!e) return v;
  // The two letters must stand side by side and in this order: "xy" passes, "yx" does not.
  if (e->first == 0 || std::string("xyzuvwstr").find(std::string{e->first, e->second}) == std::string::npos) {
    v.error = "letters that are not two neighbours of \"xyzuvwstr\"";
    return v;
  }
  // With equal magnitudes a second pair made from the same numbers would also fit: x + y = 5 holds
  // for (2,3) and (3,2).
  if (level == 1 && (std::abs(e->a) == std::abs(e->b) || std::abs(e->c) > 99)) {
    v.error = "a level-1 equation outside its bounds";
    return v;
  }
  if (level < 3) {
    if (problem.lines.size() != 1) v.error = "expected the equation alone";
    for (const auto& choice : problem.choices) {
      auto pair = choice.size() == 1 ? read_pair(choice[0]) : std::nullopt;
      if (!pair || (level == 1 && (pair->first.den != 1 || pair->second.den != 1))) {
        v.error = "a choice that is not an ordered pair: " + (choice.empty() ? std::string() : choice[0]);
        return v;
      }
      v.right.push_back(solves(*e, pair->first, pair->second));
    }
    return v;
  }
  if (problem.lines.size() != 2) {
    v.error = "expected the equation and the incomplete pair";
    return v;
  }
  const std::string& pair = problem.lines[1];
  // Exactly one coordinate may be blank. When both are, neither branch below runs and the pair is
  // refused.
  const bool first_asked = pair.compare(0, 5, "(   ,") == 0;
  const bool second_asked = pair.size() > 5 && pair.compare(pair.size() - 5, 5, ",   )") == 0;
  std::optional<Rational> given;
  if (first_asked && !second_asked && pair.back() == ')')
    given = read_fraction(pair.substr(5, pair.size() - 6));
  else if (second_asked && !first_asked && pair.front() == '(')
    given = read_fraction(pair.substr(1, pair.size() - 6));
  if (!given) {
    v.error = "\"" + pair + "\" is not an incomplete ordered pair";
    return v;
  }
  for (const auto& choice : problem.choices) {
    auto value = choice.size() == 1 ? read_fraction(choice[0]) : std::nullopt;
    if (!value) {
      v.error = "a choice that is not a reduced fraction";
      return v;
    }
    v.right.push_back(first_asked ? solves(*e, *value, *given) : solves(*e, *given, *value));
  }
  return v;
}

namespace {

// "m = 2/3, y-intercept 5", "m = 3/5, through (2,-4)", "through (-3,4) and (2,7)": the slope and
// points given, read back.
struct LineData {
  // Level 1 fills slope and intercept, level 2 slope and one point, level 3 two points; each
  // combination fixes one line.
  std::optional<Rational> slope, intercept;
  std::vector<std::pair<int, int>> points;
};

std::optional<std::pair<int, int>> take_point(const std::string& t, size_t& pos) {
  if (pos >= t.size() || t[pos] != '(') return std::nullopt;
  // Works on a copy of the position, so a failed read leaves the caller's where it was.
  size_t at = pos + 1;
  auto x = take_integer(t, at, true);
  if (!x || at >= t.size() || t[at] != ',') return std::nullopt;
  ++at;
  auto y = take_integer(t, at, true);
  if (!y || at >= t.size() || t[at] != ')') return std::nullopt;
  pos = at + 1;
  return std::pair{*x, *y};
}

std::optional<LineData> read_line_data(const std::string& t, int level) {
  LineData d;
  size_t pos = 0;
  if (level < 3) {
    if (t.compare(0, 4, "m = ") != 0) return std::nullopt;
    pos = 4;
    auto n = take_integer(t, pos, true);
    if (!n || pos >= t.size() || t[pos] != '/') return std::nullopt;
    ++pos;
    auto den = take_integer(t, pos, true);
    // Whole-number slopes and numerators of 1 or -1 are refused as well; 4/6 fails because it
    // reduces to denominator 3.
    if (!den || *den < 2 || std::abs(*n) < 2 || Rational(*n, *den).den != *den) return std::nullopt;  // reduced
    d.slope = Rational(*n, *den);
    if (level == 1) {
      if (t.compare(pos, 14, ", y-intercept ") != 0) return std::nullopt;
      pos += 14;
      auto c = take_integer(t, pos, true);
      if (!c) return std::nullopt;
      d.intercept = Rational(*c);
    } else {
      if (t.compare(pos, 10, ", through ") != 0) return std::nullopt;
      pos += 10;
      auto p = take_point(t, pos);
      if (!p) return std::nullopt;
      d.points.push_back(*p);
    }
  } else {
    if (t.compare(0, 8, "through ") != 0) return std::nullopt;
    pos = 8;
    auto p = take_point(t, pos);
    if (!p || t.compare(pos, 5, " and ") != 0) return std::nullopt;
    pos += 5;
    auto q = take_point(t, pos);
    if (!q || p->first == q->first) return std::nullopt;  // two points of a line that is not vertical
    d.points = {*p, *q};
  }
  // Anything left over after the expected data makes the whole line unreadable.
  if (pos != t.size()) return std::nullopt;
  return d;
}

}  // namespace

// Right: an equation A·x + B·y = C of the line the problem gives (its slope −A/B, its
// intercept C/B, its points on it).
Verdict judge_topic44(const Problem& problem, int level) {
  Verdict v;
  auto data = problem.lines.size() == 1 ? read_line_data(problem.lines[0], level) : std::nullopt;
  if (!data) {
    v.error = "the problem does not read as the level's line data";
    return v;
  }
  for (const auto& choice : problem.choices) {
    auto e = choice.size() == 1 ? read_linear(choice[0], &v.error) : std::nullopt;
    if (!e || e->first != 'x' || e->second != 'y') {
      // The message is empty when the equation parsed but has other letters, or when the choice is
      // not a single string.
      if (v.error.empty()) v.error = "a choice that is not an equation in x and y";
      return v;
    }
    // Comparing slope and intercept instead of coefficients accepts any multiple of the equation.
    // For slope 2/3 and intercept 5, -2x + 3y = 15 gives 2/3 and 15/3 = 5, and so does -4x + 6y =
    // 30.
    bool right = e->b != 0;
    if (right && data->slope) right = Rational(-e->a, e->b) == *data->slope;
    if (right && data->intercept) right = Rational(e->c, e->b) == *data->intercept;
    for (auto [x, y] : data->points) right = right && solves(*e, Rational(x), Rational(y));
    v.right.push_back(right);
  }
  return v;
}

// Right: the pair that solves both, or the word for a system without one solution.
Verdict judge_topic51(const Problem& problem, int level) {
  Verdict v;
  if (problem.lines.size() != 2) {
    v.error = "expected two equations";
    return v;
  }
  std::optional<LinearEquation> e[2];
  for (int n = 0; n < 2; ++n) {
    e[n] = read_linear(problem.lines[n], &v.error, level < 3);
    if (!e[n]) return v;
    if (e[n]->first != 'x' || e[n]->second != 'y') {
      v.error = "an equation not in x and y";
      return v;
    }
    // Both coefficients must be 1 or -1, and not both -1, so -x - y is refused.
    if (level < 3 && (std::abs(e[n]->a) != 1 || std::abs(e[n]->b) != 1 || (e[n]->a == -1 && e[n]->b == -1))) {
      v.error = "a level-" + std::to_string(level) + " equation that is not x + y, x - y or -x + y";
      return v;
    }
  }
  const SystemSolution solution = solve({'x', 'y', e[0]->a, e[0]->b, e[0]->c}, {'x', 'y', e[1]->a, e[1]->b, e[1]->c});
  if (level == 1 && solution.kind != SystemKind::unique) {
    v.error = "a level-1 system without one solution";
    return v;
  }
  for (const auto& choice : problem.choices) {
    const std::string text = choice.size() == 1 ? choice[0] : std::string();
    if (text == "dependent" || text == "inconsistent") {
      // The error is noted but the loop goes on, so this choice still gets its flag.
      if (level == 1) v.error = "a special answer at level 1";
      v.right.push_back(text == "dependent" ? solution.kind == SystemKind::dependent
                                            : solution.kind == SystemKind::inconsistent);
      continue;
    }
    auto pair = read_pair(text);
    if (!pair || pair->first.den != 1 || pair->second.den != 1) {
      v.error = "a choice that is not an integer pair or a word: " + text;
      return v;
    }
    // A pair is right only for a unique solution; in a dependent system it is wrong even if it
    // lies on the shared line.
    v.right.push_back(solution.kind == SystemKind::unique && solution.x == pair->first && solution.y == pair->second);
  }
  return v;
}

}  // namespace checks
