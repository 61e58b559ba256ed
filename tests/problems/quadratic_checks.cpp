#include "tests/problems/quadratic_checks.h"

#include <cctype>

#include "tests/problems/system_checks.h"

namespace checks {

namespace {

const std::string kSquare = "\xFD";

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }

// " + 3" or " - 3": a separate sign and a magnitude of at least 1.
std::optional<int> take_signed_term(const std::string& text, size_t& pos) {
  size_t at = pos;
  if (!take(text, at, " ")) return std::nullopt;
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
  const int sign = text[at] == '-' ? -1 : 1;
  ++at;
  if (!take(text, at, " ")) return std::nullopt;
  auto magnitude = take_integer(text, at, false);
  if (!magnitude || *magnitude < 1) return std::nullopt;
  pos = at;
  return sign * *magnitude;
}

bool solves(const Quadratic& q, const Rational& x) {
  return (Rational(q.a) * x * x + Rational(q.b) * x + Rational(q.c)).zero();
}

// "x = -5/2"
std::optional<Rational> read_root(const std::string& text, char letter) {
  const std::string head = std::string(1, letter) + " = ";
  if (text.compare(0, head.size(), head) != 0) return std::nullopt;
  return read_fraction(text.substr(head.size()));
}

// A reduced fraction without a sign: "3/2" or "3".
std::optional<Rational> read_magnitude(const std::string& text) {
  if (text.empty() || text[0] == '-') return std::nullopt;
  return read_fraction(text);
}

// "(x + 3/2)² =  29/4" (the right side's sign or a blank before it) or, at level 1,
// "(x - 5)² = 25". Gives h and k of (L + h)² = k.
std::optional<std::pair<Rational, Rational>> read_square(const std::string& text, char letter, bool whole) {
  const std::string head = std::string("(") + letter + " ";
  const std::string middle = ")" + kSquare + " = ";
  const size_t cut = text.find(middle);
  if (text.compare(0, head.size(), head) != 0 || cut == std::string::npos || cut < head.size() + 2) return std::nullopt;
  const char sign = text[head.size()];
  if ((sign != '+' && sign != '-') || text[head.size() + 1] != ' ') return std::nullopt;
  auto h = read_magnitude(text.substr(head.size() + 2, cut - head.size() - 2));
  std::string right = text.substr(cut + middle.size());
  if (!h) return std::nullopt;
  Rational k_sign = 1;
  if (!whole) {
    if (right.empty() || (right[0] != ' ' && right[0] != '-')) return std::nullopt;
    if (right[0] == '-') k_sign = -1;
    right = right.substr(1);
  }
  auto k = read_magnitude(right);
  if (!k || (k_sign == Rational(-1) && k->zero())) return std::nullopt;
  return std::pair{sign == '-' ? Rational(0) - *h : *h, k_sign * *k};
}

std::optional<Quadratic> read_problem(const Problem& problem, std::string* error) {
  if (problem.lines.size() != 1) {
    *error = "expected one equation line";
    return std::nullopt;
  }
  return read_quadratic(problem.lines[0], error);
}

}  // namespace

std::optional<Quadratic> read_quadratic(const std::string& text, std::string* error) {
  Quadratic q;
  size_t pos = 0;
  auto fail = [&](const char* why) {
    *error = std::string("equation \"") + text + "\": " + why;
    return std::nullopt;
  };
  if (text.empty()) return fail("empty");
  if (is_letter(text[0])) {
    q.a = 1;
  } else {
    auto a = take_integer(text, pos, true);
    if (!a || *a == 1 || *a == 0) return fail("a leading coefficient that is not shown so");
    q.a = *a;
  }
  if (pos >= text.size() || !is_letter(text[pos])) return fail("no letter");
  q.letter = text[pos++];
  if (!take(text, pos, kSquare)) return fail("no square");
  const std::string letter(1, q.letter);
  // The linear term: " + L", " - L", or a sign and a magnitude of 2 or more before the letter.
  size_t at = pos;
  if (take(text, at, " + " + letter)) {
    q.b = 1;
    pos = at;
  } else if (at = pos; take(text, at, " - " + letter)) {
    q.b = -1;
    pos = at;
  } else if (at = pos; auto b = take_signed_term(text, at)) {
    if (at < text.size() && text[at] == q.letter) {
      if (*b == 1 || *b == -1) return fail("a linear coefficient of 1 shown as a digit");
      q.b = *b;
      pos = at + 1;
    }
  }
  at = pos;
  if (auto c = take_signed_term(text, at)) {
    q.c = *c;
    pos = at;
  }
  if (!take(text, pos, " = 0") || pos != text.size()) return fail("not ending in \" = 0\"");
  return q;
}

// Right: two roots of the equation; a quadratic has no more, so two different ones are all of
// them (a double root would be shown twice).
Verdict judge_topic62(const Problem& problem, int) {
  Verdict v;
  auto q = read_problem(problem, &v.error);
  if (!q) return v;
  const long discriminant = static_cast<long>(q->b) * q->b - 4L * q->a * q->c;
  for (const auto& choice : problem.choices) {
    if (choice.size() != 2) {
      v.error = "a choice without its two roots";
      return v;
    }
    auto x1 = read_root(choice[0], q->letter), x2 = read_root(choice[1], q->letter);
    if (!x1 || !x2) {
      v.error = "a root that does not read \"L = n\" or \"L = n/d\" reduced: " + choice[0] + ", " + choice[1];
      return v;
    }
    const bool different = !(*x1 == *x2);
    v.right.push_back(solves(*q, *x1) && solves(*q, *x2) && (different || discriminant == 0));
  }
  return v;
}

// Right: (L + h)² = k has the equation's roots, that is 2h = B/A and h² - k = C/A.
Verdict judge_topic63(const Problem& problem, int level) {
  Verdict v;
  auto q = read_problem(problem, &v.error);
  if (!q) return v;
  for (const auto& choice : problem.choices) {
    auto square = choice.size() == 1 ? read_square(choice[0], q->letter, level == 1) : std::nullopt;
    if (!square) {
      v.error = "a choice that is not a completed square: " + (choice.empty() ? std::string() : choice[0]);
      return v;
    }
    const auto& [h, k] = *square;
    v.right.push_back(Rational(2) * h == Rational(q->b, q->a) && h * h - k == Rational(q->c, q->a));
  }
  return v;
}

}  // namespace checks
