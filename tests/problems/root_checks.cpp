/*
 * Decides which choices of a squared equation are right by comparing exact roots, not text. The
 * judge reads the problem line, works out its roots, then turns the four rows of each choice into
 * a list of the same kind and compares the two lists. The comparison holds because both sides keep
 * radicands square-free and lists sorted. The readers share a position that moves along the text
 * and give nullopt at the first departure from the form. An unreadable choice stops the judging
 * with an error, while a readable wrong one is only marked as not right.
 */
#include "tests/problems/root_checks.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <numeric>
#include <tuple>

#include "tests/problems/system_checks.h"

namespace checks {

namespace {

// One byte each, so an index in a line is also its column; the bar check relies on this.
const char kSquare = '\xFD', kRoot = '\xFB', kPlusMinus = '\xF1', kBar = '\xC4';

// 12 fails at f = 2 because 4 divides it; 0 and 1 pass the loop but are refused at the end.
bool square_free(int r) {
  for (int f = 2; f * f <= r; ++f)
    if (r % (f * f) == 0) return false;
  return r >= 2;
}

// Doubles serve only to order the roots; whether two roots are equal is decided on the exact
// fractions.
bool before(const Root& x, const Root& y) {
  auto key = [](const Root& z) { return std::tuple(z.p.num * 1.0 / z.p.den, z.q.num * 1.0 / z.q.den, z.r); };
  return key(x) < key(y);
}

std::vector<Root> sorted(std::vector<Root> roots) {
  std::sort(roots.begin(), roots.end(), before);
  return roots;
}

// "N√R" (N of 2 or more, R square-free) or "N": the magnitude of a term.
std::optional<Root> take_term(const std::string& t, size_t& pos) {
  auto n = take_integer(t, pos, false);
  if (!n) return std::nullopt;
  if (pos < t.size() && t[pos] == kRoot) {
    ++pos;
    auto r = take_integer(t, pos, false);
    // "5√12" is refused because 12 still holds a square, and "1√3" because the factor must be at
    // least 2.
    if (!r || *n < 2 || !square_free(*r)) return std::nullopt;
    return Root{0, *n, *r};
  }
  return Root{*n, 0, 1};
}

Root negated(const Root& x) { return {Rational(0) - x.p, Rational(0) - x.q, x.r}; }
// The shift must have no radical of its own: only its p is used, and q and r come from the term.
Root plus(const Root& shift, const Root& term) { return {shift.p + term.p, term.q, term.r}; }
Root over(const Root& x, int a) { return {x.p / Rational(a), x.q / Rational(a), x.r}; }

// What follows "L = " on a one-line answer: "±T", " T", "-T", "sC ± T", "sC + T" (s a blank or
// '-'), or at level 2 an integer root alone ("L = 1").
std::optional<std::vector<Root>> read_value(const std::string& t, bool shifted) {
  size_t pos = 0;
  if (t.empty()) return std::nullopt;
  if (!shifted) {
    // The first column is the sign's, blank for plus, so the term begins at column 1. "±3√2" gives
    // 3√2 and -3√2.
    const char sign = t[0];
    pos = 1;
    auto term = take_term(t, pos);
    if (!term || pos != t.size()) return std::nullopt;
    if (sign == kPlusMinus) return std::vector{*term, negated(*term)};
    if (sign == ' ') return std::vector{*term};
    if (sign == '-') return std::vector{negated(*term)};
    return std::nullopt;
  }
  if (t[0] != ' ' && t[0] != '-') return std::nullopt;
  pos = 1;
  auto c = take_integer(t, pos, false);
  if (!c || *c == 0) return std::nullopt;
  // "-3 ± 2√5" gives a shift of -3 and the roots -3 + 2√5 and -3 - 2√5.
  const Root shift{t[0] == '-' ? -*c : *c, 0, 1};
  const bool both = take(t, pos, std::string(" ") + kPlusMinus + " ");
  if (!both && !take(t, pos, " + ")) return std::nullopt;
  auto term = take_term(t, pos);
  // After a shift the term must be a radical, so "3 + 2" is no answer form.
  if (!term || term->q.zero() || pos != t.size()) return std::nullopt;
  if (both) return std::vector{plus(shift, *term), plus(shift, negated(*term))};
  return std::vector{plus(shift, *term)};
}

bool blank(const std::string& line) { return line == " "; }

// A bar line over a radical: blanks and one underscore, over the radicand's column.
bool bar_over_radicand(const std::string& bar, const std::string& formula) {
  const size_t root = formula.find(kRoot);
  // With √ in column 9 the bar line is ten blanks and an underscore in column 10, eleven
  // characters in all. A longer radicand still gets one underscore.
  return root != std::string::npos && bar.size() == root + 2 && bar.back() == '_' &&
         bar.find_first_not_of(' ') == root + 1;
}

}  // namespace

std::optional<SquaredEquation> read_squared(const std::string& t, int level) {
  SquaredEquation e;
  size_t pos = 0;
  // The forms are "x² = 48" at level 1, "(x - 3)² = 16" at level 2 and "(2x + 3)² = 5" at level 3,
  // where the coefficient must be at least 2.
  if (level == 1) {
    if (t.empty() || t[0] < 'a' || t[0] > 'z') return std::nullopt;
    e.letter = t[0];
    pos = 1;
  } else {
    if (!take(t, pos, "(")) return std::nullopt;
    if (level == 3) {
      auto a = take_integer(t, pos, false);
      if (!a || *a < 2) return std::nullopt;
      e.a = *a;
    }
    if (pos >= t.size() || t[pos] < 'a' || t[pos] > 'z') return std::nullopt;
    e.letter = t[pos++];
    const bool minus = take(t, pos, " - ");
    if (!minus && !take(t, pos, " + ")) return std::nullopt;
    auto c = take_integer(t, pos, false);
    if (!c || *c < 1) return std::nullopt;
    e.c = minus ? -*c : *c;
    if (!take(t, pos, ")")) return std::nullopt;
  }
  if (!take(t, pos, std::string(1, kSquare) + " = ")) return std::nullopt;
  // The right side may be negative, which is how an equation without real roots is shown.
  auto d = take_integer(t, pos, true);
  if (!d || pos != t.size()) return std::nullopt;
  e.d = *d;
  return e;
}

std::vector<Root> roots_of(const SquaredEquation& e) {
  // The empty list equals what read_root_choice gives for "no solution".
  if (e.d < 0) return {};
  // d = s²·r with r square-free; a·L + c = ±s√r.
  int s = 1, r = e.d;
  // For 48, f = 2 divides twice: r goes 48, 12, 3 and s goes 1, 2, 4, leaving 4√3.
  for (int f = 2; f * f <= r; ++f)
    while (r % (f * f) == 0) r /= f * f, s *= f;
  // A perfect square leaves r = 1, and its root goes into p, the form in which the readers give an
  // integer.
  Root plus_root = r == 1 ? Root{s, 0, 1} : Root{0, s, r};
  if (e.d == 0) return {over(plus(Root{-e.c, 0, 1}, plus_root), e.a)};
  // (x - 3)² = 16 has c = -3 and s = 4, so the roots are 7 and -1, listed as -1, 7.
  return sorted({over(plus(Root{-e.c, 0, 1}, plus_root), e.a), over(plus(Root{-e.c, 0, 1}, negated(plus_root)), e.a)});
}

std::optional<std::vector<Root>> read_root_choice(const std::vector<std::string>& lines, char letter, int level) {
  if (lines.size() != 4 || (level < 3 && !blank(lines[3]))) return std::nullopt;
  const std::string head = std::string(1, letter) + " = ";
  // No solution: that line alone, on the third row.
  if (lines[2].find("no solution") != std::string::npos) {
    const size_t at = lines[2].find_first_not_of(' ');
    if (lines[2].substr(at) != "no solution" || at < 2 || at > 3 || !blank(lines[0]) || !blank(lines[1]) ||
        !blank(lines[3]))
      return std::nullopt;
    // An empty list is a real answer here, unlike nullopt, which means an unreadable choice.
    return std::vector<Root>{};
  }
  if (level == 3) {
    // The fraction (sC ± T)/A drawn over four rows.
    const std::string rule = head + std::string(8, kBar);
    const std::string& numerator = lines[1];
    // The numerator begins after four blanks, the width of "L = ", so that it stands over the
    // rule.
    if (lines[2] != rule || numerator.compare(0, 4, "    ") != 0 || !bar_over_radicand(lines[0], numerator))
      return std::nullopt;
    size_t pos = 0;
    if (!take(lines[3], pos, "        ")) return std::nullopt;
    auto a = take_integer(lines[3], pos, false);
    if (!a || *a < 2 || pos != lines[3].size()) return std::nullopt;
    auto roots = read_value(numerator.substr(4), true);
    if (!roots) return std::nullopt;
    // In lowest terms: no factor common to the shift, the root's factor and the denominator.
    const Root& first = roots->front();
    // (4 ± 2√3)/6 is refused because 2 divides all three numbers. This has to come before the
    // division below, which reduces p and q separately and hides the common factor.
    if (std::gcd(std::gcd(first.p.num, first.q.num), static_cast<int64_t>(*a)) != 1) return std::nullopt;
    for (Root& x : *roots) x = over(x, *a);
    return sorted(*roots);
  }
  const std::string& formula = lines[2];
  if (!blank(lines[0])) return std::nullopt;
  // A radical needs its bar in the row above; without one that row must be blank.
  if (formula.find(kRoot) != std::string::npos ? !bar_over_radicand(lines[1], formula) : !blank(lines[1]))
    return std::nullopt;
  // "L = m, L = n": two integer roots.
  const size_t comma = formula.find(", " + head);
  if (level == 2 && comma != std::string::npos) {
    size_t pos = 0;
    if (!take(formula, pos, head)) return std::nullopt;
    auto m = take_integer(formula, pos, true);
    // The first number must end right at the comma, so nothing can stand between them.
    if (!m || pos != comma) return std::nullopt;
    pos += 2 + head.size();
    auto n = take_integer(formula, pos, true);
    if (!n || pos != formula.size() || *m == *n) return std::nullopt;
    return sorted({Root{*m, 0, 1}, Root{*n, 0, 1}});
  }
  // "    L = m": one integer root.
  if (level == 2 && formula.compare(0, 4 + head.size(), "    " + head) == 0) {
    size_t pos = 4 + head.size();
    auto m = take_integer(formula, pos, true);
    if (!m || pos != formula.size()) return std::nullopt;
    return std::vector{Root{*m, 0, 1}};
  }
  if (formula.compare(0, 3 + head.size(), "   " + head) != 0) return std::nullopt;
  // The value starts at its sign column, straight after "L = "; only level 2 answers carry a
  // shift.
  auto roots = read_value(formula.substr(3 + head.size()), level == 2);
  if (!roots) return std::nullopt;
  return sorted(*roots);
}

Verdict judge_topic61(const Problem& problem, int level) {
  Verdict v;
  auto e = problem.lines.size() == 1 ? read_squared(problem.lines[0], level) : std::nullopt;
  if (!e) {
    v.error = "the problem is not the level's squared equation";
    return v;
  }
  const std::vector<Root> roots = roots_of(*e);
  for (size_t p = 0; p < problem.choices.size(); ++p) {
    auto named = read_root_choice(problem.choices[p], e->letter, level);
    if (!named) {
      v.error = "choice " + std::to_string(p) + " is no answer form";
      return v;
    }
    // The whole lists must agree, so naming one of two roots is not right.
    v.right.push_back(*named == roots);
  }
  return v;
}

}  // namespace checks
