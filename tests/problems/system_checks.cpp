/*
 * Judges the choices of two-equation systems and of 2 x 2 determinants by exact arithmetic. A
 * judge reads the problem into integers, solves it over fractions or works out the determinant,
 * then reads each choice and records whether it matches. The text readers are built in layers:
 * fields, fractions and equations all end in read_integer, so its rules on zeros and length hold
 * for all of them. Text outside the expected form sets the verdict's error and ends the judging,
 * leaving only the choices judged so far.
 */
#include "tests/problems/system_checks.h"

#include <cctype>
#include <cstdlib>

namespace checks {

namespace {

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }

// A string of blanks gives "", because npos is cut down to the size.
std::string trim_left(const std::string& s) { return s.substr(std::min(s.find_first_not_of(' '), s.size())); }

// A "%Nd" field: right-aligned, nothing but blanks before the number.
std::optional<int> read_field(const std::string& field) {
  // This also stops an all-blank field, so read_integer gets at least one character. "  7" is read
  // as 7, "7  " is refused.
  if (field.empty() || field.back() == ' ') return std::nullopt;
  return read_integer(trim_left(field));
}

// x and y have a meaning only when the kind is pair.
struct Answer {
  enum Kind { pair, dependent, inconsistent } kind = pair;
  Rational x, y;
};

bool is_right(const Answer& answer, const SystemSolution& solution) {
  switch (answer.kind) {
    case Answer::dependent:
      return solution.kind == SystemKind::dependent;
    case Answer::inconsistent:
      return solution.kind == SystemKind::inconsistent;
    case Answer::pair:
      // The kind is tested first because x and y of a solution that is not unique are left at 0,
      // and would match a choice of two zeros.
      return solution.kind == SystemKind::unique && answer.x == solution.x && answer.y == solution.y;
  }
  return false;
}

// Both lines of a system, with the same two letters in the same columns.
std::optional<std::pair<Equation, Equation>> read_system(const Problem& problem, std::string* error) {
  if (problem.lines.size() != 2) {
    *error = "expected two equation lines";
    return std::nullopt;
  }
  auto e1 = read_equation(problem.lines[0], error);
  if (!e1) return std::nullopt;
  auto e2 = read_equation(problem.lines[1], error);
  if (!e2) return std::nullopt;
  // Letters must agree in order as well, since the coefficients are matched by position; one
  // letter used twice is refused too.
  if (e1->first != e2->first || e1->second != e2->second || e1->first == e1->second) {
    *error = "the two equations do not use the same two letters";
    return std::nullopt;
  }
  return std::pair{*e1, *e2};
}

// " x = -3/4": the letter right-aligned in two columns, then the reduced value.
std::optional<Rational> read_value(const std::string& text, char letter) {
  const std::string head = std::string(" ") + letter + " = ";
  if (text.compare(0, head.size(), head) != 0) return std::nullopt;
  // read_fraction takes the whole rest, so trailing characters or an unreduced value make the
  // choice unreadable.
  return read_fraction(text.substr(head.size()));
}

// "x = -2, y = 3/7"
std::optional<Answer> read_pair_text(const std::string& text, char first, char second) {
  const std::string head = std::string(1, first) + " = ";
  const std::string middle = std::string(", ") + second + " = ";
  size_t cut = text.find(middle);
  if (text.compare(0, head.size(), head) != 0 || cut == std::string::npos) return std::nullopt;
  // In "x = -2, y = 3/7" the middle part starts at 6, so the first value is the two characters
  // from 4, "-2".
  auto x = read_fraction(text.substr(head.size(), cut - head.size()));
  auto y = read_fraction(text.substr(cut + middle.size()));
  if (!x || !y) return std::nullopt;
  return Answer{Answer::pair, *x, *y};
}

}  // namespace

// Eliminates the first variable from the second row, then substitutes back. For 2x - 3y = 5 and x
// + y = -4 the factor is 1/2, b2 = 5/2 and c2 = -13/2, so y = -13/5 and x = -7/5.
SystemSolution solve(const Equation& e1, const Equation& e2) {
  Rational r1[3] = {e1.a, e1.b, e1.c}, r2[3] = {e2.a, e2.b, e2.c};
  // The first row must have a nonzero first coefficient, because it is divided by below.
  if (r1[0].zero()) std::swap(r1, r2);
  if (r1[0].zero()) {  // no first variable at all: never one solution
    bool consistent = (r1[1].zero() && r1[2].zero()) || (r2[1].zero() && r2[2].zero()) ||
                      (!r1[1].zero() && !r2[1].zero() && r1[2] / r1[1] == r2[2] / r2[1]);
    return {consistent ? SystemKind::dependent : SystemKind::inconsistent, {}, {}};
  }
  Rational factor = r2[0] / r1[0];
  Rational b2 = r2[1] - factor * r1[1], c2 = r2[2] - factor * r1[2];
  // The second row is now 0 = c2: true for every y when c2 is 0, otherwise impossible.
  if (b2.zero()) return {c2.zero() ? SystemKind::dependent : SystemKind::inconsistent, {}, {}};
  Rational y = c2 / b2;
  Rational x = (r1[2] - r1[1] * y) / r1[0];
  return {SystemKind::unique, x, y};
}

std::optional<int> read_integer(const std::string& text) {
  // On an empty string text[0] is the terminating null, so the size test below refuses it.
  size_t at = text[0] == '-' ? 1 : 0;
  // At most nine digits are let through, so the value fits an int when atoi converts it.
  if (text.size() <= at || text.size() > at + 9) return std::nullopt;
  for (size_t i = at; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  if (text[at] == '0' && (text.size() > at + 1 || at == 1)) return std::nullopt;  // "05", "-0"
  return std::atoi(text.c_str());
}

std::optional<int> take_integer(const std::string& text, size_t& pos, bool sign_allowed) {
  size_t end = pos;
  if (sign_allowed && end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  // The whole run of digits is judged at once, so "05" fails and is not taken as 0. On failure pos
  // stays where it was.
  auto value = read_integer(text.substr(pos, end - pos));
  if (value) pos = end;
  return value;
}

bool take(const std::string& text, size_t& pos, const std::string& expected) {
  // On a mismatch pos is unchanged, so a caller can try " - " and then " + ". Text that ends too
  // early simply differs, but pos must not lie beyond its end.
  if (text.compare(pos, expected.size(), expected) != 0) return false;
  pos += expected.size();
  return true;
}

std::optional<Rational> read_fraction(const std::string& text) {
  size_t slash = text.find('/');
  // Without a slash, substr(0, npos) is the whole text.
  auto num = read_integer(text.substr(0, slash));
  if (!num) return std::nullopt;
  if (slash == std::string::npos) return Rational(*num);
  auto den = read_integer(text.substr(slash + 1));
  if (!den || *den < 2) return std::nullopt;
  Rational value(*num, *den);
  // "6/8" reduces to 3/4, and 4 differs from the 8 shown; "0/5" fails likewise, as zero has
  // denominator 1.
  if (value.den != *den) return std::nullopt;  // not reduced
  return value;
}

std::optional<Equation> read_equation(const std::string& t, std::string* error) {
  *error = "\"" + t + "\" is not an equation in the aligned form";
  // Twelve columns come before the constant, which needs at least one more. The size is tested
  // first so that the fixed indices after it exist.
  if (t.size() < 13 || !is_letter(t[3]) || t[4] != ' ' || (t[5] != '+' && t[5] != '-') || !is_letter(t[8]) ||
      t.compare(9, 3, " = ") != 0)
    return std::nullopt;
  Equation e;
  e.first = t[3];
  e.second = t[8];
  const std::string a = t.substr(0, 3), b = t.substr(6, 2);
  if (a == "   ") {
    e.a = 1;
  } else if (a == "  -") {
    e.a = -1;
  } else {
    auto v = read_field(a);
    // Magnitude 1 is written without a digit and zero has no form here, so both are refused as
    // numbers.
    if (!v || std::abs(*v) < 2) return std::nullopt;
    e.a = *v;
  }
  int magnitude = 1;
  if (b != "  ") {
    auto v = read_field(b);
    // The sign stands apart in column 5, so the field itself must be positive. In "  2x - 3y = 5"
    // the field " 3" gives 3 and the sign makes b = -3.
    if (!v || *v < 2) return std::nullopt;
    magnitude = *v;
  }
  e.b = t[5] == '-' ? -magnitude : magnitude;
  auto c = read_integer(t.substr(12));
  if (!c) return std::nullopt;
  e.c = *c;
  // The message was set at the start, so each early return reports it; only success clears it.
  error->clear();
  return e;
}

Verdict judge_topic53(const Problem& problem, int level) {
  Verdict v;
  auto system = read_system(problem, &v.error);
  if (!system) return v;
  const auto [e1, e2] = *system;
  SystemSolution solution = solve(e1, e2);
  if (level < 3 && solution.kind != SystemKind::unique) {
    v.error = "a system without one solution below level 3";
    return v;
  }
  std::vector<int> pairs;
  for (size_t p = 0; p < problem.choices.size(); ++p) {
    const std::vector<std::string>& texts = problem.choices[p];
    Answer answer;
    // The blanks are part of the match: a label padded differently is read as a value pair and
    // fails.
    if (texts == std::vector<std::string>{" dependent", " system "}) {
      answer.kind = Answer::dependent;
    } else if (texts == std::vector<std::string>{" inconsistent", " system "}) {
      answer.kind = Answer::inconsistent;
    } else {
      auto x = texts.size() == 2 ? read_value(texts[0], e1.first) : std::nullopt;
      auto y = texts.size() == 2 ? read_value(texts[1], e1.second) : std::nullopt;
      if (!x || !y) {
        v.error = "choice " + std::to_string(p) + " is not a value pair of the system's letters";
        return v;
      }
      answer = {Answer::pair, *x, *y};
      // Remembered by index for the repeats allowed after the loop.
      pairs.push_back(static_cast<int>(p));
    }
    if (answer.kind != Answer::pair && level < 3) {
      v.error = "a special answer below level 3";
      return v;
    }
    v.right.push_back(is_right(answer, solution));
  }
  // A dependent system may show one wrong pair twice (both values reduce the same way).
  if (solution.kind == SystemKind::dependent)
    for (int p : pairs)
      for (int q : pairs)
        if (p < q) v.may_repeat.insert({p, q});
  return v;
}

Verdict judge_topic54(const Problem& problem, int level) {
  Verdict v;
  if (level == 1) {
    int entries[2][2];
    for (int r = 0; r < 2; ++r) {
      // A missing row becomes an empty string, which fails the length test and is reported as an
      // error.
      const std::string& t = r < static_cast<int>(problem.lines.size()) ? problem.lines[r] : std::string();
      // A row is an edge, two fields of three columns, a blank and an edge, nine characters in
      // all.
      auto a = t.size() == 9 ? read_field(t.substr(1, 3)) : std::nullopt;
      auto b = t.size() == 9 ? read_field(t.substr(4, 3)) : std::nullopt;
      if (!a || !b || t[0] != '\xB3' || t[7] != ' ' || t[8] != '\xB3') {
        v.error = "\"" + t + "\" is not a determinant row";
        return v;
      }
      entries[r][0] = *a;
      entries[r][1] = *b;
    }
    // Rows 2 3 and 4 5 give 2·5 - 3·4 = -2.
    const int det = entries[0][0] * entries[1][1] - entries[0][1] * entries[1][0];
    for (const std::vector<std::string>& texts : problem.choices) {
      auto value = texts.size() == 1 ? read_integer(texts[0]) : std::nullopt;
      if (!value) {
        v.error = "a choice that is not a number";
        return v;
      }
      v.right.push_back(*value == det);
    }
    return v;
  }
  auto system = read_system(problem, &v.error);
  if (!system) return v;
  const auto [e1, e2] = *system;
  SystemSolution solution = solve(e1, e2);
  if (level < 3 && solution.kind != SystemKind::unique) {
    v.error = "a system without one solution below level 3";
    return v;
  }
  for (const std::vector<std::string>& texts : problem.choices) {
    std::optional<Answer> answer;
    // Below level 3 these words fall through to the pair reader, which refuses them, so they end
    // in the error.
    if (texts.size() == 1 && texts[0] == "dependent equations" && level == 3)
      answer = Answer{Answer::dependent, {}, {}};
    else if (texts.size() == 1 && texts[0] == "inconsistent system" && level == 3)
      answer = Answer{Answer::inconsistent, {}, {}};
    else if (texts.size() == 1)
      answer = read_pair_text(texts[0], e1.first, e1.second);
    if (!answer) {
      v.error = "a choice that is not an answer of the system's form";
      return v;
    }
    v.right.push_back(is_right(*answer, solution));
  }
  return v;
}

}  // namespace checks
